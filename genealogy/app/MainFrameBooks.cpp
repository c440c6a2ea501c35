// The books of the open genealogy: the print preview and the PDF export.

#include "MainFrame.h"

#include "BookExportDialog.h"
#include "BookPreviewDialog.h"
#include "BookSubject.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "PellumView.h"
#include "Workspace.h"

void CMainFrame::OnFilePrint() {
    const std::optional<BookSubject> subject = OpenBookSubject();
    if (!subject)
        return;
    BookPreviewDialog dialog(*subject, m_pDoc->GetPrompt(), this);
    dialog.exec();
}

void CMainFrame::OnFileExportPdf() {
    const std::optional<BookSubject> subject = OpenBookSubject();
    if (!subject)
        return;
    BookExportDialog dialog(*subject, m_pDoc->GetPrompt(), this);
    dialog.exec();
}

std::optional<BookSubject> CMainFrame::OpenBookSubject() {
    CKeldoView* treeView = FindTreeView();
    if (!treeView || m_pDoc->m_strTreePath.isEmpty())
        return std::nullopt;
    CommitLabelEdit();
    if (CPellumView* infoView = FindInfoView())
        infoView->OnTimer(); // the book shows the details as the panel does
    CFamilyTreeCtrl& tree = treeView->TreeCtrl();
    return BookSubject{tree.Model(),
                       &m_pDoc->m_db.m_connection,
                       FileTitleOf(m_pDoc->m_strTreePath),
                       tree.GetSelectedPersonId(),
                       {}};
}
