#pragma once

#include "GenerationLabel.h"

#include "CodePageText.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// How a node stands in a family beside another node of the same person,
// as the person's record says (bits of TreeNode::lineage).
enum NodeLineage : quint8 {
    kNodeGivenAsHeir = 1, // 出嗣: the birth family's node of a son given as heir
    kNodeTakenAsHeir = 2, // 入继: the node in the family that took him as heir
    kNodeMarriedIn = 4,   // 入赘: married into his wife's family
};

// One person of the tree.  Nodes are owned by their FamilyTreeModel; a
// pointer to one is the node handle of the control's operations.
//
// The label is kept as its parts, so relabelling a clan rewrites numbers,
// not strings, and collecting it shares the names instead of copying them.
struct TreeNode {
    // Code page.  With `generation` 0 this is the whole label as set (a bare
    // "???", or a name not yet relabelled); otherwise the bare name.
    CodePageText name;
    int generation = 0; // the N of "[N世]", 0 while the label has no written prefix
    qint32 personId = 0;
    TreeNode* parent = nullptr;      // the model's invisible root above top-level nodes
    std::vector<TreeNode*> children; // owned, in display order
    int row = 0;                     // index in parent->children
    bool dropHighlighted = false;
    bool daughter = false; // set by the view from the person's record
    quint8 lineage = 0;    // NodeLineage bits, set by the view from the person's record

    // The label in the code page: "[N世]name", or the bare label as set.
    CodePageText Label() const { return generation ? GenerationLabel(generation, name) : name; }
    void SetLabel(const CodePageText& label) {
        name = label;
        generation = 0;
    }
    // The label without its generation prefix; shares the bytes where it can.
    CodePageText BareLabel() const {
        if (generation)
            return name;
        const QByteArrayView bare = BareName(name);
        return bare.size() == name.size() ? name : bare.toByteArray();
    }
    // The label becomes "[level世]" followed by its bare name.
    void Relabel(int level) {
        if (!generation)
            name = BareLabel();
        generation = level;
    }
};
