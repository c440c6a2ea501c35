#include "ConsoleCommands.h"

#include "CodePage.h"
#include "DateCommand.h"
#include "EraTable.h"
#include "ProgramVersion.h"
#include "YearConversion.h"

#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: keldo-convert [--year AD-YEAR | --date DATE | --list | --version]\n"
    "Without an argument, opens the converter's window.  --year lists the reign\n"
    "eras of an AD year, --date the days a date names (or the names of a day), and\n"
    "--list every era as dynasty|era|first year|years.\n";

void PutLine(std::FILE* out, const QByteArray& codePageText) {
    std::fprintf(out, "%s\n", codepage::ToUtf8(codePageText).c_str());
}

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
        const int64_t years = int64_t{era.lastYear} - era.firstYear + 1;
        PutLine(out, table.DynastyName(era.dynasty) + '|' + era.name + '|' +
                         QByteArray::number(era.firstYear) + '|' + QByteArray::number(years));
    }
    return 0;
}

} // namespace

bool IsConsoleCommand(int argc, char** argv) {
    if (argc < 2)
        return false;
    return std::strcmp(argv[1], "--year") == 0 || std::strcmp(argv[1], "--date") == 0 ||
           std::strcmp(argv[1], "--list") == 0 || std::strcmp(argv[1], "--help") == 0 ||
           std::strcmp(argv[1], "--version") == 0;
}

int RunConsoleCommand(const QStringList& args, const EraTable& table, std::FILE* out,
                      std::FILE* err) {
    if (args.size() == 2 && args[0] == QLatin1String("--year"))
        return PrintErasOfYear(table, args[1], out);
    if (args.size() == 2 && args[0] == QLatin1String("--date"))
        return PrintDateAnswers(args[1], out, err);
    if (args.size() == 1 && args[0] == QLatin1String("--list"))
        return PrintEras(table, out);
    if (args.size() == 1 && args[0] == QLatin1String("--version")) {
        std::fprintf(out, "keldo-convert %s\n", KeldoVersion());
        return 0;
    }
    if (args.size() == 1 && args[0] == QLatin1String("--help")) {
        std::fputs(kUsage, out);
        return 0;
    }
    std::fputs(kUsage, err);
    return 2;
}
