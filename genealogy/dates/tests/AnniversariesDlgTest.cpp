/*
 * Checks that the anniversaries dialog drives the selection of a real tree control. The fixture
 * builds a small tree whose nodes carry person ids; each test hands the dialog ready-made lines,
 * so no dates are computed here, and reads the list, the status text and the tree's selected node.
 */
#include "AnniversariesDlg.h"

#include "FamilyTreeCtrl.h"
#include "GbText.h"
#include "Genealogy.h"
#include "ScriptedPrompt.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// 林甲 with his son 林乙, and 林乙 once more at the top level: a person
// shown twice is chosen at his first node.
struct AnniversariesDlgTest : testing::Test {
    // The order of these members matters: the tree and the nodes are made from genealogy, which
    // itself needs prompt.
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl tree{genealogy};
    TreeNode* father = genealogy.InsertNode(Gb("林甲"), nullptr);
    TreeNode* son = genealogy.InsertNode(Gb("林乙"), father);
    TreeNode* sonAgain = genealogy.InsertNode(Gb("林乙"), nullptr);

    AnniversariesDlgTest() {
        father->personId = 1;
        son->personId = 2;
        sonAgain->personId = 2;
    }
};

TEST_F(AnniversariesDlgTest, ChoosingALineSelectsThePerson) {
    CAnniversariesDlg dialog(
        &tree,
        {{2, 0, QStringLiteral("林乙 逝世 4月3日 = 2027-04-03 星期六 127周年")},
         {1, 0, QStringLiteral("林甲 诞辰 三月初五 = 2027-04-11 星期日 195周年")}},
        30);
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(1)->text(),
              QStringLiteral("林甲 诞辰 三月初五 = 2027-04-11 星期日 195周年"));
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("今后30天内有2个纪念日。"));
    dialog.List()->setCurrentRow(1);
    EXPECT_EQ(tree.GetSelectedItem(), father);
    // Id 2 belongs to both son and sonAgain; the node under the father must win.
    dialog.List()->setCurrentRow(0);
    EXPECT_EQ(tree.GetSelectedItem(), son);
    // Row 0 is still current when the signal is emitted, so the father has to come from the item
    // passed.
    emit dialog.List()->itemActivated(dialog.List()->item(1));
    EXPECT_EQ(tree.GetSelectedItem(), father);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AnniversariesDlgTest, AnEmptyListSaysSo) {
    CAnniversariesDlg dialog(&tree, {}, 7);
    EXPECT_EQ(dialog.List()->count(), 0);
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("今后7天内没有诞辰或逝世纪念日。"));
}

} // namespace
