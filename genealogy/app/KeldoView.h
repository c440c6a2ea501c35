#pragma once

#include "Document.h"
#include "FamilyTreeCtrl.h"

#include <QWidget>

class CKeldoDoc;

// The tree view: it owns the family-tree control, fills its whole area
// with it, hands it the focus, and turns the document's hints into loads
// and saves of the tree.  It adds itself to its document's views and
// leaves them when it goes; the document must outlive it.
class CKeldoView : public QWidget, public DocumentView {
    Q_OBJECT

public:
    static constexpr int IDC_FAMILY_TREE = 4000;
    static constexpr int kLabelLimit = 100; // bytes of a node label

    explicit CKeldoView(CKeldoDoc* document, QWidget* parent = nullptr);
    ~CKeldoView() override;

    CKeldoDoc* GetDocument() const { return m_pDocument; }
    // The label limit and the node images; then the first (empty) update.
    void OnInitialUpdate();
    // 3, 4, 5: remove every node and load the tree file; 6, 7, 8: save it;
    // each in the format of the hint.  Any other hint does nothing.
    void OnUpdate(CDocument* sender, int hint) override;

    CFamilyTreeCtrl m_treeCtrl;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CKeldoDoc* m_pDocument;
};
