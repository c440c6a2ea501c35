// The era-file reader: whatever the bytes, every era names a dynasty of
// the table or none, no line handed on is longer than the reader's limit,
// and every query the dialog can make over the table answers.

#include "EraTable.h"
#include "FuzzChecks.h"
#include "YearConversion.h"

#include <QBuffer>

#include <algorithm>

namespace {

// Listing every year of every era of a large input would make each run
// slow; a few eras and a few years each keep the fuzzer fast.
constexpr size_t kErasListed = 4;
constexpr int64_t kYearsListed = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = InputBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EraTable table;
    table.ReadEraLines(buffer);
    for (const QByteArray& dynasty : table.dynasties)
        Require(dynasty.size() <= kEraLineBytes, "a dynasty name longer than a line");
    for (size_t i = 0; i < table.eras.size(); ++i) {
        const EraRecord& era = table.eras[i];
        Require(era.dynasty == kNoDynasty || era.dynasty < table.dynasties.size(),
                "an era names a dynasty the table does not hold");
        Require(era.name.size() <= kEraLineBytes, "an era name longer than a line");
        if (i >= kErasListed)
            continue;
        const int64_t years = int64_t{era.lastYear} - era.firstYear + 1;
        const auto count = static_cast<int32_t>(std::clamp<int64_t>(years, -1, kYearsListed));
        Require(YearsOfEra(EraNameOfRow(era.name), era.firstYear, count).size() ==
                    static_cast<size_t>(std::max(count, 0)),
                "the years list of an era has the wrong length");
    }
    for (int year : {kFirstQueryYear, 220, 1911})
        Require(ErasOfYear(table, QByteArray::number(year)).inRange, "a year in range refused");
    return 0;
}
