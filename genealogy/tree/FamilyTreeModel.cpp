/*
 * Holds a tree of pooled nodes and shows it to Qt views as a one-column model whose indexes carry
 * node pointers. Structural edits check that the parent belongs to this model, change its child
 * vector between the matching begin and end signals, renumber the siblings and adjust the node
 * count. Subtrees travel in and out as flat pre-order lists in which child counts give the shape.
 * A recorder, when set, is told of removals before they happen and of inserts once they are done.
 * Indexes are built from a node's stored row, so that row must match its place among its siblings
 * whenever a view may ask.
 */
#include "FamilyTreeModel.h"

#include "CodePage.h"
#include "GenerationLabel.h"
#include "TreeEdit.h"
#include "TreeItemList.h"
#include "TreeWalk.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Every node below `top`, `top` itself not included.
std::vector<TreeNode*> NodesBelow(const TreeNode* top) {
    // The vector is its own work queue: children are appended while it is being read, level by
    // level. It is walked by position because the appending may move the elements and would
    // invalidate iterators.
    std::vector<TreeNode*> nodes(top->children.begin(), top->children.end());
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes.insert(nodes.end(), nodes[i]->children.begin(), nodes[i]->children.end());
    return nodes;
}

void AppendChild(TreeNode* parent, TreeNode* child) {
    child->parent = parent;
    // The row is the size before the push, which is the place the child is about to take.
    child->row = static_cast<int>(parent->children.size());
    parent->children.push_back(child);
}

// Appends the subtrees of `tops` to `list` in pre-order.  False when the
// list has no room left.
bool AppendInPreOrder(TreeItemList& list, const std::vector<TreeNode*>& tops,
                      bool bareNames = true) {
    for (TreeNode* top : tops) {
        for (TreeNode* node = top; node; node = NextInPreOrder(node, top)) {
            // Entry 0 describes the top level and holds no node, so a list of four entries has
            // room for three nodes. On false, the entries written so far and their count stay in
            // the list.
            if (list.count >= kMaxTreeNodes || list.count + 1u >= list.entries.size())
                return false;
            TreeItemEntry& entry = list.entries[++list.count];
            entry.childCount = static_cast<quint16>(node->children.size());
            entry.item = node;
            entry.text = bareNames ? node->BareLabel() : node->Label();
            entry.state = node->dropHighlighted ? kDropHighlightedState : 0;
            entry.personId = node->personId;
        }
    }
    return true;
}

struct BuiltNodes {
    std::vector<TreeNode*> tops; // detached, in list order, their subtrees attached to them
    int used = 0;                // entries consumed, each one a node
    bool complete = true;        // false when the child counts claimed missing entries
};

// Builds the nodes that `list` describes, binding each entry's `item`.  The
// tops are not yet children of `parent`.
BuiltNodes BuildFromEntries(TreeItemList& list, TreeNode* parent, bool stopWhenUsedUp,
                            TreeNodePool& pool) {
    BuiltNodes built;
    if (list.entries.empty())
        return built;
    const int total = list.count;
    // Entry 0 is not a node, hence one less; a `count` beyond the real entries is cut to what can
    // be read.
    const int available = std::min(total, static_cast<int>(list.entries.size()) - 1);
    // Children still to be built for each open node, innermost last; the
    // first level has no node of its own.
    std::vector<std::pair<TreeNode*, int>> open{{nullptr, list.entries[0].childCount}};
    // With child counts 2 in entry 0 and then 1, 0, 0, the first node becomes a top, the second
    // its child, and the third the other top. A node is pushed with the children it still awaits
    // and popped when none are left, so depth costs heap space instead of recursion.
    while (!open.empty()) {
        TreeNode* owner = open.back().first;
        if (open.back().second == 0) {
            open.pop_back();
            continue;
        }
        // Only at the first level is running out of entries a proper end. A deeper node still
        // waiting for children falls through to the check below and marks the result incomplete.
        if (open.size() == 1 && stopWhenUsedUp && built.used == total)
            break;
        // Counted down before the new node is pushed, since the push puts another element at the
        // back and may move the whole stack.
        --open.back().second;
        if (built.used == available) {
            built.complete = false;
            break;
        }
        TreeItemEntry& entry = list.entries[static_cast<size_t>(++built.used)];
        TreeNode* node = pool.Acquire();
        node->name = entry.text;
        node->personId = entry.personId;
        // Holds for the tops; AppendChild replaces it for a nested node with the real owner.
        node->parent = parent;
        entry.item = node;
        if (owner)
            AppendChild(owner, node);
        else
            built.tops.push_back(node);
        open.emplace_back(node, entry.childCount);
    }
    return built;
}

// The marks shown after a label, in the order a 族谱 writes them.
QString LineageMarks(quint8 lineage) {
    QString marks;
    // The bits are tested independently, so a node with several of them shows several marks in
    // this order.
    if (lineage & kNodeGivenAsHeir)
        marks += QStringLiteral("〔出嗣〕");
    if (lineage & kNodeTakenAsHeir)
        marks += QStringLiteral("〔入继〕");
    if (lineage & kNodeMarriedIn)
        marks += QStringLiteral("〔入赘〕");
    return marks;
}

} // namespace

FamilyTreeModel::FamilyTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// The pool frees every node; a node's destruction never reaches its
// children, so a chain of any depth goes without recursion.
FamilyTreeModel::~FamilyTreeModel() = default;

TreeNode* FamilyTreeModel::FirstChild(const TreeNode* node) const {
    const TreeNode* owner = node ? node : &m_root;
    return owner->children.empty() ? nullptr : owner->children.front();
}

TreeNode* FamilyTreeModel::NodeFromIndex(const QModelIndex& index) const {
    // An index of another model carries a pointer to something else, so it must be refused before
    // the cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TreeNode*>(index.internalPointer());
}

QModelIndex FamilyTreeModel::IndexFromNode(const TreeNode* node) const {
    if (!node || node == &m_root)
        return {};
    // The row is taken from the node instead of being searched for among its siblings, which keeps
    // this cheap but relies on RenumberFrom after each change of order.
    return createIndex(node->row, 0, node);
}

int FamilyTreeModel::GetLevel(const TreeNode* node) {
    int level = 0;
    // The root has no parent and is not counted, so a top-level node gives 1 and its child 2.
    for (const TreeNode* n = node; n && n->parent; n = n->parent)
        ++level;
    return level;
}

bool FamilyTreeModel::IsWithin(const TreeNode* node, const TreeNode* ancestor) {
    for (const TreeNode* n = node; n; n = n->parent) {
        if (n == ancestor)
            return true;
    }
    return false;
}

void FamilyTreeModel::RelabelNode(TreeNode* node) {
    if (!node || node == &m_root)
        return;
    node->Relabel(GetLevel(node));
    const QModelIndex changed = IndexFromNode(node);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void FamilyTreeModel::RelabelBelow(TreeNode* start) {
    TreeNode* top = NodeOrRoot(start);
    if (top->children.empty())
        return;
    // The generation follows the walk instead of being counted up from
    // every node, which would cost the depth once per node: one more for
    // a child, one less for each generation the walk climbs.
    int level = GetLevel(top) + 1;
    // The walk starts from `top` itself, so the first node relabelled is its first child, which
    // matches the starting level.
    for (TreeNode* node = NextInPreOrder(top, top); node;) {
        node->Relabel(level);
        TreeNode* next = NextInPreOrder(node, top);
        if (next && next->parent == node) {
            ++level;
        } else if (next) {
            // A climb from a node at level 3 to its parent's next sibling takes one step, giving
            // level 2. For a direct sibling both parents are the same and the level stays.
            for (const TreeNode* up = node->parent; up != next->parent; up = up->parent)
                --level;
        }
        node = next;
    }
    const QModelIndex parentIndex = IndexFromNode(top);
    const int last = static_cast<int>(top->children.size()) - 1;
    emit dataChanged(index(0, 0, parentIndex), index(last, 0, parentIndex), {Qt::DisplayRole});
}

TreeNode* FamilyTreeModel::InsertNode(const QByteArray& label, TreeNode* parent, TreeNode* after) {
    TreeNode* owner = NodeOrRoot(parent);
    // `after` has to be a child of this very owner, because its row is used below as a position in
    // the owner's children.
    if (!Owns(owner) || (after && after->parent != owner))
        return nullptr;
    const size_t row = after ? static_cast<size_t>(after->row) + 1 : owner->children.size();
    TreeNode* node = m_pool.Acquire();
    node->name = label;
    node->parent = owner;
    beginInsertRows(IndexFromNode(owner), static_cast<int>(row), static_cast<int>(row));
    owner->children.insert(owner->children.begin() + static_cast<std::ptrdiff_t>(row), node);
    // The rows must be right before endInsertRows, as views answer that signal by asking for
    // indexes and parents.
    RenumberFrom(owner, row);
    ++m_nodeCount;
    endInsertRows();
    // Noted only now, when the node is in place and the row names it.
    if (m_recorder)
        m_recorder->NoteInserted(owner, static_cast<int>(row), 1);
    return node;
}

bool FamilyTreeModel::DeleteNode(TreeNode* node) {
    if (!node || node == &m_root || !Owns(node))
        return false;
    // The node is owned and is not the root, so it has a parent and a valid row.
    return RemoveChildren(node->parent, node->row, 1);
}

bool FamilyTreeModel::RemoveChildren(TreeNode* parent, int row, int count) {
    TreeNode* owner = NodeOrRoot(parent);
    const auto first = static_cast<size_t>(row);
    // The signs are tested before the sum is used: a negative `row` has already turned into a huge
    // number in `first`.
    if (!Owns(owner) || row < 0 || count < 1 ||
        first + static_cast<size_t>(count) > owner->children.size())
        return false;
    // The subtrees are flattened while they still hang in the tree; after the erase below there
    // would be no children left to collect.
    if (m_recorder) {
        TreeItemList removed;
        if (CollectChildren(removed, owner, row, count))
            m_recorder->NoteRemoved(owner, row, std::move(removed));
    }
    const auto begin = owner->children.begin() + row;
    const auto end = begin + count;
    // Gathered before the erase, which invalidates `begin` and `end`. The list holds the tops as
    // well as everything below them, so its size is also what the node count loses.
    std::vector<TreeNode*> doomed;
    for (auto top = begin; top != end; ++top) {
        doomed.push_back(*top);
        const std::vector<TreeNode*> below = NodesBelow(*top);
        doomed.insert(doomed.end(), below.begin(), below.end());
    }
    beginRemoveRows(IndexFromNode(owner), row, row + count - 1);
    owner->children.erase(begin, end);
    RenumberFrom(owner, first);
    m_nodeCount -= static_cast<int>(doomed.size());
    endRemoveRows();
    // Released only after endRemoveRows, because until then views and persistent indexes may still
    // refer to these nodes.
    ReleaseNodes(doomed);
    return true;
}

void FamilyTreeModel::DeleteAll() {
    if (m_root.children.empty())
        return;
    if (m_recorder) {
        TreeItemList removed;
        if (CollectChildren(removed, &m_root, 0, static_cast<int>(m_root.children.size())))
            m_recorder->NoteRemoved(&m_root, 0, std::move(removed));
    }
    // The nodes are listed before the children are cleared, since afterwards nothing leads to
    // them, and are released once the reset has made views drop their indexes.
    const std::vector<TreeNode*> doomed = NodesBelow(&m_root);
    beginResetModel();
    m_root.children.clear();
    m_nodeCount = 0;
    endResetModel();
    ReleaseNodes(doomed);
}

bool FamilyTreeModel::CollectItems(TreeItemList& list, TreeNode* start, Mode mode) {
    if (list.entries.empty())
        return false;
    list.count = 0;
    TreeItemEntry& sentinel = list.entries[0];
    sentinel.item = nullptr;
    sentinel.childCount = 0;
    // The root has no entry of its own: its first child with all following siblings is the whole
    // tree. An empty tree leaves `start` null, which is a success with an empty list.
    if (start == &m_root) {
        start = FirstChild(start);
        mode = WithSiblings;
    }
    if (!start)
        return true;
    if (!Owns(start))
        return false;
    const std::vector<TreeNode*>& siblings = start->parent->children;
    const auto first = siblings.begin() + start->row;
    // The tops run from the start node to the end of its siblings, or cover that one node; earlier
    // siblings are not collected in either mode.
    std::vector<TreeNode*> tops(first, mode == WithSiblings ? siblings.end() : first + 1);
    sentinel.childCount = static_cast<quint16>(tops.size());
    // Running out of memory while copying is reported as false instead of leaving this method as
    // an exception.
    try {
        return AppendInPreOrder(list, tops);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool FamilyTreeModel::InsertItems(TreeItemList& list, TreeNode* parent, Mode mode) {
    TreeNode* owner = NodeOrRoot(parent);
    if (!Owns(owner))
        return false;
    BuiltNodes built = BuildFromEntries(list, owner, mode == SubtreeOnly, m_pool);
    // Read before the attaching, when the size is still the row that the first new node will get.
    const int first = static_cast<int>(owner->children.size());
    // Attached even when the list turned out incomplete, so the nodes already built belong to the
    // tree and are noted for undoing; only then is the failure reported.
    AttachChildren(owner, built.tops, built.used, owner->children.size());
    if (m_recorder && !built.tops.empty())
        m_recorder->NoteInserted(owner, first, static_cast<int>(built.tops.size()));
    if (!built.complete)
        return false;
    list.count = static_cast<quint16>(built.used);
    return true;
}

bool FamilyTreeModel::InsertSubtrees(TreeItemList& list, TreeNode* parent, int row) {
    TreeNode* owner = NodeOrRoot(parent);
    if (!Owns(owner) || row < 0 || static_cast<size_t>(row) > owner->children.size() ||
        !list.IsConsistent())
        return false;
    // The consistency check above comes before any node is taken from the pool, which is why the
    // build's `complete` flag is not looked at here.
    BuiltNodes built = BuildFromEntries(list, owner, false, m_pool);
    AttachChildren(owner, built.tops, built.used, static_cast<size_t>(row));
    if (m_recorder && !built.tops.empty())
        m_recorder->NoteInserted(owner, row, static_cast<int>(built.tops.size()));
    return true;
}

bool FamilyTreeModel::CollectChildren(TreeItemList& list, const TreeNode* parent, int row,
                                      int count) const {
    const TreeNode* owner = parent ? parent : &m_root;
    // Each is checked on its own: row + count could pass INT_MAX before the
    // widening.
    if (row < 0 || count < 0 || static_cast<size_t>(row) > owner->children.size() ||
        static_cast<size_t>(count) > owner->children.size() - static_cast<size_t>(row))
        return false;
    const auto first = owner->children.begin() + row;
    const std::vector<TreeNode*> tops(first, first + count);
    // The tops and all their descendants are counted first, so that the list can be allocated to
    // fit before it is filled.
    int nodes = count;
    for (const TreeNode* top : tops)
        nodes += static_cast<int>(NodesBelow(top).size());
    if (!list.Allocate(nodes))
        return false;
    list.entries[0].childCount = static_cast<quint16>(count);
    try {
        // The false asks for full labels instead of bare names, so that rebuilt nodes show what
        // the removed ones showed.
        return AppendInPreOrder(list, tops, false);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void FamilyTreeModel::SetNodeLabel(TreeNode* node, const QByteArray& label) {
    if (!node || node == &m_root)
        return;
    // Read before the label changes, because the recorder needs the old text to restore it.
    const QByteArray previous = node->Label();
    node->SetLabel(label);
    if (m_recorder)
        m_recorder->NoteRelabelled(node, previous);
    const QModelIndex changed = IndexFromNode(node);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

bool FamilyTreeModel::ReorderChildren(TreeNode* parent, const std::vector<TreeNode*>& order) {
    TreeNode* owner = NodeOrRoot(parent);
    std::vector<TreeNode*> sortedOld = owner->children;
    std::vector<TreeNode*> sortedNew = order;
    // Sorted copies are equal only if both hold the same pointers equally often, so a missing,
    // foreign or repeated child is refused before anything is changed.
    std::sort(sortedOld.begin(), sortedOld.end());
    std::sort(sortedNew.begin(), sortedNew.end());
    if (!Owns(owner) || sortedOld != sortedNew)
        return false;
    const QPersistentModelIndex parentIndex = IndexFromNode(owner);
    if (m_recorder) {
        // Each entry is the old row of the child now at that place: turning A, B, C into C, A, B
        // gives 2, 0, 1. It has to be read before RenumberFrom overwrites the rows.
        std::vector<int> previousRows;
        previousRows.reserve(order.size());
        for (const TreeNode* child : order)
            previousRows.push_back(child->row);
        m_recorder->NoteReordered(owner, std::move(previousRows));
    }
    // Sent before the children move, so that views can store their state as persistent indexes;
    // the list of those is therefore fetched only afterwards.
    emit layoutAboutToBeChanged({parentIndex}, QAbstractItemModel::VerticalSortHint);
    owner->children = order;
    RenumberFrom(owner, 0);
    // Open editors and the selection follow their nodes to the new rows.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent) {
        const TreeNode* node = NodeFromIndex(index);
        // The old index still leads to its node through the pointer, while the node already knows
        // its new row. Only direct children of the owner need this; deeper nodes keep both row and
        // parent.
        if (node && node->parent == owner)
            changePersistentIndex(index, createIndex(node->row, 0, node));
    }
    emit layoutChanged({parentIndex}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void FamilyTreeModel::SetDropHighlight(TreeNode* node) {
    if (node == m_dropHighlight)
        return;
    // Both the node losing the highlight and the one gaining it are repainted. With a null `node`
    // the old one is just cleared, and with no old one the first turn is skipped.
    for (TreeNode* changed : {m_dropHighlight, node}) {
        if (!changed)
            continue;
        changed->dropHighlighted = changed == node;
        const QModelIndex index = IndexFromNode(changed);
        emit dataChanged(index, index);
    }
    m_dropHighlight = node;
}

void FamilyTreeModel::SetDecoration(const QVariant& decoration) {
    m_decoration = decoration;
    AnnounceDecorations();
}

void FamilyTreeModel::SetDaughterDecoration(const QVariant& decoration) {
    m_daughterDecoration = decoration;
    AnnounceDecorations();
}

void FamilyTreeModel::AnnounceDecorations() {
    // An empty tree has no valid index to announce, hence the check.
    if (!m_root.children.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void FamilyTreeModel::MarkDaughter(TreeNode* node, bool daughter) {
    // A mark that is already as wanted sends no signal, so marking the same nodes repeatedly
    // causes no repainting.
    if (!node || node == &m_root || node->daughter == daughter)
        return;
    node->daughter = daughter;
    const QModelIndex changed = IndexFromNode(node);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
}

void FamilyTreeModel::MarkLineage(TreeNode* node, quint8 lineage) {
    if (!node || node == &m_root || node->lineage == lineage)
        return;
    node->lineage = lineage;
    const QModelIndex changed = IndexFromNode(node);
    // The display text is announced, not a role of its own, because data() appends the marks to
    // the label.
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

QModelIndex FamilyTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const TreeNode* owner = ParentNodeOf(parent);
    if (!owner || column != 0 || row < 0 || row >= static_cast<int>(owner->children.size()))
        return {};
    return createIndex(row, 0, owner->children[static_cast<size_t>(row)]);
}

QModelIndex FamilyTreeModel::parent(const QModelIndex& child) const {
    const TreeNode* node = NodeFromIndex(child);
    if (!node)
        return {};
    // For a top-level node the parent is the root, which gives an invalid index, Qt's way of
    // saying there is no parent.
    return IndexFromNode(node->parent);
}

int FamilyTreeModel::rowCount(const QModelIndex& parent) const {
    const TreeNode* owner = ParentNodeOf(parent);
    return owner ? static_cast<int>(owner->children.size()) : 0;
}

int FamilyTreeModel::columnCount(const QModelIndex& parent) const {
    return ParentNodeOf(parent) ? 1 : 0;
}

bool FamilyTreeModel::hasChildren(const QModelIndex& parent) const {
    const TreeNode* owner = ParentNodeOf(parent);
    return owner && !owner->children.empty();
}

QVariant FamilyTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = NodeFromIndex(index);
    if (!node)
        return {};
    // The marks are added after decoding and only in the returned text; the stored label does not
    // contain them, so relabelling and collecting do not pick them up.
    if (role == Qt::DisplayRole)
        return node->lineage ? codepage::Decode(node->Label()) + LineageMarks(node->lineage)
                             : codepage::Decode(node->Label());
    if (role == Qt::DecorationRole)
        return node->daughter && m_daughterDecoration.isValid() ? m_daughterDecoration
                                                                : m_decoration;
    return {};
}

Qt::ItemFlags FamilyTreeModel::flags(const QModelIndex& index) const {
    if (!NodeFromIndex(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

const TreeNode* FamilyTreeModel::ParentNodeOf(const QModelIndex& parent) const {
    // An invalid index stands for the top level, whereas one from another model or column gives
    // null, which the callers turn into no rows, no columns and no children.
    if (!parent.isValid())
        return &m_root;
    if (parent.model() != this || parent.column() != 0)
        return nullptr;
    return static_cast<const TreeNode*>(parent.internalPointer());
}

void FamilyTreeModel::AttachChildren(TreeNode* parent, const std::vector<TreeNode*>& batch,
                                     int builtCount, size_t row) {
    // An empty batch must not reach beginInsertRows, whose last row would then lie before the
    // first.
    if (batch.empty())
        return;
    const int first = static_cast<int>(row);
    beginInsertRows(IndexFromNode(parent), first, first + static_cast<int>(batch.size()) - 1);
    for (TreeNode* top : batch)
        top->parent = parent;
    parent->children.insert(parent->children.begin() + first, batch.begin(), batch.end());
    RenumberFrom(parent, row);
    // `batch` holds only the tops, but the count covers their descendants too: two tops with three
    // nodes below them insert two rows and add five nodes.
    m_nodeCount += builtCount;
    endInsertRows();
}

void FamilyTreeModel::RenumberFrom(TreeNode* parent, size_t first) {
    // Rows before `first` are taken to be right already, so callers pass the lowest position they
    // changed.
    for (size_t i = first; i < parent->children.size(); ++i)
        parent->children[i]->row = static_cast<int>(i);
}

void FamilyTreeModel::ReleaseNodes(const std::vector<TreeNode*>& nodes) {
    for (TreeNode* node : nodes) {
        // The highlight is dropped before the node returns to the pool, so that it does not point
        // at a node that is gone or handed out again for another person.
        if (node == m_dropHighlight)
            m_dropHighlight = nullptr;
        m_pool.Release(node);
    }
}

bool FamilyTreeModel::Owns(const TreeNode* node) const {
    // Climbs to the top, so the cost grows with the node's depth. A node of another model ends at
    // that model's root, and null reaches none; both give false.
    return IsWithin(node, &m_root);
}
