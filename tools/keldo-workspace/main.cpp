// keldo-workspace: makes a genealogy in a workspace from a tree file and a
// table of person details, with the program's own tree writer, person
// database and configuration, so a prepared workspace opens in Keldo.

#include "AddGenealogy.h"
#include "WorkspaceLock.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr char kUsage[] =
    "usage: keldo-workspace add WORKSPACE NAME TREE [DETAILS]\n"
    "Makes WORKSPACE/data/NAME.tre from the tree file TREE (.tre, .idt or .csv,\n"
    "names in GB18030) with the persons numbered 1, 2, ... in tree order, and\n"
    "WORKSPACE/data/NAME.mdb with the persons of DETAILS (UTF-8, one person a\n"
    "line: id, name, birth, death, burial, spouse, spouse's birth, death and\n"
    "burial, description, separated by tabs), encrypted with KELDO_DB_PASSWORD\n"
    "or the program's default; NAME becomes the genealogy Keldo opens at start.\n";

enum ExitCode { kOk = 0, kFailed = 1, kUsageError = 2 };

int Fail(const QString& error) {
    std::fprintf(stderr, "keldo-workspace: %s\n", error.toUtf8().constData());
    return kFailed;
}

// Why the tool may not write in `workspace` now; empty once `lock` is held.
QString LockProblem(const QString& workspace, WorkspaceLock& lock) {
    switch (lock.Acquire()) {
    case SingleInstanceLock::Outcome::Acquired: return {};
    case SingleInstanceLock::Outcome::HeldElsewhere:
        return QStringLiteral("the workspace %1 is in use by Keldo or another tool (%2 is held); "
                              "close it and try again")
            .arg(workspace, lock.Path());
    case SingleInstanceLock::Outcome::NoLockFile: break;
    }
    return QStringLiteral("the workspace lock %1 cannot be made").arg(lock.Path());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--help")}) {
        std::fputs(kUsage, stdout);
        return kOk;
    }
    if ((args.size() != 4 && args.size() != 5) || args[0] != QLatin1String("add")) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    WorkspaceLock lock(args[1]);
    if (const QString problem = LockProblem(args[1], lock); !problem.isEmpty())
        return Fail(problem);
    if (const QString error = AddGenealogy({args[1], args[2], args[3], args.value(4)});
        !error.isEmpty())
        return Fail(error);
    return kOk;
}
