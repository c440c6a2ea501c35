#pragma once

#include "DragCursors.h"
#include "FamilyTreeModel.h"
#include "PersonImageList.h"
#include "TreeFileError.h"
#include "TreeFormat.h"
#include "TreeItemList.h"

#include <QByteArrayList>
#include <QTreeView>

#include <QBasicTimer>

#include <memory>
#include <optional>

class NodeLabelDelegate;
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

    // Editing the selected node; each does nothing where it has no node to
    // act on.  New nodes are labelled "???" and open the label editor.
    void AddChildNode();
    void AddSiblingNode();
    void EditSelectedLabel();
    // After the warning, the selected subtree's person records, then its nodes.
    void DeleteSelectedNode();
    // The person records of `node` and its descendants, in pre-order.
    void DeletePersonsBelow(const TreeNode* node);
    // Expands (true) or collapses the selected node (null: the first
    // top-level node) with its subtree and its following siblings' subtrees.
    void ForEachFrom(bool expand);
    // Orders the selected node's children stably: by label bytes (mode 0),
    // or by the decimal number at the start of each label (mode 1).
    void SortChildren(int sortMode);
    void ShowNodeMenu(const QPoint& screenPoint);
    // Runs one of the control's own commands (NodeMenu.h); false for any
    // other id.
    bool OnCommand(int commandId);

    // The copy buffer: a copy of the selected subtree; a cut removes the
    // nodes after the delete warning but keeps their person records.
    void CopySubtree();
    void CutSubtree();
    // The buffer's subtree as `target`'s last child (null or the root: the
    // last top-level node), or directly before `anchor` among its siblings.
    void PasteUnder(TreeNode* target);
    void PasteAsSibling(TreeNode* anchor);

    // Where a point of the viewport lies: the node there (if any) and
    // TreeHitFlag bits.
    struct HitTestInfo {
        TreeNode* node = nullptr;
        unsigned flags = 0;
    };
    HitTestInfo HitTest(const QPoint& point) const;
    // Chooses and shows the drag cursor for the pointer at `point` (none:
    // before it has moved) and returns the node to highlight, or null.
    TreeNode* UpdateDragFeedback(std::optional<QPoint> point);
    // Drops the dragged subtree as the cursor shows, then ends the drag
    // and empties the copy buffer; nothing without a drag.
    void EndNodeDrag();

    // Counts, levels and the ancestor chain, each in a message box.
    void ShowTreeCount();
    void ShowDescendantCount();
    void ShowItemLevel();
    void ShowAncestorChain();
    // The nodes of `node`'s subtree, the node included; 0 for null.
    static int CountDescendants(const TreeNode* node);
    // Appends the labels (code page, with their prefixes) of `node` (null =
    // the selected node; nothing without one) and of each ancestor up to the
    // top level, in that order.
    void CollectAncestorNames(QByteArrayList& names, const TreeNode* node = nullptr) const;
    // Every node whose bare label is `name` (code page, bytewise), in tree
    // order over all top-level nodes; kept in m_foundItems.
    const std::vector<TreeNode*>& FindByName(const QByteArray& name);

    TreeDocument* m_pDoc = nullptr;
    qint32 m_nLastPersonId = 0;          // the person id last handed out
    std::vector<TreeNode*> m_foundItems; // the result of the last FindByName
    bool m_bAllowMove = false;           // nodes may be dragged with the mouse
    bool m_bDragging = false;
    TreeNode* m_hDragSource = nullptr;
    TreeNode* m_hDropTarget = nullptr;         // carries the drop highlight
    std::optional<DragCursorId> m_hDragCursor; // the cursor shown, during a drag only
    int m_nSortMode = 0;                       // of the last sort: 0 by label, 1 by leading number

    // F4 expands everything from the selection when false, else collapses;
    // one toggle for the whole program, flipped by every F4.
    static inline bool s_bExpandAllToggle = false;

signals:
    // A rename of the selected node was accepted (WM_NODE_LABEL_CHANGED).
    void NodeLabelChanged();
    // F3 asks the main window for the find dialog; delivered queued, as a
    // posted command.
    void FindCommandPosted();

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class NodeLabelDelegate;

    bool IsGenealogyLoaded() const;
    // The keys of the control's own table while a genealogy is loaded.
    bool IsOwnKey(const QKeyEvent* event) const;
    void RunOwnKey(const QKeyEvent* event);
    void RunCtrlLetter(int key, bool shift);
    void RunInsertKey(Qt::KeyboardModifiers modifiers);

    // A new node labelled "???" under `parent` (null: the top level) with a
    // fresh person id, shown, selected and in the label editor.
    void AddNewNode(TreeNode* parent);
    // One more than any person id in use by the tree, the database or
    // handed out before (restarting from 0 in an empty tree).
    qint32 NextPersonId();
    void OpenLabelEditor(TreeNode* node);
    // The label editor closed with `text` (code page) on `node`.
    void EndLabelEdit(TreeNode* node, const QByteArray& text);
    // Moves the selection off `node`'s subtree, to a sibling or the parent,
    // so the panel is done with the persons there before they go.
    void SelectOutside(TreeNode* node);
    // After the delete warning, the selected subtree's nodes, and with
    // `withRecords` first its persons' records.
    void RemoveSelectedSubtree(bool withRecords);
    // False, after telling the user, when `nodeCount` more nodes would
    // pass kMaxTreeNodes or a subtree `depth` generations deep under
    // `parent` (null: the top level) would pass kMaxGenerations: no tree
    // file could hold the tree.
    bool FitsUnder(const TreeNode* parent, int nodeCount, int depth);
    TreeNode* InsertBuffer(TreeNode* parent);

    void BeginNodeDrag(TreeNode* source);
    void DragMoveTo(const QPoint& point);
    void HandleDragKey(const QKeyEvent* event);
    void CancelNodeDrag();
    void ShowDragCursor(DragCursorId cursor);
    void HideDragCursor();
    void StartScrollTimer(QBasicTimer& timer);
    void StopScrollTimers();
    void DropDraggedSource();
    // Collects the dragged subtree into the buffer and, for a move,
    // deletes it; false when it would not fit under `parent`.
    bool TakeDraggedSource(const TreeNode* parent, bool move);

    void MarkModified();
    void Tell(const QString& text);
    QString TreePath() const;
    char Delimiter() const;

    void LoadClipboardTree(TreeItemList& list);
    TreeFileStatus ReadTreeSource(TREE_TYPE format, TreeItemList& list);
    TreeFileStatus BuildLoadedTree(TreeItemList& list);
    // `texts`: the format whose messages tell the failure.
    void FinishLoad(TREE_TYPE texts, TreeItemList& list, const TreeFileStatus& status);
    void ReportLoadFailure(TREE_TYPE texts, const TreeFileStatus& failure);
    TreeFileStatus CollectWholeTree(TreeItemList& list, int nodeCount);
    TreeFileStatus WriteCollected(TREE_TYPE format, const TreeItemList& list);

    FamilyTreeModel* m_model;
    Prompt* m_pPrompt = nullptr;
    int m_nLabelLimit = 0;
    std::unique_ptr<PersonImageList> m_pImageList;
    TreeItemList m_copyBuffer; // the copied subtree of copy and paste
    NodeLabelDelegate* m_pLabelDelegate;
    bool m_bInsertContinues = false; // the edit ended with Insert: a sibling follows

    DragCursors m_dragCursors;
    QBasicTimer m_scrollUpTimer;   // TIMER_SCROLL_UP
    QBasicTimer m_scrollDownTimer; // TIMER_SCROLL_DOWN
    unsigned m_lastHitFlags = 0;
    TreeNode* m_pPressedNode = nullptr; // under the left button, until a drag begins
    QPoint m_pressPoint;
    QPoint m_lastDragPoint;
    bool m_bControlDown = false;  // as the drag's events tell it
    bool m_bTopLevelDrop = false; // F3 held down during the drag
    bool m_bCursorOverridden = false;
};

// The parts of a hit test (TVHT_*).
enum TreeHitFlag : unsigned {
    TVHT_NOWHERE = 0x0001,
    TVHT_ONITEMICON = 0x0002,
    TVHT_ONITEMLABEL = 0x0004,
    TVHT_ONITEMINDENT = 0x0008,
    TVHT_ONITEMBUTTON = 0x0010,
    TVHT_ONITEMRIGHT = 0x0020,
    TVHT_ONITEMSTATEICON = 0x0040,
    TVHT_ABOVE = 0x0100,
    TVHT_BELOW = 0x0200,
    TVHT_TORIGHT = 0x0400,
    TVHT_TOLEFT = 0x0800,
};
