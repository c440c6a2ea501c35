#pragma once

#include "CodePageText.h"
#include "DragCursors.h"
#include "FamilyTreeModel.h"
#include "Genealogy.h"
#include "NodeDrag.h"
#include "PersonImageList.h"
#include "PersonSelection.h"
#include "TreeHit.h"

#include <QByteArrayList>
#include <QTreeView>

#include <QBasicTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class NodeLabelDelegate;
class Prompt;

// The family tree of the open genealogy, shown and edited: a tree view over
// the genealogy's FamilyTreeModel.  Keys, the node menu, the label editor
// and the drag become operations of the genealogy; the control keeps what
// is about showing and pointing.  A node is a TreeNode pointer; Root() is
// the invisible root above the top-level nodes (TVI_ROOT), and a null parent
// means the top level as well.  Labels and names are code-page text.  All
// messages and questions go through the genealogy's prompt.  The genealogy,
// given at construction, must outlive the control.
class CFamilyTreeCtrl : public QTreeView, public PersonSelection {
    Q_OBJECT

public:
    using Mode = FamilyTreeModel::Mode;
    using enum FamilyTreeModel::Mode;

    using SortMode = Genealogy::SortMode;
    using HitTestInfo = TreeHitInfo;

    explicit CFamilyTreeCtrl(Genealogy& genealogy, QWidget* parent = nullptr);
    ~CFamilyTreeCtrl() override;

    [[nodiscard]] Genealogy& GetGenealogy() const { return m_genealogy; }
    [[nodiscard]] FamilyTreeModel* Model() const { return m_model; }
    [[nodiscard]] TreeNode* Root() const { return m_model->Root(); }

    // The number of nodes (TVM_GETCOUNT).
    [[nodiscard]] int GetCount() const { return m_model->NodeCount(); }
    // The selected node, or null.
    [[nodiscard]] TreeNode* GetSelectedItem() const;
    [[nodiscard]] TreeNode* SelectedNode() const override { return GetSelectedItem(); }
    void SelectNode(TreeNode* node) override { SelectAndShow(node); }
    [[nodiscard]] TreeNode* TreeRoot() const override { return Root(); }
    // The selected node's person id, 0 when nothing is selected.
    [[nodiscard]] qint32 GetSelectedPersonId() const;

    [[nodiscard]] static int GetLevel(const TreeNode* node) {
        return FamilyTreeModel::GetLevel(node);
    }
    [[nodiscard]] static bool IsWithin(const TreeNode* node, const TreeNode* ancestor) {
        return FamilyTreeModel::IsWithin(node, ancestor);
    }
    // Relabels every descendant of `start` (the root for the whole tree) and
    // repaints the rows shown.
    void RelabelBelow(TreeNode* start);

    // Asks "确定要删除所有结点?" and on OK removes every node; no person
    // record is touched.
    void DeleteAllNodes();
    // Scrolls the node into view, expanding its ancestors, and selects it.
    void SelectAndShow(TreeNode* node);
    // As the base view, and sideways to the label of `index` as well.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The most bytes the label editor accepts; 0 until the view sets it.
    void SetLabelLimit(int bytes) { m_nLabelLimit = bytes; }
    [[nodiscard]] int LabelLimit() const { return m_nLabelLimit; }
    // Makes the node images anew; false, after telling the user, when they
    // cannot be made (the nodes are then drawn without images).
    bool CreateImageList();
    [[nodiscard]] const PersonImageList* ImageList() const { return m_pImageList.get(); }

    // Marks every node whose person's record says 女, so that it shows the
    // daughter's image and is hidden with its branch while daughters are
    // hidden.  It runs by itself once a load or an insert has ended; call
    // it after a person's sex has changed.
    void MarkDaughters();
    // Marks every node that its person's lineage names as 出嗣, 入继 or 入赘
    // (PersonLineage, by node key), shown after its label.  It runs by
    // itself after every change of the tree and every record the genealogy
    // saves.
    void MarkLineage();
    // Both marks anew, for records put back by undo or redo.
    void MarkRecords();
    // 查看 → 显示女儿: shows or hides the rows of daughters; the tree, its
    // counts and its generations stay as they are.
    void ShowDaughters(bool shown);
    [[nodiscard]] bool DaughtersShown() const { return m_bDaughtersShown; }

    // Shift+Insert: the genealogy's tree replaced by the clipboard's text
    // (Genealogy::LoadClipboardText).
    Genealogy::ClipboardRead LoadClipboardTree();
    // Ctrl+Insert: the whole tree on the clipboard as text.
    void CopyTreeText();
    // The clipboard's text in the code page; empty when there is none.
    [[nodiscard]] static CodePageText GetClipboardText();

    // Editing the selected node; each does nothing where it has no node to
    // act on.  New nodes are labelled "???" and open the label editor.
    void AddChildNode();
    void AddSiblingNode();
    void EditSelectedLabel();
    // Ends an open label editor as Enter does, so that what was typed is
    // renamed before the tree is saved or left; a text past the editor's
    // limit keeps it open.  Nothing without an open editor.
    void CommitLabelEdit();
    // After the warning, the selected subtree's person records, then its
    // nodes; when the records cannot be deleted the user is told and the
    // subtree stays.
    void DeleteSelectedNode();
    // Expands (true) or collapses the selected node (null: the first
    // top-level node) with its subtree and its following siblings' subtrees.
    void ForEachFrom(bool expand);
    // Orders the selected node's children stably, and notes the mode.
    void SortChildren(SortMode sortMode);
    // The mode of the last sort; by label before any.
    [[nodiscard]] SortMode LastSortMode() const { return m_nSortMode; }
    void ShowNodeMenu(const QPoint& screenPoint);
    // Whether a menu of the window offers the command now: a genealogy is
    // loaded, as for the control's keys, and a node is selected when the
    // command acts on one (NodeCommandNeedsNode).
    [[nodiscard]] bool CanRunCommand(int commandId) const;
    // Runs one of the control's own commands (NodeMenu.h); false for any
    // other id.
    bool OnCommand(int commandId);

    // The genealogy's copy buffer: a copy of the selected subtree; a cut
    // removes the nodes after the delete warning but keeps their records.
    void CopySubtree();
    void CutSubtree();
    // The buffer's subtree as `target`'s last child (null or the root: the
    // last top-level node), or directly before `anchor` among its siblings.
    void PasteUnder(TreeNode* target);
    void PasteAsSibling(TreeNode* anchor);

    // Where a point of the viewport lies.
    [[nodiscard]] HitTestInfo HitTest(const QPoint& point) const;
    // Drops the dragged subtree as the cursor shows, then ends the drag
    // and empties the copy buffer; nothing without a drag.
    void EndNodeDrag();
    // Nodes may be dragged with the mouse; off at first.
    void SetAllowMove(bool allow) { m_bAllowMove = allow; }
    [[nodiscard]] bool AllowMove() const { return m_bAllowMove; }
    [[nodiscard]] bool IsDragging() const { return m_drag.IsActive(); }
    // The node that carries the drop highlight of the drag; null before
    // the pointer has found one and after a drop.
    [[nodiscard]] TreeNode* DropTarget() const { return m_drag.DropTarget(); }
    // The drag cursor shown; none outside a drag.
    [[nodiscard]] std::optional<DragCursorId> DragCursor() const { return m_drag.Cursor(); }
    // What releasing the button now does, in words ("放开：作为林文达的子女");
    // empty outside a drag.
    [[nodiscard]] QString DropHint() const;

    // Counts, levels and the ancestor chain, each in a message box.
    void ShowTreeCount();
    void ShowDescendantCount();
    void ShowItemLevel();
    void ShowAncestorChain();
    // The nodes of `node`'s subtree, the node included; 0 for null.
    [[nodiscard]] static int CountDescendants(const TreeNode* node);
    // Appends the labels (code page, with their prefixes) of `node` (null =
    // the selected node; nothing without one) and of each ancestor up to the
    // top level, in that order.
    void CollectAncestorNames(QByteArrayList& names, const TreeNode* node = nullptr) const;
    // Every node whose bare label is `name` (code page, bytewise), in tree
    // order over all top-level nodes; kept until the next search.
    const std::vector<TreeNode*>& FindByName(const CodePageText& name);
    // The result of the last FindByName; empty before any.
    [[nodiscard]] const std::vector<TreeNode*>& FoundItems() const { return m_foundItems; }

    // Whether every node with children that ForEachFrom reaches is
    // expanded: F4 then collapses them, else it expands them.
    [[nodiscard]] bool IsAllExpandedFrom() const;

signals:
    // A rename of the selected node was accepted (WM_NODE_LABEL_CHANGED).
    void NodeLabelChanged();
    // F3 asks the main window for the find dialog; delivered queued, as a
    // posted command.
    void FindCommandPosted();
    // The drag's DropHint changed: empty when the drag ends.
    void DropHintChanged(const QString& hint);

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    bool event(QEvent* event) override;
    // Over an empty loaded genealogy, the keys that start it.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Marks `node` from `sexes` (PersonRecordStore::Sexes) and hides or
    // shows its row.
    void MarkDaughter(TreeNode* node, const PersonRecordStore::Sexes& sexes);
    void MarkInsertedDaughters(const QModelIndex& parent, int first, int last);
    void ApplyDaughterRow(const TreeNode* node);
    [[nodiscard]] bool IsGenealogyLoaded() const;
    // The keys of the control's own table while a genealogy is loaded.
    [[nodiscard]] bool IsOwnKey(const QKeyEvent* event) const;
    void RunOwnKey(const QKeyEvent* event);
    void RunCtrlLetter(int key, bool shift);
    void RunInsertKey(Qt::KeyboardModifiers modifiers);
    // Each node with children that ForEachFrom reaches, in tree order,
    // until `visit` returns false.
    void VisitBranchesFrom(const std::function<bool(const QModelIndex&)>& visit) const;

    // A new node labelled "???" under `parent` (null: the top level) with a
    // fresh person id, shown, selected and in the label editor.
    void AddNewNode(TreeNode* parent);
    void OpenLabelEditor(TreeNode* node);
    // A slow second click on the selected node renames it, as in a file
    // manager (FamilyTreeCtrlRenameClick.cpp): not the click that brought
    // the focus, not one within the double-click time of the click before,
    // and only once the double-click time has passed with no other click
    // or key.
    void NoteLeftPress(const QMouseEvent* event);
    void NoteLeftRelease(const QMouseEvent* event);
    void CancelRenameClick();
    void RenameClickedNode();
    // The label editor closed with `text` on `node`; `insertContinues`:
    // it was closed by Insert, and a sibling follows.
    void EndLabelEdit(TreeNode* node, const CodePageText& text, bool insertContinues);
    // Moves the selection off `node`'s subtree, to a sibling or the parent,
    // so the panel is done with the persons there before they go.
    void SelectOutside(TreeNode* node);
    // After the delete warning, the selected subtree's nodes, and with
    // `withRecords` first its persons' records.
    void RemoveSelectedSubtree(bool withRecords);
    // Shows a pasted or dropped branch, expanded under `expanded`.
    void ShowPlaced(TreeNode* placed, TreeNode* expanded);

    void BeginNodeDrag(TreeNode* source);
    void DragMoveTo(const QPoint& point);
    // Chooses and shows the drag cursor for the pointer at `point` (none:
    // before it has moved) and returns the node to highlight, or null.
    TreeNode* UpdateDragFeedback(std::optional<QPoint> point);
    void HandleDragKey(const QKeyEvent* event);
    void CancelNodeDrag();
    void ShowDragCursor(DragCursorId cursor);
    void HideDragCursor();
    void StartScrollTimer(QBasicTimer& timer);
    void StopScrollTimers();
    void DropDraggedSource();
    // What a drop now would do, by the cursor shown and the drop target.
    [[nodiscard]] NodeDrag::DropPlan PlannedDrop() const;
    // The drop's place drawn over the rows: a line above the target for a
    // sibling, a frame round it for a child.
    void PaintDropMark(QPainter& painter) const;
    void ShowDropHint();

    // The column's width follows the labels of the rows in sight
    // (FamilyTreeCtrlWidth.cpp): measured once the event loop runs again
    // after a change, so many changes cost one measurement.
    void SetUpLabelWidth();
    void ScheduleLabelWidth();
    void FitColumnToLabels();

    void Tell(const QString& text);

    Genealogy& m_genealogy;
    Prompt& m_prompt;
    FamilyTreeModel* m_model;
    std::vector<TreeNode*> m_foundItems; // the result of the last FindByName
    bool m_bAllowMove = false;           // nodes may be dragged with the mouse
    bool m_bDaughtersShown = true;
    // Nodes marked by the last MarkLineage; some may have gone since.
    int m_nLineageMarked = 0;
    bool m_bTreeFilling = false; // between TreeFilling and TreeFilled: mark once at the end
    SortMode m_nSortMode = SortMode::ByLabel; // of the last sort
    int m_nLabelLimit = 0;
    std::unique_ptr<PersonImageList> m_pImageList;
    NodeLabelDelegate* m_pLabelDelegate;

    NodeDrag m_drag;
    DragCursors m_dragCursors;
    QBasicTimer m_scrollUpTimer;   // TIMER_SCROLL_UP
    QBasicTimer m_scrollDownTimer; // TIMER_SCROLL_DOWN
    bool m_bCursorOverridden = false;
    QTimer m_labelWidthTimer; // a measurement of the labels in sight is due

    bool m_bFocusCameByClick = false;        // until the press that brought it
    std::optional<quint64> m_lastLeftPress;  // the time of the last left press
    QPersistentModelIndex m_renameOnRelease; // the press was a rename click here
    QPersistentModelIndex m_renameDue;       // renamed when the timer ends
    QTimer m_renameTimer;
};
