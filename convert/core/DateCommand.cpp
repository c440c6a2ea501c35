/*
 * Loads the calendar table, converts the typed date and prints either the answers or the refusals,
 * which share exit status 1 with a missing calendar file.
 */
#include "DateCommand.h"

#include "CalendarFile.h"
#include "DateConverter.h"
#include "DateLines.h"
#include "MonthTable.h"

const char kCalendarFileMissingMessage[] = "重要文件丢失，程序无法换算日期!";

namespace {

void PutLines(const QStringList& lines, std::FILE* stream) {
    for (const QString& line : lines)
        std::fprintf(stream, "%s\n", line.toUtf8().constData());
}

} // namespace

int PrintDateAnswers(const QString& text, std::FILE* out, std::FILE* err, const QString& folder) {
    // The file name is appended as is, so `folder` must already end with a separator.
    const std::optional<MonthTable> table =
        MonthTable::Load(folder + QLatin1String(CalendarFile::kFileName));
    if (!table) {
        std::fprintf(err, "%s\n", kCalendarFileMissingMessage);
        return 1;
    }
    const DateConversion conversion = DateConverter(*table).Convert(text);
    // Refusals are printed only when there is no answer at all.
    if (conversion.answers.empty()) {
        PutLines(conversion.refusals, err);
        return 1;
    }
    PutLines(DateLines::Of(conversion), out);
    return 0;
}
