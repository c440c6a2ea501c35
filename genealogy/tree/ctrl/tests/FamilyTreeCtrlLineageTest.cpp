/*
 * Checks the marks, such as 〔出嗣〕, that the tree shows after a label when the person's saved record
 * names that node in its lineage. The fixture builds five nodes, two of them for one person, under
 * a Genealogy watched by a CFamilyTreeCtrl. The tests save a record through the genealogy and read
 * the model's display text back. A lineage entry names a node as a person id, or as an id, a slash
 * and a place among that person's nodes in pre-order. The marks have to stay on their nodes
 * through undo, paste and sort, and an open has to take them from the database it opens.
 */
#include "FamilyTreeCtrl.h"

#include "CodePage.h"
#include "Genealogy.h"
#include "PersonDatabase.h"
#include "ScratchPersons.h"
#include "ScriptedPrompt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// 林公 (1) with his sons 文远 (2) and 文达 (3); 文远's son 林甲 (4) stands
// under his uncle 文达 too, given to him as heir; 赵乙 (5) married in.
struct LineageFixture : testing::Test {
    // The labels are made once all five nodes stand, as the generation in front of a name follows
    // from the node's depth. The ids are in place by then too, before the persons are stored.
    LineageFixture() {
        TreeNode* founder = Insert("林公", nullptr, 1);
        TreeNode* wenyuan = Insert("文远", founder, 2);
        TreeNode* wenda = Insert("文达", founder, 3);
        birthNode = Insert("林甲", wenyuan, 4);
        heirNode = Insert("林甲", wenda, 4);
        marriedIn = Insert("赵乙", nullptr, 5);
        ctrl.RelabelBelow(ctrl.Root());
        persons.StoreEveryNode();
    }
    // A node comes from the genealogy with person id 0, so the id is set here. Two calls with the
    // same id give one person two nodes, as for 林甲.
    TreeNode* Insert(const char* name, TreeNode* parent, qint32 personId) {
        TreeNode* node = genealogy.InsertNode(codepage::Encode(QString::fromUtf8(name)), parent);
        node->personId = personId;
        return node;
    }
    // Reads the display text of the model, which carries the mark; the node's own Label() does
    // not.
    QString Shown(const TreeNode* node) const {
        return ctrl.Model()->data(ctrl.Model()->IndexFromNode(node)).toString();
    }
    static PersonRecord WithLineage(std::vector<PersonLineage> lineage) {
        PersonRecord record;
        record.lineage = std::move(lineage);
        return record;
    }
    // Pre-order runs 林公, 文远, 林甲, 文达, 林甲. So "4" is the birth node, the first of person 4, and
    // "4/2" is the heir's node under 文达.
    static PersonRecord GivenAsHeir() {
        return WithLineage({{QStringLiteral("出嗣"), QStringLiteral("4")},
                            {QStringLiteral("入继"), QStringLiteral("4/2")}});
    }

    // The order of these members matters: each object below takes a reference to one above it, and
    // they are destroyed in reverse.
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl ctrl{genealogy};
    ScratchPersons persons{genealogy};
    TreeNode* birthNode = nullptr;
    TreeNode* heirNode = nullptr;
    TreeNode* marriedIn = nullptr;
};

// One save marks two nodes of the same person differently, with no call to the control in between.
TEST_F(LineageFixture, ASavedRecordMarksTheNodesItsLineageNamesAfterTheirLabels) {
    ASSERT_TRUE(genealogy.SavePersonRecord(4, GivenAsHeir()));
    ASSERT_TRUE(genealogy.SavePersonRecord(
        5, WithLineage({{QStringLiteral("入赘"), QStringLiteral("5")}})));
    EXPECT_EQ(Shown(birthNode), QStringLiteral("[3世]林甲〔出嗣〕"));
    EXPECT_EQ(Shown(heirNode), QStringLiteral("[3世]林甲〔入继〕"));
    EXPECT_EQ(Shown(marriedIn), QStringLiteral("[1世]赵乙〔入赘〕"));
    // 文远 lies on the way to a marked node but no lineage entry names him, so his text stays plain.
    EXPECT_EQ(Shown(birthNode->parent), QStringLiteral("[2世]文远"));
    // The mark is no part of the name.
    EXPECT_EQ(codepage::Decode(birthNode->BareLabel()), QStringLiteral("林甲"));
    // The stored label has the generation but no mark, so the mark exists in the shown text alone.
    EXPECT_EQ(codepage::Decode(heirNode->Label()), QStringLiteral("[3世]林甲"));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(LineageFixture, OnlyTheKindsTheTreeShowsMarkANode) {
    const struct {
        const char* kind;
        const char* node;
        const char* shown;
    } cases[] = {
        {"出嗣", "4/2", "[3世]林甲〔出嗣〕"}, {"入继", "4/2", "[3世]林甲〔入继〕"},
        {"入赘", "4/2", "[3世]林甲〔入赘〕"}, {"兼祧", "4/2", "[3世]林甲"},
        {"养子", "4/2", "[3世]林甲"},         {"出嗣", "4/3", "[3世]林甲"}, // no such node
        {"出嗣", "5", "[3世]林甲"},                                         // another person's
    };
    // Each round replaces the record of person 4, so a plain result also shows that the mark of
    // the round before is gone: 兼祧 follows 入赘 and leaves no mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + std::string(" ") + c.node);
        ASSERT_TRUE(genealogy.SavePersonRecord(
            4, WithLineage({{QString::fromUtf8(c.kind), QString::fromUtf8(c.node)}})));
        EXPECT_EQ(Shown(heirNode), QString::fromUtf8(c.shown));
        // No case names "4" or "4/1", so the birth node stays plain throughout. The last case
        // names person 5 from the record of person 4, and that marks neither of them.
        EXPECT_EQ(Shown(birthNode), QStringLiteral("[3世]林甲"));
        EXPECT_EQ(Shown(marriedIn), QStringLiteral("[1世]赵乙"));
    }
}

TEST_F(LineageFixture, UndoAndRedoOfTheRecordTakeTheMarksAwayAndBack) {
    ASSERT_TRUE(genealogy.SavePersonRecord(4, GivenAsHeir()));
    // A person id other than 0 says that the step restored a record; the marks are then read again
    // by MarkRecords.
    ASSERT_NE(genealogy.History().Undo().personId, 0);
    ctrl.MarkRecords(); // as the view does after a step that put a record back
    EXPECT_EQ(Shown(birthNode), QStringLiteral("[3世]林甲"));
    EXPECT_EQ(Shown(heirNode), QStringLiteral("[3世]林甲"));
    ASSERT_NE(genealogy.History().Redo().personId, 0);
    ctrl.MarkRecords();
    EXPECT_EQ(Shown(birthNode), QStringLiteral("[3世]林甲〔出嗣〕"));
    EXPECT_EQ(Shown(heirNode), QStringLiteral("[3世]林甲〔入继〕"));
}

TEST_F(LineageFixture, APastedCopyAndItsUndoLeaveTheMarksOnTheirNodes) {
    ASSERT_TRUE(genealogy.SavePersonRecord(4, GivenAsHeir()));
    // A third node of the same person, last in pre-order, is "4/3".
    ASSERT_TRUE(genealogy.CopyBranch(heirNode));
    // 赵乙 comes after the whole branch of 林公 in pre-order, so the copy takes place 3 and the two
    // older nodes keep places 1 and 2. It has the person's id but no entry names it, hence no
    // mark.
    TreeNode* third = genealogy.PasteUnder(marriedIn);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Shown(third), QStringLiteral("[2世]林甲"));
    EXPECT_EQ(Shown(heirNode), QStringLiteral("[3世]林甲〔入继〕"));
    // The undo takes the copy out of the tree, so `third` is not read from here on.
    ASSERT_TRUE(genealogy.History().Undo().treeChanged);
    EXPECT_EQ(Shown(birthNode), QStringLiteral("[3世]林甲〔出嗣〕"));
    EXPECT_EQ(Shown(heirNode), QStringLiteral("[3世]林甲〔入继〕"));
}

// A new order of 林公's sons puts the heir's node first in pre-order: the
// marks stay on their nodes, through the sort and its undo and redo.
TEST_F(LineageFixture, TheMarksStayOnTheirNodesThroughASortAndItsUndo) {
    ASSERT_TRUE(genealogy.SavePersonRecord(4, GivenAsHeir()));
    TreeNode* founder = ctrl.Root()->children.front();
    genealogy.SortChildren(founder, Genealogy::SortMode::ByLabel);
    // Makes sure that the order did change; otherwise the checks below would pass without testing
    // anything. "4/2" read against the new order would now mean the birth node, and the two marks
    // would change places.
    ASSERT_EQ(codepage::Decode(founder->children.front()->BareLabel()), QStringLiteral("文达"));
    // Reads through the pointers taken before the sort, so the nodes must be moved and not made
    // anew.
    const auto marks = [this] { return std::vector<QString>{Shown(birthNode), Shown(heirNode)}; };
    const std::vector<QString> expected = {QStringLiteral("[3世]林甲〔出嗣〕"),
                                           QStringLiteral("[3世]林甲〔入继〕")};
    EXPECT_EQ(marks(), expected);
    ASSERT_TRUE(genealogy.History().Undo().treeChanged);
    EXPECT_EQ(codepage::Decode(founder->children.front()->BareLabel()), QStringLiteral("文远"));
    EXPECT_EQ(marks(), expected);
    ASSERT_TRUE(genealogy.History().Redo().treeChanged);
    EXPECT_EQ(marks(), expected);
}

// The tree fills before its database opens: the marks are read from the
// genealogy's own records once it is open, not from the one open before.
TEST_F(LineageFixture, AnOpenMarksItsNodesFromItsOwnRecords) {
    QTemporaryDir dir;
    // Both tree files are written from the same tree before a lineage is saved. What differs
    // between the two opens below therefore comes from the databases.
    const QString recorded = dir.filePath(QStringLiteral("recorded.tre"));
    const QString plain = dir.filePath(QStringLiteral("plain.tre"));
    genealogy.SetTreePath(recorded);
    ASSERT_TRUE(genealogy.SaveTree(TREE_TYPE_TRE));
    genealogy.SetTreePath(plain);
    ASSERT_TRUE(genealogy.SaveTree(TREE_TYPE_TRE));
    const CodePageText password = genealogy.Database().m_strPassword;
    ASSERT_EQ(OpenPersonDatabase(genealogy.Database(), dir.filePath(QStringLiteral("plain.mdb")),
                                 password)
                  .file,
              PersonDatabaseFile::Created);
    ASSERT_EQ(OpenPersonDatabase(genealogy.Database(), dir.filePath(QStringLiteral("recorded.mdb")),
                                 password)
                  .file,
              PersonDatabaseFile::Created);
    // Goes into recorded.mdb, the database opened last; plain.mdb gets neither this record nor the
    // daughter's.
    ASSERT_TRUE(genealogy.SavePersonRecord(4, GivenAsHeir()));
    PersonRecord daughter;
    daughter.sex = PersonSex::Female;
    ASSERT_TRUE(genealogy.SavePersonRecord(3, daughter));

    ScriptedPrompt otherPrompt;
    Genealogy other{otherPrompt};
    CFamilyTreeCtrl otherCtrl{other};
    other.SetTreePath(recorded);
    ASSERT_TRUE(other.Open(dir.filePath(QStringLiteral("recorded.mdb")), password).treeRead);
    // 林甲 under 文远, 林甲 under 文达, and whether 文达 is a daughter.
    const auto shownIn = [&other] {
        // The nodes are looked up from the root on each call, because an open reads the tree again
        // and pointers kept from the first would not belong to the second.
        const TreeNode* founder = other.Root()->children.front();
        const TreeNode* wenyuan = founder->children[0];
        const TreeNode* wenda = founder->children[1];
        return std::vector<QString>{
            other.Model()->data(other.Model()->IndexFromNode(wenyuan->children[0])).toString(),
            other.Model()->data(other.Model()->IndexFromNode(wenda->children[0])).toString(),
            wenda->daughter ? QStringLiteral("女") : QStringLiteral("男")};
    };
    EXPECT_EQ(shownIn(),
              (std::vector<QString>{QStringLiteral("[3世]林甲〔出嗣〕"),
                                    QStringLiteral("[3世]林甲〔入继〕"), QStringLiteral("女")}));
    // The same genealogy opens the plain pair next, so both marks and the daughter flag of the
    // first open must be gone.
    other.SetTreePath(plain);
    ASSERT_TRUE(other.Open(dir.filePath(QStringLiteral("plain.mdb")), password).treeRead);
    EXPECT_EQ(shownIn(), (std::vector<QString>{QStringLiteral("[3世]林甲"),
                                               QStringLiteral("[3世]林甲"), QStringLiteral("男")}));
    EXPECT_TRUE(otherPrompt.shown().empty());
}

} // namespace
