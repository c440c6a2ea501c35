// keldo-workspace: makes a genealogy in a workspace from a tree file and a
// table of person details, with the program's own tree writer, person
// database and configuration, so a prepared workspace opens in Keldo; and
// writes a genealogy as text and makes one from that text.

#include "AddGenealogy.h"
#include "Anniversaries.h"
#include "FamilyDates.h"
#include "GenealogyFiles.h"
#include "GenealogyLines.h"
#include "RecordDates.h"
#include "Workspace.h"
#include "WorkspaceLock.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Goes to stdout for --help and to stderr when main cannot match the command line. The 30 days are
// written out here, while WindowOf takes its default from Anniversaries::kDefaultDays, so the two
// have to be kept equal.
constexpr char kUsage[] =
    "usage: keldo-workspace add WORKSPACE NAME TREE [DETAILS]\n"
    "       keldo-workspace dump WORKSPACE NAME OUT.jsonl\n"
    "       keldo-workspace load IN.jsonl WORKSPACE NAME\n"
    "       keldo-workspace anniversaries WORKSPACE NAME [--days N] [--from YYYY-MM-DD]\n"
    "add makes WORKSPACE/data/NAME.tre from the tree file TREE (.tre, .idt or .csv,\n"
    "names in GB18030) with the persons numbered 1, 2, ... in tree order, and\n"
    "WORKSPACE/data/NAME.mdb with the persons of DETAILS (UTF-8, one person a\n"
    "line: id, name, birth, death, burial, spouse, spouse's birth, death and\n"
    "burial, description, separated by tabs), encrypted with KELDO_DB_PASSWORD\n"
    "or the program's default; NAME becomes the genealogy Keldo opens at start.\n"
    "dump writes the genealogy NAME, tree and every field, as UTF-8 JSON Lines;\n"
    "load makes the new genealogy NAME from such a file, whole or not at all.\n"
    "anniversaries prints the birth and death days of NAME's persons that come\n"
    "round in the N days (30 unless told) from today or the day given, lunar\n"
    "days on this year's lunar month and day, one a line, by day.\n";

enum ExitCode { kOk = 0, kFailed = 1, kUsageError = 2 };

// Returns the exit code, so that a caller can report and leave in one statement.
int Fail(const QString& error) {
    std::fprintf(stderr, "keldo-workspace: %s\n", error.toUtf8().constData());
    return kFailed;
}

// Why the tool may not write in `workspace` now; empty once `lock` is held.
QString LockProblem(const QString& workspace, WorkspaceLock& lock) {
    switch (lock.Acquire()) {
    case SingleInstanceLock::Outcome::Acquired: return {};
    case SingleInstanceLock::Outcome::HeldElsewhere:
        return QStringLiteral("工作区%1正由Morva族谱或另一个工具使用（%2），请关闭后再试。")
            .arg(workspace, lock.Path());
    case SingleInstanceLock::Outcome::NoLockFile: break;
    }
    return QStringLiteral("无法创建工作区的锁文件%1！").arg(lock.Path());
}

// args[0] is the command itself. DETAILS may be left out, and args.value(4) then gives an empty
// string where args[4] would be out of range.
int Add(const QStringList& args) {
    // Declared here and not inside LockProblem, so that the lock object lives until the genealogy
    // has been added.
    WorkspaceLock lock(args[1]);
    if (const QString problem = LockProblem(args[1], lock); !problem.isEmpty())
        return Fail(problem);
    if (const QString error = AddGenealogy({args[1], args[2], args[3], args.value(4)});
        !error.isEmpty())
        return Fail(error);
    return kOk;
}

// Takes no workspace lock, unlike Add and Load. The genealogy is read completely before `out` is
// touched, so a failed read leaves an existing output file as it was.
int Dump(const QString& workspace, const QString& name, const QString& out) {
    GenealogyContent content;
    if (const QString error = ReadGenealogy(workspace, name, content); !error.isEmpty())
        return Fail(error);
    if (const QString error = WriteWholeFile(out, GenealogyLines(content, name)); !error.isEmpty())
        return Fail(error);
    return kOk;
}

int Load(const QString& in, const QString& workspace, const QString& name) {
    WorkspaceLock lock(workspace);
    if (const QString problem = LockProblem(workspace, lock); !problem.isEmpty())
        return Fail(problem);
    // Checked with the lock already held, so that no other tool respecting the lock can take the
    // name between this check and the write.
    if (const QString problem = NewGenealogyNameProblem(workspace, name); !problem.isEmpty())
        return Fail(problem);
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("无法打开文件%1！（%2）").arg(in, file.errorString()));
    GenealogyContent content;
    QString dumpedName;
    // The whole text is parsed into memory before anything is written, so a bad line near the end
    // still leaves no partial genealogy. What is written takes `name` from the command line, not
    // the name in the text, which lets a dump be loaded beside its original.
    const GenealogyLinesReading reading = ReadGenealogyLines(file.readAll(), content, dumpedName);
    if (!reading.ok())
        return Fail(QStringLiteral("%1:%2: %3").arg(in).arg(reading.line).arg(reading.error));
    if (const QString error = WriteNewGenealogy(workspace, name, content); !error.isEmpty())
        return Fail(error);
    return kOk;
}

// The options after WORKSPACE NAME: the number of days and the first day;
// nothing when they are not understood.
std::optional<std::pair<int, int32_t>> WindowOf(const QStringList& options) {
    int days = Anniversaries::kDefaultDays;
    QDate from = QDate::currentDate();
    // Takes the options in pairs of key and value; a repeated option overrides the earlier one.
    // With --days 7 --from, the loop reads one pair and stops, and the odd size of 3 is refused
    // after it.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        bool ok = true;
        if (options[i] == QLatin1String("--days"))
            days = options[i + 1].toInt(&ok);
        else if (options[i] == QLatin1String("--from"))
            from = QDate::fromString(options[i + 1], Qt::ISODate);
        else
            ok = false;
        // Catches an unknown option, a number that does not parse, a window shorter than one day
        // and a date that does not exist, such as 2026-02-30.
        if (!ok || days < 1 || !from.isValid())
            return std::nullopt;
    }
    if (options.size() % 2 != 0)
        return std::nullopt;
    // Julian day numbers run on across months and years, so the window is plain integer
    // arithmetic: 2000-01-01 is 2451545 and the next day 2451546.
    return std::pair{days, static_cast<int32_t>(from.toJulianDay())};
}

int ListAnniversaries(const QString& workspace, const QString& name, int days, int32_t from) {
    // The calendar is looked up from the program's directory, not the workspace, and without it
    // nothing is listed.
    const QString calendar = RecordDates::FileBeside(ToolProgramDir());
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(calendar);
    if (!dates)
        return Fail(QStringLiteral("无法读取历法文件%1！").arg(calendar));
    GenealogyContent content;
    if (const QString error = ReadGenealogy(workspace, name, content); !error.isEmpty())
        return Fail(error);
    const std::vector<AnniversaryPerson> persons = Anniversaries::PersonsOf(content.tree);
    const FamilyDates family(*dates, content.tree, content.records, content.genealogy.dateRegimes);
    // When no day falls in the window nothing is printed, and the exit code is still 0.
    for (const Anniversary& anniversary :
         Anniversaries::Find(persons, content.records, *dates, from, days, &family))
        std::printf("%s\n", anniversary.line.toUtf8().constData());
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Drops the program name, so the sizes tested below count the command: add with DETAILS has
    // five arguments.
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    if (args == QStringList{QStringLiteral("--help")}) {
        std::fputs(kUsage, stdout);
        return kOk;
    }
    if (command == QLatin1String("add") && (args.size() == 4 || args.size() == 5))
        return Add(args);
    if (command == QLatin1String("dump") && args.size() == 4)
        return Dump(args[1], args[2], args[3]);
    if (command == QLatin1String("load") && args.size() == 4)
        return Load(args[1], args[2], args[3]);
    if (command == QLatin1String("anniversaries") && args.size() >= 3) {
        // Options that WindowOf refuses fall through to the usage text and exit code 2.
        if (const auto window = WindowOf(args.mid(3)))
            return ListAnniversaries(args[1], args[2], window->first, window->second);
    }
    std::fputs(kUsage, stderr);
    return kUsageError;
}
