/*
 * Answers dates from the month table in `folder`, either a single one or one for each input line.
 * Both uses load the table first and give up with status 1 without it. A single date's refusals go
 * to `err`; in the line mode they take the answers' place on `out`, so each date keeps its own
 * line.
 */
#include "DateCommand.h"

#include "CalendarFile.h"
#include "DateConverter.h"
#include "DateLines.h"
#include "MonthTable.h"

#include <QFile>

const char kCalendarFileMissingMessage[] = "重要文件丢失，程序无法换算日期!";

namespace {

void PutLines(const QStringList& lines, std::FILE* stream) {
    for (const QString& line : lines)
        std::fprintf(stream, "%s\n", line.toUtf8().constData());
}

// Joins folder and file name with no separator added between them.
std::optional<MonthTable> LoadTable(const QString& folder, std::FILE* err) {
    std::optional<MonthTable> table =
        MonthTable::Load(folder + QLatin1String(CalendarFile::kFileName));
    if (!table)
        std::fprintf(err, "%s\n", kCalendarFileMissingMessage);
    return table;
}

} // namespace

int PrintDateAnswersOfLines(std::FILE* in, std::FILE* out, std::FILE* err, const QString& folder) {
    const std::optional<MonthTable> table = LoadTable(folder, err);
    if (!table)
        return 1;
    // One table and one converter serve all lines, so the file is read once.
    const DateConverter converter(*table);
    QFile input;
    if (!input.open(in, QIODevice::ReadOnly))
        return 1;
    int status = 0;
    // A blank line still carries its newline, so an empty result means the end of the input. Blank
    // lines are skipped without output.
    for (QByteArray line = input.readLine(); !line.isEmpty(); line = input.readLine()) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty())
            continue;
        const DateConversion conversion = converter.Convert(text);
        const QStringList told =
            conversion.answers.empty() ? conversion.refusals : DateLines::Of(conversion);
        std::fprintf(out, "%s\t%s\n", text.toUtf8().constData(),
                     told.join(QStringLiteral("；")).toUtf8().constData());
        // A script waiting for each answer gets it at once.
        std::fflush(out);
        // Once 1, the status stays 1: a later date that is answered does not clear it.
        status = conversion.answers.empty() ? 1 : status;
    }
    return status;
}

int PrintDateAnswers(const QString& text, std::FILE* out, std::FILE* err, const QString& folder) {
    const std::optional<MonthTable> table = LoadTable(folder, err);
    if (!table)
        return 1;
    const DateConversion conversion = DateConverter(*table).Convert(text);
    if (conversion.answers.empty()) {
        PutLines(conversion.refusals, err);
        return 1;
    }
    PutLines(DateLines::Of(conversion), out);
    return 0;
}
