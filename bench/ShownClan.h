#pragma once

#include "FamilyTreeCtrl.h"
#include "PlainTreeDocument.h"
#include "TreeItemList.h"

#include <QTemporaryDir>

// Lets the views lay out and paint what the last step changed.
void Flush();

// One clan, written once in every format, shared by all cases.
struct Clan {
    Clan();
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray Bytes(const char* name) const;

    QTemporaryDir dir;
    TreeItemList list;
};

const Clan& TheClan();

// A shown control with its document, opened on a file of the clan.
struct ShownTree {
    explicit ShownTree(const char* file);
    void Open(const char* file);
    void Empty();

    PlainTreeDocument document;
    CFamilyTreeCtrl tree;
};

// The largest subtree of at most `persons` nodes that has a previous
// sibling, so it can move one generation down under that sibling.
TreeNode* SubtreeToMove(FamilyTreeModel& model, int persons);
