/*
 * Writes a genealogy out as GEDCOM or as a table, and brings a GEDCOM file in as a new genealogy
 * of the workspace. Both exports run through one shared template and differ in the dialog's words
 * and in the function that makes the bytes. Import goes the other way: choose a file, read it,
 * settle a name, convert, then write. A step the user cancels ends the action without a message,
 * while a failure is told through the prompt first; the caller gets false or an empty optional for
 * either.
 */
#include "GedcomActions.h"

#include "ExportPrivacyQuestion.h"
#include "GedcomExport.h"
#include "GedcomImport.h"
#include "GenealogyFiles.h"
#include "PersonTableFile.h"
#include "Prompt.h"
#include "TreeFileMessages.h"
#include "TypedDates.h"
#include "WholeFileReader.h"
#include "WorkProgressDialog.h"
#include "Workspace.h"

#include <QDir>

GedcomActions::GedcomActions(QWidget* parent, Prompt& prompt, QString workspace,
                             const RecordDates* dates)
    : m_parent(parent), m_prompt(prompt), m_workspace(std::move(workspace)), m_dates(dates) {}

// Make is called with the path, the content, a date interpreter and the progress, and returns
// ExportedBytes: the bytes, or none with a problem to tell. The result is true only once the file
// is written.
template <typename Make>
bool GedcomActions::Export(const QString& treeFile, const QString& title,
                           const QStringList& filters, const QString& suffix, Make make) {
    const QString name = FileTitleOf(treeFile);
    FileChoiceRequest request;
    request.kind = FileDialogKind::SaveAs;
    request.title = title;
    request.filters = filters;
    const QString folder = m_exportFolder.isEmpty() ? QDir::homePath() : m_exportFolder;
    request.initialFolder = folder;
    request.suggestedName = name + QLatin1Char('.') + suffix;
    request.defaultSuffix = suffix;
    const std::optional<QString> path = m_prompt.ChooseFile(request);
    if (!path)
        return false;
    GenealogyContent content;
    if (const QString error = ReadGenealogyFiles(treeFile, content); !error.isEmpty()) {
        m_prompt.Tell(error);
        return false;
    }
    // The day is taken once, so the count shown in the question and the withholding after it agree
    // even if midnight passes while the user decides.
    const QDate today = QDate::currentDate();
    const std::optional<ExportPrivacy> privacy =
        AskExportPrivacy(m_prompt, CountWithheld(content, m_dates, today));
    if (!privacy)
        return false;
    // This changes the content read above into memory; the tree file itself is not written here.
    if (*privacy == ExportPrivacy::WithholdLiving)
        (void)Withhold(content, m_dates, today);
    WorkProgressDialog progress(m_parent, QStringLiteral("正在导出族谱「%1」……").arg(name));
    const ExportedBytes made =
        make(*path, content, TypedDateInterpreter(m_dates, content.genealogy.dateRegimes),
             progress.Progress());
    if (!made.bytes) {
        progress.Dialog().hide();
        if (!made.problem.isEmpty()) // empty when cancelled: nothing was written
            m_prompt.Tell(made.problem);
        return false;
    }
    // The file is first written here, when all the bytes exist, so a cancelled or failed make
    // leaves an older file at that path as it was.
    if (const QString error = WriteWholeFile(*path, *made.bytes); !error.isEmpty()) {
        m_prompt.Tell(error);
        return false;
    }
    // Set last, so a failed export keeps the path of the one before.
    m_writtenPath = *path;
    return true;
}

bool GedcomActions::ExportGedcom(const QString& treeFile) {
    return Export(treeFile, QStringLiteral("导出 GEDCOM"), {QStringLiteral("GEDCOM 文件 (*.ged)")},
                  QStringLiteral("ged"),
                  [](const QString& /*path*/, const GenealogyContent& content,
                     const DateInterpreter& interpret, const WorkProgress& progress) {
                      // The leading :: reaches the free function; without it the name would find
                      // this member. The problem stays empty, so a result without bytes ends
                      // quietly.
                      return ExportedBytes{::ExportGedcom(content, interpret, progress), {}};
                  });
}

bool GedcomActions::ExportTable(const QString& treeFile) {
    // The name's extension, which the dialog makes follow the type chosen,
    // says which form is written.
    return Export(
        treeFile, QStringLiteral("导出表格"),
        {QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("CSV 表格，UTF-8 (*.csv)")},
        QStringLiteral("xlsx"), PersonTableFile);
}

// Asks until the name is accepted or the user cancels. A refused name is offered again for
// editing, and since trimming comes before the check, the name returned is exactly the one
// checked.
std::optional<QString> GedcomActions::AskNewName(const QString& suggestion) {
    QString name = suggestion;
    while (true) {
        const std::optional<QString> typed =
            m_prompt.AskText(QStringLiteral("新族谱的名称："), QStringLiteral("导入 GEDCOM"), name);
        if (!typed)
            return std::nullopt;
        name = typed->trimmed();
        const QString problem = NewGenealogyNameProblem(m_workspace, name);
        if (problem.isEmpty())
            return name;
        m_prompt.Tell(problem);
    }
}

std::optional<QString> GedcomActions::ImportGedcom() {
    FileChoiceRequest request;
    request.kind = FileDialogKind::Open;
    request.title = QStringLiteral("导入 GEDCOM");
    request.filters = {QStringLiteral("GEDCOM 文件 (*.ged *.GED)"), QStringLiteral("所有文件 (*)")};
    request.initialFolder = QDir::homePath();
    const std::optional<QString> path = m_prompt.ChooseFile(request);
    if (!path)
        return std::nullopt;
    QByteArray bytes;
    if (const TreeFileStatus read = ReadWholeFile(*path, bytes); !read.ok()) {
        m_prompt.Tell(LoadFailureMessage(TREE_TYPE_TRE, read, *path)); // its cause in Chinese
        return std::nullopt;
    }
    // Asked before the conversion, so cancelling here costs no long wait.
    std::optional<QString> name = AskNewName(FileTitleOf(*path));
    if (!name)
        return std::nullopt;
    WorkProgressDialog progress(m_parent, QStringLiteral("正在导入 %1……").arg(*path));
    const GedcomImport result =
        ::ImportGedcom(bytes, TypedDateInterpreter(m_dates), progress.Progress());
    // Cancelling is no failure to tell of, so it is tested before the branch that shows a message.
    if (result.problem.kind == GedcomProblemKind::Cancelled)
        return std::nullopt;
    if (!result.problem.ok()) {
        progress.Dialog().hide();
        m_prompt.Tell(
            QStringLiteral("%1 没有导入。\n%2").arg(*path, GedcomProblemMessage(result.problem)),
            {}, PromptIcon::Error);
        return std::nullopt;
    }
    // A clan's details take seconds to encrypt and write: the dialog stays,
    // and 取消 still leaves nothing behind.
    progress.Dialog().setLabelText(QStringLiteral("正在写入新族谱「%1」……").arg(*name));
    const QString error =
        WriteNewGenealogy(m_workspace, *name, result.content, progress.Progress());
    // Tested before the error, so that a cancelled write ends without a message even if it
    // returned one.
    if (progress.Dialog().wasCanceled())
        return std::nullopt;
    progress.Dialog().hide();
    if (!error.isEmpty()) {
        m_prompt.Tell(error);
        return std::nullopt;
    }
    // Both values go into one arg call, which fills the places in a single pass: a name such as
    // 林%2 is shown as typed, where chained calls would put the report into it.
    m_prompt.Tell(QStringLiteral("已导入为新族谱「%1」。\n%2").arg(*name, result.report.Text()), {},
                  PromptIcon::Information);
    return name;
}
