// keldo-gedcom: a workspace genealogy written as GEDCOM 5.5.1 or as a table
// for spreadsheets, and a GEDCOM file read into a new genealogy, without a
// window.  The usage asked for and the import's report go to stdout, every
// other text to stderr; nothing is written when a step fails.

#include "ExportPrivacy.h"
#include "GedcomExport.h"
#include "GedcomImport.h"
#include "GenealogyFiles.h"
#include "PersonTableFile.h"
#include "RecordDates.h"
#include "TypedDates.h"
#include "Workspace.h"
#include "WorkspaceLock.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

constexpr char kUsage[] =
    "usage: keldo-gedcom export WORKSPACE NAME OUT.ged [--private]\n"
    "       keldo-gedcom import IN.ged WORKSPACE NAME [--report]\n"
    "       keldo-gedcom table WORKSPACE NAME OUT.xlsx|OUT.csv [--private]\n"
    "export writes the genealogy NAME of WORKSPACE as GEDCOM 5.5.1 (UTF-8);\n"
    "import makes the new genealogy NAME from a GEDCOM 5.5.1 or 5.5 file and,\n"
    "with --report, lists on stdout what it mended and what the genealogy\n"
    "cannot hold; table writes every person with the details as an Excel\n"
    "workbook when OUT ends in .xlsx, otherwise as a UTF-8 .csv.  With\n"
    "--private, export and table give the living their names only and leave\n"
    "out the persons marked 私密.  The databases are opened with\n"
    "KELDO_DB_PASSWORD or the program's default.\n";

enum ExitCode { kOk = 0, kFailed = 1, kUsageError = 2 };

int Fail(const QString& text) {
    std::fprintf(stderr, "keldo-gedcom: %s\n", text.toUtf8().constData());
    return kFailed;
}

// Reads the genealogy NAME of WORKSPACE for an export, withholding the
// living and the private when the arguments end with --private; the text
// of a failure, or empty.
QString ReadForExport(const QStringList& args, const RecordDates* dates,
                      GenealogyContent& content) {
    QString error = ReadGenealogy(args[1], args[2], content);
    if (error.isEmpty() && args.size() == 5)
        (void)Withhold(content, dates, QDate::currentDate());
    return error;
}

int Written(const QString& path, const QByteArray& bytes) {
    if (const QString error = WriteWholeFile(path, bytes); !error.isEmpty())
        return Fail(error);
    return kOk;
}

// Writes the genealogy NAME as GEDCOM to OUT.
int Gedcom(const QStringList& args, const RecordDates* dates) {
    GenealogyContent content;
    if (const QString error = ReadForExport(args, dates, content); !error.isEmpty())
        return Fail(error);
    const std::optional<QByteArray> bytes = ExportGedcom(
        content, TypedDateInterpreter(dates, content.genealogy.dateRegimes), WorkProgress());
    if (!bytes)
        return Fail(QStringLiteral("族谱「%1」的树已损坏").arg(args[2]));
    return Written(args[3], *bytes);
}

// Writes the table of the genealogy NAME to OUT, in the form OUT's name asks for.
int Table(const QStringList& args, const RecordDates* dates) {
    GenealogyContent content;
    if (const QString error = ReadForExport(args, dates, content); !error.isEmpty())
        return Fail(error);
    const ExportedBytes table = PersonTableFile(
        args[3], content, TypedDateInterpreter(dates, content.genealogy.dateRegimes));
    if (!table.bytes)
        return Fail(table.problem);
    return Written(args[3], *table.bytes);
}

// Why the import may not write in `workspace` now; empty once `lock` is held.
QString LockProblem(const QString& workspace, WorkspaceLock& lock) {
    switch (lock.Acquire()) {
    case SingleInstanceLock::Outcome::Acquired: return {};
    case SingleInstanceLock::Outcome::HeldElsewhere:
        return QStringLiteral("工作区%1正由Morva族谱或另一个工具使用（%2），请关闭后再导入。")
            .arg(workspace, lock.Path());
    case SingleInstanceLock::Outcome::NoLockFile: break;
    }
    return QStringLiteral("无法创建工作区的锁文件%1！").arg(lock.Path());
}

int Import(const QStringList& args, const RecordDates* dates) {
    WorkspaceLock lock(args[2]);
    if (const QString problem = LockProblem(args[2], lock); !problem.isEmpty())
        return Fail(problem);
    // A name that cannot be used is told before a long read.
    if (const QString problem = NewGenealogyNameProblem(args[2], args[3]); !problem.isEmpty())
        return Fail(problem);
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("无法打开文件%1！（%2）").arg(args[1], file.errorString()));
    const GedcomImport result = ImportGedcom(file.readAll(), TypedDateInterpreter(dates));
    if (!result.problem.ok())
        return Fail(QStringLiteral("%1：%2").arg(args[1], GedcomProblemMessage(result.problem)));
    if (const QString error = WriteNewGenealogy(args[2], args[3], result.content); !error.isEmpty())
        return Fail(error);
    if (args.size() == 5)
        std::fputs(result.report.Text().toUtf8().constData(), stdout);
    else if (result.report.UnheldTotal() + result.report.RepairedTotal() > 0)
        std::fprintf(stderr, "keldo-gedcom: %s\n",
                     QStringLiteral("%1 项内容族谱无处保存，未导入；文件有误之处 %2 处已修补"
                                    "（--report 列出）")
                         .arg(result.report.UnheldTotal())
                         .arg(result.report.RepairedTotal())
                         .toUtf8()
                         .constData());
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.value(0);
    if (args == QStringList{QStringLiteral("--help")}) {
        std::fputs(kUsage, stdout);
        return kOk;
    }
    const bool exportArgs =
        args.size() == 4 || (args.size() == 5 && args[4] == QLatin1String(kPrivateOption));
    const bool importArgs =
        args.size() == 4 || (args.size() == 5 && args[4] == QLatin1String("--report"));
    const bool exporting =
        (command == QLatin1String("export") || command == QLatin1String("table")) && exportArgs;
    if (!exporting && !(command == QLatin1String("import") && importArgs)) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    // Without the calendar beside the program only Western dates are read.
    const std::unique_ptr<RecordDates> dates =
        RecordDates::Load(RecordDates::FileBeside(ToolProgramDir()));
    if (command == QLatin1String("export"))
        return Gedcom(args, dates.get());
    if (command == QLatin1String("table"))
        return Table(args, dates.get());
    return Import(args, dates.get());
}
