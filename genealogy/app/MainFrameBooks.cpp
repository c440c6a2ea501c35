// The books of the open genealogy: the print preview and the PDF export.

#include "MainFrame.h"

#include "BookExportDialog.h"
#include "BookJob.h"
#include "BookPreviewDialog.h"
#include "BookSubject.h"
#include "ExportFolder.h"
#include "ExportPrivacyQuestion.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "ModalDialogs.h"
#include "Workspace.h"

// Print preview and PDF export share one path: OpenBookSubject saves the genealogy, gathers what
// the book needs and settles the privacy question, then a modal dialog works on the result. An
// empty subject ends either command before its dialog is built. The subject borrows the document's
// database connection by pointer, so it must not outlive that connection.
void CMainFrame::OnFilePrint() {
    const std::optional<BookSubject> subject = OpenBookSubject();
    if (!subject)
        return;
    BookPreviewDialog dialog(*subject, m_pDoc->GetPrompt(), this);
    ModalDialogs::Run(dialog);
}

void CMainFrame::OnFileExportPdf() {
    const std::optional<BookSubject> subject = OpenBookSubject();
    if (!subject)
        return;
    BookExportDialog dialog(*subject, m_pDoc->GetPrompt(), this);
    dialog.SetExportFolder(ExportFolder::Folder());
    ModalDialogs::Run(dialog);
    // With an empty path, the status bar notice and the remembered export folder stay as they
    // were.
    if (!dialog.WrittenPath().isEmpty())
        NoteExported(dialog.WrittenPath());
}

std::optional<BookSubject> CMainFrame::OpenBookSubject() {
    CKeldoView* treeView = FindTreeView();
    // Saved first, so the book shows the details as the panel does.
    const std::optional<QString> treeFile = SavedGenealogyPath();
    if (!treeView || !treeFile)
        return std::nullopt;
    CFamilyTreeCtrl& tree = treeView->TreeCtrl();
    BookSubject subject{tree.Model(), &m_pDoc->Database().m_connection, FileTitleOf(*treeFile),
                        tree.GetSelectedPersonId(), m_pDoc->Dates()};
    // Asked only once the subject is filled, because WithheldOf works from it; no answer cancels
    // the whole command.
    const std::optional<ExportPrivacy> privacy =
        AskExportPrivacy(m_pDoc->GetPrompt(), BookJob::WithheldOf(subject));
    if (!privacy)
        return std::nullopt;
    subject.withholdPrivate = *privacy == ExportPrivacy::WithholdLiving;
    return subject;
}
