#pragma once

#include "FamilyTreeCtrl.h"

#include <QItemSelection>
#include <QPointer>
#include <QWidget>

class CKeldoDoc;
class CPellumView;

// The tree view: it owns the family-tree control over the document's
// genealogy, fills its whole area with it, hands it the focus, and keeps
// the information panel in step with the selection, renames and the
// genealogy's loads.  The document must outlive it.
class CKeldoView : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDC_FAMILY_TREE = 4000;
    static constexpr int kLabelLimit = 100; // bytes of a node label

    explicit CKeldoView(CKeldoDoc* document, QWidget* parent = nullptr);
    ~CKeldoView() override;

    CKeldoDoc* GetDocument() const { return m_pDocument; }
    // The label limit and the node images.
    void OnInitialUpdate();

    // The information panel kept in step with the selection and renames;
    // null for none.  It must outlive the view or be unset first.
    void SetInfoView(CPellumView* panel) { m_pInfoView = panel; }
    CPellumView* InfoView() const { return m_pInfoView; }
    // The selection moved: the panel saves the person left and shows the
    // one selected.
    void OnSelChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // A rename was accepted: the new name reaches the panel and is saved
    // with the rest of what the panel shows.
    void OnNodeLabelChanged();

    // Ctrl+Z and Ctrl+Y: the panel saves what it shows first, then the
    // document's last change is undone (or done again) and shown: the
    // node where it happened is selected and its person loaded.  A part
    // the person database refused is told.
    void Undo();
    void Redo();

    // The page shown in place of the tree while no genealogy is open and the
    // tree is empty; the view takes it as its child.
    void SetStartPage(QWidget* page);
    [[nodiscard]] QWidget* StartPage() const { return m_pStartPage; }
    // Shows the start page or the tree, as the document stands now; the
    // focus the view had goes with it.
    void ShowStartPageWhileIdle();

    [[nodiscard]] CFamilyTreeCtrl& TreeCtrl() { return m_treeCtrl; }
    [[nodiscard]] const CFamilyTreeCtrl& TreeCtrl() const { return m_treeCtrl; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qint32 PersonIdOf(const QItemSelection& selection) const;
    void Replay(bool forward);

    CKeldoDoc* m_pDocument;
    CFamilyTreeCtrl m_treeCtrl;
    CPellumView* m_pInfoView = nullptr;
    QPointer<QWidget> m_pStartPage;
};
