#pragma once

#include "FamilyTreeCtrl.h"
#include "GbText.h"
#include "Genealogy.h"
#include "ScratchPersons.h"
#include "ScriptedPrompt.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// A family-tree control shown on screen with a genealogy loaded, as the
// user meets it, for driving with keys and the mouse.
struct ShownTree : testing::Test {
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl ctrl{genealogy};
    ScratchPersons persons{genealogy};
    QTemporaryDir files; // where the tree file is written

    ShownTree();
    ~ShownTree() override;

    // One node per line: two spaces of indent per generation below the
    // first, then the bare name (UTF-8), a space and the person id.  The
    // tree is labelled, fully expanded and unmodified, and every person
    // has a stored row.
    void Build(std::initializer_list<const char*> outline);
    // The first node, in tree order, whose bare name is `utf8`.
    TreeNode* Node(const char* utf8) const;
    // The tree as "label #id" lines (UTF-8) in pre-order.
    std::vector<std::string> Tree() const;

    void Select(const char* utf8) { ctrl.SelectAndShow(Node(utf8)); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The label editor while it is open, else null.
    QLineEdit* Editor() const;
    // Types into the open editor as an input method would.
    void Type(const QString& text);
    // Enter in the open editor, and the event loop run until it has closed.
    void Commit();
    // The centre of the row of `node`, at an x where the hit test finds `flag`.
    QPoint PointOn(const TreeNode* node, unsigned flag) const;
};
