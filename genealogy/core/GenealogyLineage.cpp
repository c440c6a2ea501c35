// A lineage names nodes by key, a node's place among its person's nodes in
// pre-order: the changes of the tree write the keys anew so that they go on
// naming the same nodes.

#include "Genealogy.h"

#include "NodeKey.h"
#include "TreeWalk.h"

#include <algorithm>

// Keeps lineage marks on their nodes while the tree changes around them. NodesNamedByLineage runs
// before a change and turns the stored keys into node pointers; FollowLineageNodes runs after it,
// numbers the nodes again and saves the keys that differ. For a cut, CarryLineageOf notes the
// marks leaving with the branch, and TakeCarriedLineage hands them to the nodes a paste brings
// back.
Genealogy::NamedNodes Genealogy::NodesNamedByLineage() {
    NamedNodes named;
    named.lineages = Lineages();
    if (named.lineages.empty())
        return named;
    std::unordered_map<qint32, int> nodesOfPerson;
    const TreeNode* root = Root();
    for (const TreeNode* node = NextInPreOrder(root, root); node;
         node = NextInPreOrder(node, root)) {
        const auto lineage = named.lineages.find(node->personId);
        if (lineage == named.lineages.end())
            continue;
        std::vector<const TreeNode*>& nodes = named.nodes[node->personId];
        // One slot per lineage entry, in the same order; a slot stays null when its key matches no
        // node.
        nodes.resize(lineage->second.size());
        const QString key = NodeKey(node->personId, ++nodesOfPerson[node->personId]);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (lineage->second[i].otherNode == key)
                nodes[i] = node;
        }
    }
    return named;
}

// Must run while the branch still hangs in the tree, since it compares each person's node count in
// the whole tree with that in the branch.
void Genealogy::CarryLineageOf(const NamedNodes& named, const TreeNode* top) {
    m_carriedLineage.clear();
    // Only the branch the copy buffer holds can come back by a paste.
    if (named.nodes.empty() || m_copyBuffer.count == 0 || m_copyBuffer.entries[1].item != top)
        return;
    std::unordered_map<const TreeNode*, int> entryOf;
    std::unordered_map<qint32, int> inBranch;
    int entry = 0;
    for (const TreeNode* node = top; node; node = NextInPreOrder(node, top)) {
        // Numbered from 1 in pre-order to match the copy buffer, whose entry 1 is the branch's
        // top.
        entryOf.emplace(node, ++entry);
        ++inBranch[node->personId];
    }
    std::unordered_map<qint32, int> inTree;
    const TreeNode* root = Root();
    for (const TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        ++inTree[node->personId];
    for (const auto& [personId, nodes] : named.nodes) {
        // All his nodes are in the branch, so FollowLineageNodes will find none left and keep his
        // record as it is; there is nothing to carry.
        if (inTree[personId] == inBranch[personId])
            continue;
        const std::vector<PersonLineage>& lineage = named.lineages.at(personId);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (const auto found = entryOf.find(nodes[i]); found != entryOf.end())
                m_carriedLineage.push_back({found->second, personId, lineage[i].kind});
        }
    }
}

std::vector<Genealogy::AddedLineage> Genealogy::TakeCarriedLineage() {
    std::vector<AddedLineage> added;
    for (const CarriedLineage& carried : m_carriedLineage) {
        if (carried.entry <= m_copyBuffer.count)
            added.push_back({carried.personId, carried.kind,
                             m_copyBuffer.entries[static_cast<size_t>(carried.entry)].item});
    }
    // A mark is handed out once, so a second paste of the same branch gets none.
    m_carriedLineage.clear();
    return added;
}

void Genealogy::FollowLineageNodes(const NamedNodes& named,
                                   const std::vector<AddedLineage>& added) {
    if (named.lineages.empty() && added.empty())
        return;
    // Nodes from before the change are only looked up here by address, not dereferenced, as they
    // may have left the tree.
    std::unordered_map<const TreeNode*, QString> keyOf;
    std::unordered_map<qint32, int> nodesOfPerson;
    const auto concerned = [&](qint32 personId) {
        return named.lineages.contains(personId) ||
               std::any_of(added.begin(), added.end(),
                           [&](const AddedLineage& entry) { return entry.personId == personId; });
    };
    const TreeNode* root = Root();
    for (const TreeNode* node = NextInPreOrder(root, root); node;
         node = NextInPreOrder(node, root)) {
        if (concerned(node->personId))
            keyOf.emplace(node, NodeKey(node->personId, ++nodesOfPerson[node->personId]));
    }
    std::unordered_map<qint32, std::vector<PersonLineage>> rewritten;
    for (const auto& [personId, lineage] : named.lineages) {
        // A person with no node left keeps his stored keys, which fit again if he comes back
        // whole.
        if (nodesOfPerson[personId] == 0)
            continue;
        const auto nodes = named.nodes.find(personId);
        std::vector<PersonLineage>& now = rewritten[personId];
        for (size_t i = 0; i < lineage.size(); ++i) {
            // A mark whose node has left the tree is dropped. With marks on "4" and "4/2",
            // deleting the first node drops its mark and rewrites the other to "4".
            const TreeNode* node = nodes == named.nodes.end() ? nullptr : nodes->second[i];
            if (!node)
                now.push_back(lineage[i]); // it named no node: left as typed
            else if (const auto key = keyOf.find(node); key != keyOf.end())
                now.push_back({lineage[i].kind, key->second});
        }
    }
    for (const AddedLineage& entry : added) {
        std::vector<PersonLineage>& now = rewritten[entry.personId];
        const auto key = keyOf.find(entry.node);
        // A kind the person still has is not added a second time.
        if (key != keyOf.end() && std::none_of(now.begin(), now.end(), [&](const PersonLineage& l) {
                return l.kind == entry.kind;
            }))
            now.push_back({entry.kind, key->second});
    }
    bool changed = false;
    for (const auto& [personId, lineage] : rewritten) {
        std::optional<PersonRecord> record = PersonRecordOf(personId);
        // Unchanged keys cause no write and no history entry.
        if (!record || record->lineage == lineage)
            continue;
        const PersonRecord before = *record;
        record->lineage = lineage;
        if (!PersonRecordStore::Save(m_db.m_connection, personId, *record))
            continue; // the marks stay as the database has them
        // Noted only after the save succeeded, with the record as it was before, so that undo can
        // restore the old keys.
        m_history.NoteRecordRewritten(personId, before, *record);
        changed = true;
    }
    if (changed)
        emit PersonRecordsChanged();
}
