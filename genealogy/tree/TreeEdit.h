#pragma once

#include "TreeItemList.h"

#include <QByteArray>

#include <vector>

class FamilyTreeModel;
struct TreeNode;

// One change of a FamilyTreeModel's nodes, as the model noted it step by
// step while this edit was its recorder (FamilyTreeModel::SetEditRecorder),
// so that it can be undone and done again.  The steps find their nodes by
// rows from the root, not by pointer: a node removed and put back is a new
// node, at the same place.  Undo and Redo must be called on the model in
// the state the edit left it in, or found it in: the undo history keeps
// that order.  Labels are code-page text.
class TreeEdit {
public:
    // Rows from the top level down; empty for the root.
    using NodePath = std::vector<int>;

    // What the model notes.  `parent` is never null (the root for the top
    // level).  NoteRemoved comes before the subtrees go, the others after.
    void NoteInserted(const TreeNode* parent, int row, int count);
    void NoteRemoved(const TreeNode* parent, int row, TreeItemList&& subtrees);
    void NoteRelabelled(const TreeNode* node, const QByteArray& previousLabel);
    // `previousRows[i]`: the row the child now at row i had before.
    void NoteReordered(const TreeNode* parent, std::vector<int>&& previousRows);

    [[nodiscard]] bool IsEmpty() const { return m_steps.empty(); }

    // Takes the model back to before the edit, or forward to after it,
    // labels included as they were shown.  Returns the node the change is
    // seen at (the first node put back or relabelled, else the parent of
    // what went), null for the top level.  Nothing is noted meanwhile.
    TreeNode* Undo(FamilyTreeModel& model);
    TreeNode* Redo(FamilyTreeModel& model);

    [[nodiscard]] static NodePath PathOf(const TreeNode* node);
    // The node at `path`, the root for an empty one; null when there is none.
    [[nodiscard]] static TreeNode* NodeAt(FamilyTreeModel& model, const NodePath& path);

private:
    enum class StepKind { Inserted, Removed, Relabelled, Reordered };
    struct Step {
        StepKind kind;
        NodePath path; // the parent, or for a label the node itself
        int row = 0;
        int count = 0;
        TreeItemList subtrees; // Removed: what went; Inserted: filled by its first undo
        QByteArray labelBefore;
        QByteArray labelAfter;
        std::vector<int> previousRows;
    };

    TreeNode* Apply(FamilyTreeModel& model, Step& step, bool forward);
    static TreeNode* PutBack(FamilyTreeModel& model, TreeNode* parent, Step& step);
    static TreeNode* TakeAway(FamilyTreeModel& model, TreeNode* parent, Step& step);
    static void Reorder(FamilyTreeModel& model, TreeNode* parent, const std::vector<int>& rows,
                        bool forward);

    std::vector<Step> m_steps;
};
