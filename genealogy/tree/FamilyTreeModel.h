#pragma once

#include "TreeNode.h"
#include "TreeNodePool.h"

#include <QAbstractItemModel>
#include <QVariant>

class TreeEdit;
class TreeItemList;

// The insert-after position that appends a node after all its siblings.
inline constexpr TreeNode* TVI_LAST = nullptr;

// The family tree as an item model over nodes of its own: one column, an
// invisible root node above the top-level nodes.  Nodes are handed out as
// TreeNode pointers; they stay valid until their subtree is deleted.
// Wherever a parent is asked for, null means the root (the top level).
// Every walk is iterative, so a chain of kMaxTreeNodes generations is safe.
// The model knows nothing of documents: callers mark them modified.
class FamilyTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // The modes of CollectItems and InsertItems.
    enum Mode {
        WithSiblings = 1, // the start node and every following sibling, each with its subtree
        SubtreeOnly = 2,  // one node with its subtree
    };

    explicit FamilyTreeModel(QObject* parent = nullptr);
    ~FamilyTreeModel() override;

    // The invisible root above the top-level nodes (TVI_ROOT).
    TreeNode* Root() { return &m_root; }
    const TreeNode* Root() const { return &m_root; }

    // The number of nodes below the root.
    int NodeCount() const { return m_nodeCount; }
    // The first child of `node` (null = the root), or null.
    TreeNode* FirstChild(const TreeNode* node) const;

    TreeNode* NodeFromIndex(const QModelIndex& index) const;
    // An invalid index for the root and for null.
    QModelIndex IndexFromNode(const TreeNode* node) const;

    // Generation of `node`: 1 at the top level, 0 for the root and for null.
    static int GetLevel(const TreeNode* node);
    // True when `ancestor` lies on the path from `node` up to the root,
    // `node` itself included.
    static bool IsWithin(const TreeNode* node, const TreeNode* ancestor);

    // Rewrites the label as "[N世]" with the node's generation, followed by
    // the label's bare name.
    void RelabelNode(TreeNode* node);
    // Relabels every descendant of `start` (null = the root); the start keeps
    // its own label.  Announced as one dataChanged over the start's children,
    // whose descendants changed as well.
    void RelabelBelow(TreeNode* start);

    // Adds a node labelled `label` (code page) with person id 0 under
    // `parent`, after the sibling `after` or last.  Null when `after` is not
    // a child of `parent`.
    TreeNode* InsertNode(const QByteArray& label, TreeNode* parent, TreeNode* after = TVI_LAST);
    // Removes `node` with its subtree; false for null, the root and nodes of
    // another model.
    bool DeleteNode(TreeNode* node);
    // Removes every node.
    void DeleteAll();

    // Flattens `start` (with its following siblings in WithSiblings mode)
    // into `list`, which must come fresh from Allocate: bare names, person
    // ids, state 0x08 for a drop-highlighted node, `item` bound to the node.
    // No start gives an empty list; the root collects the whole tree.
    // False when the list has too few entries or a text cannot be copied.
    bool CollectItems(TreeItemList& list, TreeNode* start, Mode mode);
    // Builds nodes from `list` as the last children of `parent` (null = the
    // root), consuming entries by their child counts, binding each entry's
    // `item`, with bare names and the entries' person ids.  In SubtreeOnly
    // mode it stops with success once the entries are used up.  On success
    // `count` becomes the number of entries used.  False when the child
    // counts claim more entries than the list holds: the nodes built so far
    // stay and `count` is unchanged.
    bool InsertItems(TreeItemList& list, TreeNode* parent, Mode mode);

    // Builds the subtrees of `list` (all its top-level entries) as
    // `parent`'s children from `row` on, as InsertItems builds them.  False
    // when the row does not exist or the list is inconsistent; nothing is
    // built then.
    bool InsertSubtrees(TreeItemList& list, TreeNode* parent, int row);
    // Removes `count` children of `parent` from `row` on, with their
    // subtrees, as one change; false (nothing removed) when they do not exist.
    bool RemoveChildren(TreeNode* parent, int row, int count);
    // Flattens `count` children of `parent` from `row` on into a fresh
    // list, as CollectItems does but with each label as it is shown, its
    // generation prefix kept, so that the nodes built from the list show
    // the same labels; false when they do not exist.
    bool CollectChildren(TreeItemList& list, const TreeNode* parent, int row, int count) const;

    // While set, every change of the nodes (inserts, removals, labels and
    // orders; not the relabelling, which follows from the structure) is
    // noted in `edit`, so it can be undone; null stops the noting.
    void SetEditRecorder(TreeEdit* edit) { m_recorder = edit; }
    [[nodiscard]] TreeEdit* EditRecorder() const { return m_recorder; }

    // The label of `node` becomes `label` (code page) as it stands.
    void SetNodeLabel(TreeNode* node, const QByteArray& label);
    // Puts `parent`'s children (null = the top level) in the order of
    // `order`, which must hold exactly those children; false otherwise.
    bool ReorderChildren(TreeNode* parent, const std::vector<TreeNode*>& order);
    // The one node carrying the drop highlight (null: none); a deleted node
    // loses it.
    void SetDropHighlight(TreeNode* node);
    TreeNode* DropHighlight() const { return m_dropHighlight; }

    // What DecorationRole gives for every node (an icon, kept as a value so
    // this model needs no GUI module).
    void SetDecoration(const QVariant& decoration);
    // What DecorationRole gives instead for a node marked as a daughter;
    // none gives daughters the decoration of every node.
    void SetDaughterDecoration(const QVariant& decoration);
    // Marks `node` as carrying a daughter or not, announcing the change.
    void MarkDaughter(TreeNode* node, bool daughter);
    // Marks `node` with `lineage` (NodeLineage bits), announcing the change:
    // DisplayRole shows each after the label, "〔出嗣〕", never as part of it.
    void MarkLineage(TreeNode* node, quint8 lineage);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    // DisplayRole: the label decoded from the code page, then the marks of
    // its lineage.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Labels are editable, through the control's own editor.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TreeNode* NodeOrRoot(TreeNode* node) { return node ? node : &m_root; }
    const TreeNode* ParentNodeOf(const QModelIndex& parent) const;
    void AnnounceDecorations();
    void AttachChildren(TreeNode* parent, const std::vector<TreeNode*>& batch, int builtCount,
                        size_t row);
    void RenumberFrom(TreeNode* parent, size_t first);
    bool Owns(const TreeNode* node) const;
    void ReleaseNodes(const std::vector<TreeNode*>& nodes);

    TreeNodePool m_pool;
    TreeNode m_root;
    int m_nodeCount = 0;
    QVariant m_decoration;
    QVariant m_daughterDecoration;
    TreeNode* m_dropHighlight = nullptr;
    TreeEdit* m_recorder = nullptr;
};
