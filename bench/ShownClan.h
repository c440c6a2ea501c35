#pragma once

#include "FamilyTreeCtrl.h"
#include "Genealogy.h"
#include "Prompt.h"
#include "TreeItemList.h"

#include <QTemporaryDir>

// Writes `bytes` to a new file and syncs it: the least a durable save costs.
void WriteAndSync(const QString& path, const QByteArray& bytes);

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

// Shows nothing and cancels every question, as no user is there to answer.
class SilentPrompt : public Prompt {
public:
    PromptAnswer Ask(const QString& /*text*/, const QString& /*caption*/, PromptButtons /*buttons*/,
                     PromptIcon /*icon*/) override {
        return PromptAnswer::Cancel;
    }
};

// A shown control with its genealogy, opened on a file of the clan.
struct ShownTree {
    explicit ShownTree(const char* file);
    void Open(const char* file);
    void Empty();

    SilentPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl tree{genealogy};
};

// The largest subtree of at most `persons` nodes that has a previous
// sibling, so it can move one generation down under that sibling.
TreeNode* SubtreeToMove(FamilyTreeModel& model, int persons);
