#include "Genealogy.h"

#include "GbText.h"
#include "NodeKey.h"
#include "ScriptedPrompt.h"
#include "TreeFiles.h"
#include "TreeQueries.h"
#include "TreeWalk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// 甲 (1) with his sons 乙 (2) and 丙 (3), then 戊 (5); 丁 (4) is 乙's son,
// given as heir to his uncle 丙, under whom he stands too: his first node
// in pre-order ("4") is 出嗣, his second ("4/2") 入继.
struct LineageGenealogy : testing::Test {
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};

    LineageGenealogy() {
        TreeItemList list;
        list.Allocate(6);
        list.count = 6;
        list.entries[0].childCount = 2;
        const struct {
            const char* name;
            qint32 id;
            int children;
        } nodes[] = {{"甲", 1, 2}, {"乙", 2, 1}, {"丁", 4, 0},
                     {"丙", 3, 1}, {"丁", 4, 0}, {"戊", 5, 0}};
        for (size_t i = 1; i <= 6; ++i) {
            list.entries[i].text = Gb(nodes[i - 1].name);
            list.entries[i].personId = nodes[i - 1].id;
            list.entries[i].childCount = nodes[i - 1].children;
        }
        const QString tree = dir.filePath(QStringLiteral("g.tre"));
        EXPECT_TRUE(WriteTreeFile(tree, list).ok());
        genealogy.SetTreePath(tree);
        EXPECT_EQ(
            genealogy
                .Open(dir.filePath(QStringLiteral("g.mdb")), genealogy.Database().m_strPassword)
                .database.file,
            PersonDatabaseFile::Created);
        PersonRecord record;
        record.lineage = kLineage;
        EXPECT_TRUE(genealogy.SavePersonRecord(4, record));
        genealogy.History().Clear();
    }
    ~LineageGenealogy() override { EXPECT_TRUE(prompt.shown().empty()); }

    TreeNode* Node(const char* name, size_t which = 0) const {
        return FindByBareName(genealogy.Root(), Gb(name)).at(which);
    }
    std::vector<PersonLineage> Lineage() { return genealogy.PersonRecordOf(4).value().lineage; }
    // Each kind of 丁's lineage with the parent of the node it names now.
    std::vector<std::string> Relations() {
        std::unordered_map<QString, const TreeNode*> nodeOf;
        std::unordered_map<qint32, int> nodesOfPerson;
        const TreeNode* root = genealogy.Root();
        for (const TreeNode* node = NextInPreOrder(root, root); node;
             node = NextInPreOrder(node, root))
            nodeOf[NodeKey(node->personId, ++nodesOfPerson[node->personId])] = node;
        std::vector<std::string> relations;
        for (const PersonLineage& lineage : Lineage()) {
            const auto node = nodeOf.find(lineage.otherNode);
            relations.push_back(lineage.kind.toStdString() + " under " +
                                (node == nodeOf.end() ? std::string("nothing")
                                                      : Utf8(node->second->parent->BareLabel())));
        }
        return relations;
    }
    static std::string Utf8(const QByteArray& gb) { return codepage::Decode(gb).toStdString(); }

    const std::vector<PersonLineage> kLineage = {{QStringLiteral("出嗣"), QStringLiteral("4")},
                                                 {QStringLiteral("入继"), QStringLiteral("4/2")}};
    const std::vector<std::string> kAtHome = {"出嗣 under 乙", "入继 under 丙"};
};

// A change that moves 丁's nodes among each other, what the relations are
// after it, and they come back with the very keys on undo and go again on
// redo.
TEST_F(LineageGenealogy, TheLineageFollowsItsNodesThroughEveryChangeAndItsUndo) {
    const struct {
        const char* name;
        std::function<void(LineageGenealogy&)> change;
        std::vector<std::string> after;
    } cases[] = {
        {"sort puts 丙 before 乙",
         [](LineageGenealogy& t) {
             t.genealogy.SortChildren(t.Node("甲"), Genealogy::SortMode::ByLabel);
         },
         {"出嗣 under 乙", "入继 under 丙"}},
        {"the birth node's branch deleted",
         [](LineageGenealogy& t) { ASSERT_TRUE(t.genealogy.DeleteBranch(t.Node("乙"))); },
         {"入继 under 丙"}},
        {"the birth node cut",
         [](LineageGenealogy& t) { t.genealogy.CutBranch(t.Node("丁")); },
         {"入继 under 丙"}},
        {"the birth node dragged under 戊, after the heir's",
         [](LineageGenealogy& t) {
             const ChangeScope change(&t.genealogy.History(), QStringLiteral("拖动分支"));
             ASSERT_TRUE(t.genealogy.TakeBranch(t.Node("丁"), t.Node("戊"), true));
             ASSERT_NE(t.genealogy.PasteUnder(t.Node("戊")), nullptr);
         },
         {"入继 under 丙", "出嗣 under 戊"}},
        {"a copy of the heir pasted first under 甲",
         [](LineageGenealogy& t) {
             ASSERT_TRUE(t.genealogy.CopyBranch(t.Node("丁", 1)));
             ASSERT_NE(t.genealogy.PasteBefore(t.Node("乙")), nullptr);
         },
         {"出嗣 under 乙", "入继 under 丙"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        EXPECT_EQ(Relations(), c.after);
        GenealogyHistory& history = genealogy.History();
        while (history.Stack().canUndo())
            history.Undo();
        EXPECT_EQ(Lineage(), kLineage);
        EXPECT_EQ(Relations(), kAtHome);
        while (history.Stack().canRedo())
            history.Redo();
        EXPECT_EQ(Relations(), c.after);
        while (history.Stack().canUndo())
            history.Undo();
        history.Clear();
    }
}

// A cut and its paste are a move: the relation goes with the node.
TEST_F(LineageGenealogy, ACutBirthNodePastedElsewhereKeepsItsRelation) {
    ASSERT_TRUE(genealogy.CopyBranch(Node("乙")));
    genealogy.CutBranch(Node("乙"));
    EXPECT_EQ(Relations(), (std::vector<std::string>{"入继 under 丙"}));
    ASSERT_NE(genealogy.PasteUnder(Node("戊")), nullptr);
    EXPECT_EQ(Relations(), (std::vector<std::string>{"入继 under 丙", "出嗣 under 乙"}));
    EXPECT_EQ(Utf8(Node("乙")->parent->BareLabel()), "戊");
    // A second paste of the same branch is a copy of it.
    ASSERT_NE(genealogy.PasteUnder(Node("甲")), nullptr);
    EXPECT_EQ(Relations(), (std::vector<std::string>{"入继 under 丙", "出嗣 under 乙"}));
    EXPECT_EQ(Utf8(Node("丁", 2)->parent->parent->BareLabel()), "戊");
    genealogy.History().Undo();
    genealogy.History().Undo();
    EXPECT_EQ(Relations(), (std::vector<std::string>{"入继 under 丙"}));
    genealogy.History().Undo();
    EXPECT_EQ(Lineage(), kLineage);
}

// A node cut while the copy buffer holds another branch does not lend its
// relation to what that buffer pastes.
TEST_F(LineageGenealogy, ACutOfABranchNotCopiedCarriesNothing) {
    ASSERT_TRUE(genealogy.CopyBranch(Node("丁", 1)));
    genealogy.CutBranch(Node("丁"));
    ASSERT_NE(genealogy.PasteUnder(Node("戊")), nullptr);
    EXPECT_EQ(Relations(), (std::vector<std::string>{"入继 under 丙"}));
}

// A branch whose deletion cannot be saved keeps its persons' rows, yet the
// node has gone: the lineage names the nodes that are left.
TEST_F(LineageGenealogy, ADeletionTheTreeFileRefusedStillRenamesTheNodesLeft) {
    genealogy.SetTreePath(dir.filePath(QStringLiteral("missing/g.tre")));
    ASSERT_TRUE(genealogy.DeleteBranch(Node("乙")));
    EXPECT_EQ(prompt.texts().size(), 1u); // the failed save
    prompt.Reset();
    EXPECT_EQ(Relations(), (std::vector<std::string>{"入继 under 丙"}));
    genealogy.History().Undo();
    EXPECT_EQ(Lineage(), kLineage);
    EXPECT_EQ(Relations(), kAtHome);
}

// A person cut whole comes back with the same keys: nothing is rewritten.
TEST_F(LineageGenealogy, APersonCutWholeKeepsHisLineageForThePaste) {
    ASSERT_TRUE(genealogy.CopyBranch(Node("甲")));
    genealogy.CutBranch(Node("甲"));
    EXPECT_EQ(Lineage(), kLineage);
    ASSERT_NE(genealogy.PasteUnder(nullptr), nullptr);
    EXPECT_EQ(Lineage(), kLineage);
    EXPECT_EQ(Relations(), kAtHome);
}

} // namespace
