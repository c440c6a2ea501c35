/*
 * Keeps a log of tree changes and replays it backward or forward. Each note appends a step that
 * names its place by rows, and Undo and Redo walk the steps in opposite directions, passing each
 * to Apply. Inserting and removing mirror each other, so both are served by PutBack and TakeAway,
 * and the step holds the subtrees while they are out of the model. A step's path fits only the
 * tree as it stood when that step was noted, so the replay order matters.
 */
#include "TreeEdit.h"

#include "FamilyTreeModel.h"
#include "TreeNode.h"

#include <algorithm>

namespace {

// Detaches the model's recorder while an edit replays itself, so the replay
// is not noted as a change of its own.
class RecorderPause {
public:
    explicit RecorderPause(FamilyTreeModel& model) : m_model(model), m_saved(model.EditRecorder()) {
        m_model.SetEditRecorder(nullptr);
    }
    // Restores the recorder on every way out of the replay, early returns and exceptions included.
    ~RecorderPause() { m_model.SetEditRecorder(m_saved); }
    RecorderPause(const RecorderPause&) = delete;
    RecorderPause& operator=(const RecorderPause&) = delete;

private:
    FamilyTreeModel& m_model;
    TreeEdit* m_saved;
};

// Callers of Undo and Redo get null for the top level, so the invisible root never leaves as a
// node.
TreeNode* ShownOrTopLevel(FamilyTreeModel& model, TreeNode* node) {
    return node == model.Root() ? nullptr : node;
}

} // namespace

void TreeEdit::NoteInserted(const TreeNode* parent, int row, int count) {
    Step step{StepKind::Inserted, PathOf(parent), row, count, {}, {}, {}, {}};
    m_steps.push_back(std::move(step));
}

void TreeEdit::NoteRemoved(const TreeNode* parent, int row, TreeItemList&& subtrees) {
    // The sentinel's child count is the number of sibling subtrees taken. It is read here, before
    // the move below empties the list.
    Step step{
        StepKind::Removed, PathOf(parent), row, subtrees.entries[0].childCount, {}, {}, {}, {}};
    step.subtrees = std::move(subtrees);
    m_steps.push_back(std::move(step));
}

void TreeEdit::NoteRelabelled(const TreeNode* node, const QByteArray& previousLabel) {
    Step step{StepKind::Relabelled, PathOf(node), 0, 0, {}, previousLabel, node->Label(), {}};
    m_steps.push_back(std::move(step));
}

void TreeEdit::NoteReordered(const TreeNode* parent, std::vector<int>&& previousRows) {
    Step step{StepKind::Reordered, PathOf(parent), 0, 0, {}, {}, {}, std::move(previousRows)};
    m_steps.push_back(std::move(step));
}

TreeNode* TreeEdit::Undo(FamilyTreeModel& model) {
    const RecorderPause pause(model);
    TreeNode* seen = nullptr;
    // Newest first: if a node was inserted at row 0 and then row 3 relabelled, undoing the
    // insertion first would make row 3 mean the next sibling. The node of the last step applied,
    // here the oldest, is the one returned.
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
        seen = Apply(model, *step, false);
    return seen;
}

TreeNode* TreeEdit::Redo(FamilyTreeModel& model) {
    const RecorderPause pause(model);
    TreeNode* seen = nullptr;
    for (Step& step : m_steps)
        seen = Apply(model, step, true);
    return seen;
}

TreeNode* TreeEdit::Apply(FamilyTreeModel& model, Step& step, bool forward) {
    TreeNode* node = NodeAt(model, step.path);
    if (!node)
        return nullptr; // the history was replayed out of order; nothing to act on
    switch (step.kind) {
    case StepKind::Inserted:
        return forward ? PutBack(model, node, step) : TakeAway(model, node, step);
    case StepKind::Removed:
        return forward ? TakeAway(model, node, step) : PutBack(model, node, step);
    case StepKind::Relabelled:
        model.SetNodeLabel(node, forward ? step.labelAfter : step.labelBefore);
        return node;
    case StepKind::Reordered:
        Reorder(model, node, step.previousRows, forward);
        return ShownOrTopLevel(model, node);
    }
    return nullptr;
}

TreeNode* TreeEdit::PutBack(FamilyTreeModel& model, TreeNode* parent, Step& step) {
    if (!model.InsertSubtrees(step.subtrees, parent, step.row))
        return nullptr;
    return parent->children[static_cast<size_t>(step.row)];
}

TreeNode* TreeEdit::TakeAway(FamilyTreeModel& model, TreeNode* parent, Step& step) {
    // What goes is kept as it is now, to be put back by the opposite move.
    TreeItemList taken;
    if (model.CollectChildren(taken, parent, step.row, step.count))
        step.subtrees = std::move(taken);
    model.RemoveChildren(parent, step.row, step.count);
    return ShownOrTopLevel(model, parent);
}

void TreeEdit::Reorder(FamilyTreeModel& model, TreeNode* parent, const std::vector<int>& rows,
                       bool forward) {
    const std::vector<TreeNode*> current = parent->children;
    if (current.size() != rows.size())
        return;
    // With rows {2, 0, 1}, children A B C had become C A B. Undo puts C in slot 2, A in 0 and B in
    // 1; redo fetches slots 2, 0 and 1 of A B C.
    std::vector<TreeNode*> order(current.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto previous = static_cast<size_t>(rows[i]);
        if (forward)
            order[i] = current[previous];
        else
            order[previous] = current[i];
    }
    model.ReorderChildren(ShownOrTopLevel(model, parent), order);
}

TreeEdit::NodePath TreeEdit::PathOf(const TreeNode* node) {
    NodePath path;
    // Stops at the root, which has no parent and adds no row. The second child of the third
    // top-level node yields 1, 2, reversed to {2, 1}.
    for (const TreeNode* n = node; n && n->parent; n = n->parent)
        path.push_back(n->row);
    std::reverse(path.begin(), path.end());
    return path;
}

TreeNode* TreeEdit::NodeAt(FamilyTreeModel& model, const NodePath& path) {
    TreeNode* node = model.Root();
    for (int row : path) {
        if (row < 0 || static_cast<size_t>(row) >= node->children.size())
            return nullptr;
        node = node->children[static_cast<size_t>(row)];
    }
    return node;
}
