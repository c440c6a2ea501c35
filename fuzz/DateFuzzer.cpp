// The date reader and the converters behind it: whatever the text, the
// answer is either readings or reasons, every reading covers its days in
// order and prints as one line, and every day read can be named in turn.

#include "DateConverter.h"
#include "DateLines.h"
#include "FuzzChecks.h"
#include "MonthTable.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::optional<MonthTable> table = MonthTable::Load(QStringLiteral(CALENDAR_FILE));
    Require(table.has_value(), "the calendar file cannot be read");
    const DateConverter converter(*table);
    const DateConversion conversion = converter.Convert(QString::fromUtf8(InputBytes(data, size)));
    Require(conversion.answers.empty() != conversion.refusals.isEmpty(),
            "an answer must be readings or reasons, never both or neither");
    for (const DateAnswer& answer : conversion.answers) {
        Require(!answer.name.isEmpty(), "a reading without a name");
        Require(answer.firstJdn <= answer.lastJdn, "a reading that ends before it begins");
        if (!conversion.toChinese && answer.firstJdn == answer.lastJdn) {
            const DateConversion names = converter.NamesOf(answer.firstJdn);
            Require(names.answers.empty() != names.refusals.isEmpty(),
                    "a day named neither by readings nor by reasons");
        }
    }
    Require(DateLines::Of(conversion).size() == static_cast<qsizetype>(conversion.answers.size()),
            "one line per reading");
    return 0;
}
