/*
 * Tells command-line uses from the dialog and runs them. IsConsoleCommand looks at the first
 * argument alone; RunConsoleCommand then matches the whole list and hands over to one printing
 * function, or refuses with the usage and status 2. Text of the era table is in the code page and
 * becomes UTF-8 only on output, while the month table's lines are already QStrings.
 */
#include "ConsoleCommands.h"

#include "CalendarEraList.h"
#include "CalendarFile.h"
#include "CodePage.h"
#include "DateCommand.h"
#include "EraTable.h"
#include "MonthTable.h"
#include "ProgramFolder.h"
#include "ProgramVersion.h"
#include "YearConversion.h"

#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: keldo-convert [--year AD-YEAR | --date DATE | --date - | --list | --version]\n"
    "Without an argument, opens the converter's window.  --year lists the reign\n"
    "eras of an AD year, --date the days a date names (or the names of a day), and\n"
    "--list every era as dynasty|era|first year|years.\n"
    "  --date -  reads one date a line from standard input and answers\n"
    "            each on one line: the date, a tab, the answers or the reason\n";

void PutLine(std::FILE* out, const QByteArray& codePageText) {
    std::fprintf(out, "%s\n", codepage::ToUtf8(codePageText).c_str());
}

// The typed year is encoded to the code page because ErasOfYear works on such text. The range
// message goes to `out` like an answer, and only the status 1 sets it apart.
int PrintErasOfYear(const EraTable& table, const QString& text, std::FILE* out) {
    const YearAnswer answer = ErasOfYear(table, codepage::Encode(text));
    if (!answer.inRange) {
        std::fprintf(out, "%s\n", kYearRangeMessage);
        return 1;
    }
    for (const QByteArray& line : answer.lines)
        PutLine(out, line);
    return 0;
}

int PrintEras(const EraTable& table, std::FILE* out) {
    for (const EraRecord& era : table.eras) {
        // Widened to 64 bits before subtracting, so that years far apart cannot overflow an int.
        // The 1 counts both ends: 384 to 385 gives 2.
        const int64_t years = int64_t{era.lastYear} - era.firstYear + 1;
        PutLine(out, table.DynastyName(era.dynasty) + '|' + era.name + '|' +
                         QByteArray::number(era.firstYear) + '|' + QByteArray::number(years));
    }
    // Then the regimes only the day tables know, so that every regime a
    // date can be answered in is listed.
    const std::optional<MonthTable> calendar =
        MonthTable::Load(ProgramFolder() + QLatin1String(CalendarFile::kFileName));
    // Without the calendar file the list ends with the era table's own lines and still counts as a
    // success.
    if (!calendar)
        return 0;
    QSet<QString> listed;
    for (const CodePageText& dynasty : table.dynasties) {
        const QString name = codepage::Decode(dynasty);
        // Cuts a name such as "X(384-394)" to "X", the form RegimeName is compared in. Without a
        // bracket indexOf gives -1, and left(-1) keeps the whole name.
        listed.insert(name.left(name.indexOf(QLatin1Char('('))));
    }
    for (const QString& line : ErasOfUnlistedRegimes(*calendar, listed))
        std::fprintf(out, "%s\n", line.toUtf8().constData());
    return 0;
}

} // namespace

bool IsConsoleCommand(int argc, char** argv) {
    // Every "--" option is Convert's, known or not, so that a mistyped one
    // is told without a display; Qt's own options (-platform, -style) take
    // one dash.
    if (argc < 2)
        return false;
    return std::strncmp(argv[1], "--", 2) == 0 || std::strcmp(argv[1], "-h") == 0;
}

int RunConsoleCommand(const QStringList& args, const EraTableLoad& eras, std::FILE* out,
                      std::FILE* err) {
    // The number of arguments must match exactly in each branch, so "--year" without a year or
    // "--list" with an extra word falls through to the usage. `eras` is called only inside the
    // branches that need the table.
    if (args.size() == 2 && args[0] == QLatin1String("--year"))
        return PrintErasOfYear(eras(), args[1], out);
    if (args.size() == 2 && args[0] == QLatin1String("--date"))
        return args[1] == QLatin1String("-") ? PrintDateAnswersOfLines(stdin, out, err)
                                             : PrintDateAnswers(args[1], out, err);
    if (args.size() == 1 && args[0] == QLatin1String("--list"))
        return PrintEras(eras(), out);
    if (args.size() == 1 && args[0] == QLatin1String("--version")) {
        std::fprintf(out, "keldo-convert %s\n", KeldoVersion());
        return 0;
    }
    if (args.size() == 1 &&
        (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(kUsage, out);
        return 0;
    }
    std::fputs(kUsage, err);
    return 2;
}
