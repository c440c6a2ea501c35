/*
 * Checks the questions a user can ask of the tree: how many people, how many descendants, which
 * generation, which line of ancestors, and who bears a name. The control answers the first four
 * through its prompt, here a ScriptedPrompt that keeps the texts in order, so a test selects a
 * node, asks, and compares the list. Trees are built through the genealogy and then labelled,
 * since the ancestor texts contain the generation prefix.
 */
#include "FamilyTreeCtrl.h"

#include "GbText.h"

#include "CodePage.h"
#include "Genealogy.h"
#include "ScratchPersons.h"
#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct QueriesFixture : testing::Test {
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl ctrl{genealogy};

    QueriesFixture() {}

    // A chain of `generations` nodes 甲, 乙, 丙, 丁, 戊 ... under one top-level
    // node, labelled; returns the nodes from the top down.
    std::vector<TreeNode*> BuildChain(int generations) {
        // Seven names, so `generations` may be at most 7. With 0 the chain is empty and has no
        // front().
        static const char* const kNames[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚"};
        std::vector<TreeNode*> chain;
        chain.reserve(static_cast<size_t>(generations));
        for (int level = 0; level < generations; ++level)
            chain.push_back(
                genealogy.InsertNode(Gb(kNames[level]), chain.empty() ? nullptr : chain.back()));
        // Without this the expected "[1世]" prefixes would be missing from the ancestor texts.
        ctrl.RelabelBelow(ctrl.Root());
        return chain;
    }

    // What the user was shown, in UTF-8.
    std::vector<std::string> Shown() const {
        // The prompt gathers texts over the whole test, so the result holds the answers since its
        // start and not just the last one.
        std::vector<std::string> texts;
        for (const QString& text : prompt.texts())
            texts.push_back(text.toStdString());
        return texts;
    }
};

TEST_F(QueriesFixture, OneNodeTree) {
    // The tree count includes the selected node while the descendant count leaves it out, hence 1
    // and 0. A chain of one has no arrow.
    ctrl.SelectAndShow(BuildChain(1).front());
    ctrl.ShowTreeCount();
    ctrl.ShowDescendantCount();
    ctrl.ShowItemLevel();
    ctrl.ShowAncestorChain();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"族谱总人数统计结果: 共1人！",
                                                 "子孙总人数统计结果: 共0人！",
                                                 "世代统计结果: 第1世", "[1世]甲"}));
    for (const ScriptedPrompt::Shown& shown : prompt.shown()) {
        EXPECT_EQ(shown.buttons, PromptButtons::Ok);
        EXPECT_EQ(shown.icon, PromptIcon::Information); // an answer, no warning
    }
}

TEST_F(QueriesFixture, CountsAndLevelsOfTheSelectedNode) {
    const std::vector<TreeNode*> chain = BuildChain(4);
    // The tree is now 甲 (乙 (丙 (丁), 旁支)) and 另一支: six people, with 丙, 丁 and 旁支 below 乙, which makes
    // three descendants.
    genealogy.InsertNode(Gb("旁支"), chain[1]);
    genealogy.InsertNode(Gb("另一支"), nullptr);
    ctrl.SelectAndShow(chain[1]);
    ctrl.ShowTreeCount();
    ctrl.ShowDescendantCount();
    ctrl.ShowItemLevel();
    ctrl.SelectAndShow(chain[3]);
    ctrl.ShowDescendantCount();
    ctrl.ShowItemLevel();
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"族谱总人数统计结果: 共6人！",
                                        "子孙总人数统计结果: 共3人！", "世代统计结果: 第2世",
                                        "子孙总人数统计结果: 共0人！", "世代统计结果: 第4世"}));
}

TEST_F(QueriesFixture, ChainsOfThreeAndFourGenerations) {
    // A line of the text holds three generations. The fourth starts a new one, after the arrow
    // that ends the line before.
    const std::vector<TreeNode*> chain = BuildChain(4);
    ctrl.SelectAndShow(chain[2]);
    ctrl.ShowAncestorChain();
    ctrl.SelectAndShow(chain[3]);
    ctrl.ShowAncestorChain();
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "[1世]甲\t→[2世]乙\t→[3世]丙",
                           "[1世]甲\t→[2世]乙\t→[3世]丙\t→\r\n[4世]丁",
                       }));
}

TEST_F(QueriesFixture, NoSelectionShowsNothingButTheTreeCount) {
    BuildChain(2);
    // Three of the questions are about the selected node and stay silent without one; the tree
    // count needs no selection.
    ctrl.selectionModel()->clearSelection();
    ctrl.ShowDescendantCount();
    ctrl.ShowItemLevel();
    ctrl.ShowAncestorChain();
    EXPECT_TRUE(prompt.texts().empty());
    ctrl.ShowTreeCount();
    EXPECT_EQ(Shown(), std::vector<std::string>{"族谱总人数统计结果: 共2人！"});
}

TEST_F(QueriesFixture, EmptyTreeCount) {
    ctrl.ShowTreeCount();
    EXPECT_EQ(Shown(), std::vector<std::string>{"族谱总人数统计结果: 共0人！"});
}

TEST_F(QueriesFixture, CountDescendantsIncludesTheNode) {
    // Unlike the number shown to the user, this count includes the node itself: 3 for the top of a
    // chain of three, 1 for a leaf, 0 for null.
    const std::vector<TreeNode*> chain = BuildChain(3);
    EXPECT_EQ(CFamilyTreeCtrl::CountDescendants(chain[0]), 3);
    EXPECT_EQ(CFamilyTreeCtrl::CountDescendants(chain[2]), 1);
    EXPECT_EQ(CFamilyTreeCtrl::CountDescendants(nullptr), 0);
}

TEST_F(QueriesFixture, CollectAncestorNamesOfTheGivenOrTheSelectedNode) {
    const std::vector<TreeNode*> chain = BuildChain(3);
    ctrl.SelectAndShow(chain[1]);
    QByteArrayList names;
    // Names are appended from the node upwards and the list is not cleared: three from 丙, then two
    // from the selected 乙.
    ctrl.CollectAncestorNames(names, chain[2]);
    ctrl.CollectAncestorNames(names);
    EXPECT_EQ(Utf8Lines(names),
              (std::vector<std::string>{"[3世]丙", "[2世]乙", "[1世]甲", "[2世]乙", "[1世]甲"}));
    // With neither a node nor a selection nothing is added, so the five names stay.
    ctrl.selectionModel()->clearSelection();
    ctrl.CollectAncestorNames(names);
    EXPECT_EQ(names.size(), 5);
}

TEST_F(QueriesFixture, FindByNameSearchesEveryTopLevelNode) {
    TreeNode* first = genealogy.InsertNode(Gb("甲"), nullptr);
    TreeNode* second = genealogy.InsertNode(Gb("乙"), nullptr);
    TreeNode* zhang = genealogy.InsertNode(Gb("张三"), second);
    ctrl.RelabelBelow(ctrl.Root());
    // The inserts marked the document; clearing that lets the last check show that searching does
    // not.
    genealogy.SetModified(false);
    // The search compares bare names, so "[2世]张三" is found as 张三, here under the second top-level
    // node.
    EXPECT_EQ(ctrl.FindByName(Gb("张三")), std::vector<TreeNode*>{zhang});
    EXPECT_EQ(ctrl.FoundItems(), std::vector<TreeNode*>{zhang});
    EXPECT_EQ(ctrl.FindByName(Gb("甲")), std::vector<TreeNode*>{first});
    // Each search starts empty.
    EXPECT_TRUE(ctrl.FindByName(Gb("张三 ")).empty());
    // A trailing space is enough to miss, and the kept result follows the latest search, even an
    // empty one.
    EXPECT_TRUE(ctrl.FoundItems().empty());
    EXPECT_TRUE(prompt.texts().empty());
    EXPECT_FALSE(genealogy.IsModified());
}

} // namespace
