#pragma once

#include "FamilyTreeModel.h"
#include "PersonImageList.h"
#include "TreeFileError.h"
#include "TreeFormat.h"
#include "TreeItemList.h"

#include <QByteArrayList>
#include <QTreeView>

#include <memory>

class Prompt;
class TreeDocument;

// The family tree of the open genealogy: a tree view over a
// FamilyTreeModel that it owns.  A node is a TreeNode pointer; Root() is
// the invisible root above the top-level nodes (TVI_ROOT), and a null parent
// means the top level as well.  Labels and names are code-page text.
// Every change of the tree's structure marks the document modified.  All
// messages and questions go through the Prompt the owner sets; without one
// nothing is shown and every question counts as cancelled.
class CFamilyTreeCtrl : public QTreeView {
    Q_OBJECT

public:
    using Mode = FamilyTreeModel::Mode;
    using enum FamilyTreeModel::Mode;

    explicit CFamilyTreeCtrl(QWidget* parent = nullptr);
    ~CFamilyTreeCtrl() override;

    void SetPrompt(Prompt* prompt) { m_pPrompt = prompt; }
    FamilyTreeModel* Model() const { return m_model; }
    TreeNode* Root() const { return m_model->Root(); }

    // The number of nodes (TVM_GETCOUNT).
    int GetCount() const { return m_model->NodeCount(); }
    // The selected node, or null.
    TreeNode* GetSelectedItem() const;
    // The selected node's person id, 0 when nothing is selected.
    qint32 GetSelectedPersonId() const;

    static int GetLevel(const TreeNode* node) { return FamilyTreeModel::GetLevel(node); }
    static bool IsWithin(const TreeNode* node, const TreeNode* ancestor) {
        return FamilyTreeModel::IsWithin(node, ancestor);
    }
    void RelabelNode(TreeNode* node);
    // Relabels every descendant of `start` (the root for the whole tree) and
    // repaints the rows shown.
    void RelabelBelow(TreeNode* start);

    // A node labelled `text` under `parent`, after `after` or last, with
    // person id 0; null when the position does not exist.
    TreeNode* InsertNode(const QByteArray& text, TreeNode* parent, TreeNode* after = TVI_LAST);
    // Removes the node with its subtree; no person record is touched.
    bool DeleteNode(TreeNode* node);
    // Asks "确定要删除所有节点?" and on OK removes every node; no person
    // record is touched.
    void DeleteAllNodes();
    // Scrolls the node into view, expanding its ancestors, and selects it.
    void SelectAndShow(TreeNode* node);

    // As FamilyTreeModel::CollectItems and InsertItems.  InsertItems builds
    // with drawing suspended and resumes it in every outcome.
    bool CollectItems(TreeItemList& list, TreeNode* start, Mode mode);
    bool InsertItems(TreeItemList& list, TreeNode* parent, Mode mode);

    // The most bytes the label editor accepts; 0 until the view sets it.
    void SetLabelLimit(int bytes) { m_nLabelLimit = bytes; }
    int LabelLimit() const { return m_nLabelLimit; }
    // Makes the node images anew; false, after telling the user, when they
    // cannot be made (the nodes are then drawn without images).
    bool CreateImageList();
    const PersonImageList* ImageList() const { return m_pImageList.get(); }

    // Fills the tree from `format` (the document's tree path, or the
    // clipboard) through `list`, and reports every failure itself.  The list
    // is empty afterwards, and the document unmodified unless the user
    // cancelled the clipboard's unsaved-changes question.
    void LoadTree(TREE_TYPE format, TreeItemList& list);
    // Writes the whole tree in `format` through `list`, and reports every
    // failure itself.  The list is empty afterwards.  True when the whole
    // tree was written; a text writer's failure is false here although it
    // leaves the document unmodified.
    bool SaveTree(TREE_TYPE format, TreeItemList& list);

    // Replaces the tree's source in `list` by the clipboard's text after the
    // document's unsaved-changes question: all nodes are removed without a
    // question, the text is parsed.  Nonzero when at least one node was read;
    // 0 as well when the user cancelled, which `cancelled` tells apart.
    int ReadClipboardText(TreeItemList& list, bool* cancelled = nullptr);
    // Puts the lines (code page), joined by "\r\n", on the clipboard as text.
    void PutTextLines(const QByteArrayList& lines);
    // The clipboard's text in the code page; empty when there is none.
    QByteArray GetClipboardText() const;

    TreeDocument* m_pDoc = nullptr;
    qint32 m_nLastPersonId = 0; // the person id last handed out

signals:
    // A rename of the selected node was accepted (WM_NODE_LABEL_CHANGED).
    void NodeLabelChanged();

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void MarkModified();
    void Tell(const QString& text);
    QString TreePath() const;
    char Delimiter() const;

    void LoadClipboardTree(TreeItemList& list);
    TreeFileStatus ReadTreeSource(TREE_TYPE format, TreeItemList& list);
    TreeFileStatus BuildLoadedTree(TreeItemList& list);
    // `texts`: the format whose messages tell the failure.
    void FinishLoad(TREE_TYPE texts, TreeItemList& list, const TreeFileStatus& failure);
    void ReportLoadFailure(TREE_TYPE texts, const TreeFileFailure& failure);
    TreeFileStatus CollectWholeTree(TreeItemList& list, int nodeCount);
    TreeFileStatus WriteCollected(TREE_TYPE format, const TreeItemList& list);

    FamilyTreeModel* m_model;
    Prompt* m_pPrompt = nullptr;
    int m_nLabelLimit = 0;
    std::unique_ptr<PersonImageList> m_pImageList;
    TreeItemList m_copyBuffer; // the copied subtree of copy and paste
};
