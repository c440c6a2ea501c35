/*
 * Takes a PDF export from the question of where to save to the message about how it went.
 * ExportBookPdf asks for the path, builds a BookJob and passes its outcome to TellPdfOutcome,
 * which decides both the message and whether the path is returned. SelectedName serves the callers
 * that label the branch.
 */
#include "BookExport.h"

#include "BookJob.h"
#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "Prompt.h"
#include "TreeWalk.h"

QString SelectedName(const BookSubject& subject) {
    if (!subject.model || subject.selectedPersonId == 0)
        return {};
    TreeNode* root = subject.model->Root();
    // Starts at the node after the root, so the root itself isn't compared. The first match in
    // pre-order wins, and an id no longer in the tree gives an empty name.
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        if (node->personId == subject.selectedPersonId)
            return codepage::Decode(node->BareLabel());
    return {};
}

std::optional<QString> ExportBookPdf(const BookSubject& subject, const BookChoice& choice,
                                     Prompt& prompt, QWidget* parent, const QString& folder) {
    FileChoiceRequest request;
    request.kind = FileDialogKind::SaveAs;
    request.title = QStringLiteral("导出 PDF");
    request.filters = {QStringLiteral("PDF 文件 (*.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    request.initialFolder = folder;
    request.suggestedName = subject.genealogyName + QStringLiteral(".pdf");
    std::optional<QString> path = prompt.ChooseFile(request);
    if (!path)
        return std::nullopt;
    // Built only once a path is chosen, so backing out of the file dialog costs no book-making.
    BookJob job(subject, choice);
    if (!job.IsReady()) {
        prompt.Tell(QStringLiteral("所选的人已不在族谱中，无法导出其一支。"));
        return std::nullopt;
    }
    if (!TellPdfOutcome(prompt, job.WritePdf(*path, parent), *path))
        return std::nullopt;
    return path;
}

bool TellPdfOutcome(Prompt& prompt, BookPdfOutcome outcome, const QString& path) {
    switch (outcome) {
    case BookPdfOutcome::Written: return true;
    case BookPdfOutcome::Cancelled: return false;
    case BookPdfOutcome::NoFace:
        prompt.Tell(QStringLiteral("未安装书页所用的字体 %1（fonts-noto-cjk），无法导出。")
                        .arg(QString::fromLatin1(BookFace::kFamily)));
        return false;
    // Leaves the switch for the message below.
    case BookPdfOutcome::CannotWrite: break;
    }
    prompt.Tell(QStringLiteral("无法写入文件 %1。").arg(path));
    return false;
}
