// The exchange of the open genealogy with other genealogy programs and
// spreadsheets: GEDCOM export and import, and the UTF-8 table.

#include "MainFrame.h"

#include "CodePage.h"
#include "ExportFolder.h"
#include "ExportNotice.h"
#include "GedcomActions.h"
#include "KeldoDoc.h"
#include "PellumView.h"
#include "Workspace.h"

void CMainFrame::OnFileExportGedcom() {
    ExportSavedGenealogy(&GedcomActions::ExportGedcom);
}

void CMainFrame::OnFileExportTable() {
    ExportSavedGenealogy(&GedcomActions::ExportTable);
}

void CMainFrame::ExportSavedGenealogy(bool (GedcomActions::*exportTo)(const QString& treeFile)) {
    const std::optional<QString> treeFile = SavedGenealogyPath();
    if (!treeFile)
        return;
    GedcomActions actions(this, m_pDoc->GetPrompt(), GetAppDir(), m_pDoc->Dates());
    actions.SetExportFolder(ExportFolder::Folder());
    if ((actions.*exportTo)(*treeFile))
        NoteExported(actions.WrittenPath());
}

void CMainFrame::NoteExported(const QString& path) {
    ExportFolder::Remember(path);
    m_pExportNotice->ShowWritten(path);
}

void CMainFrame::OnFileImportGedcom() {
    CommitLabelEdit();
    const std::optional<QString> made =
        GedcomActions(this, m_pDoc->GetPrompt(), GetAppDir(), m_pDoc->Dates()).ImportGedcom();
    if (!made)
        return;
    // The genealogy open until now keeps its changes, as when the manager
    // opens another.
    SavedGenealogyPath();
    if (!m_pDoc->SaveModified())
        return;
    m_pDoc->ListTreeFiles();
    m_pDoc->SetTreePath(TreeFilePathOf(GetAppDir(), codepage::Encode(*made)));
    m_pDoc->OpenGenealogy();
}

std::optional<QString> CMainFrame::SavedGenealogyPath() {
    if (m_pDoc->TreePath().isEmpty())
        return std::nullopt;
    CommitLabelEdit();
    if (CPellumView* infoView = FindInfoView())
        infoView->OnTimer();
    m_pDoc->SaveTreeFile();
    return m_pDoc->TreePath();
}
