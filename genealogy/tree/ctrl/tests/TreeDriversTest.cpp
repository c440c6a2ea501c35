#include "FamilyTreeCtrl.h"

#include "GbText.h"

#include "CodePage.h"
#include "Genealogy.h"
#include "LittleEndianWriter.h"
#include "ScratchPersons.h"
#include "ScriptedPrompt.h"
#include "TreeDescription.h"
#include "TreeFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// One record of a binary tree file.
struct Record {
    quint16 childCount;
    QByteArray text;
    quint32 personId;
};

// count, then the sentinel and the records.
QByteArray TreBytes(quint16 count, quint16 topLevel, const std::vector<Record>& records) {
    QByteArray bytes;
    AppendLittleEndian(bytes, count, 2);
    AppendLittleEndian(bytes, topLevel, 2);
    AppendLittleEndian(bytes, 0, 2);
    AppendLittleEndian(bytes, 0x20, 4);
    AppendLittleEndian(bytes, 0, 4);
    for (const Record& r : records) {
        AppendLittleEndian(bytes, r.childCount, 2);
        AppendLittleEndian(bytes, static_cast<quint32>(r.text.size()), 2);
        bytes.append(r.text);
        AppendLittleEndian(bytes, 0, 4);
        AppendLittleEndian(bytes, r.personId, 4);
    }
    return bytes;
}

// The tree in pre-order, one "label #id" per node, labels in UTF-8.
std::vector<std::string> DescribeTree(const CFamilyTreeCtrl& ctrl) {
    return ::DescribeTree(ctrl.Root(), WithLevels::No);
}

// A (B), C with ids 7, 9, 8.
const QByteArray kGoodTre = TreBytes(3, 2, {{1, "A", 7}, {0, "B", 9}, {0, "C", 8}});

struct DriverFixture : testing::Test {
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl ctrl{genealogy};
    ScratchPersons persons{genealogy};
    bool saveModifiedAnswer = true; // the unsaved-changes question's answer
    int saveModifiedCalls = 0;

    DriverFixture() {
        QGuiApplication::clipboard()->clear();
        genealogy.SetUnsavedChangesQuestion([this] {
            ++saveModifiedCalls;
            return saveModifiedAnswer;
        });
    }

    void TearDown() override {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the wait cursor is gone
        EXPECT_EQ(prompt.unused(), 0u);
    }

    QString UseFile(const char* name, const QByteArray* bytes = nullptr) {
        genealogy.SetTreePath(dir.filePath(QString::fromUtf8(name)));
        if (bytes) {
            QFile file(genealogy.TreePath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_EQ(file.write(*bytes), bytes->size());
        }
        return genealogy.TreePath();
    }

    QByteArray FileBytes() const {
        QFile file(genealogy.TreePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // 张三 (李四 (王五), 赵六), 孙七 with ids 5, 42, 7, 3, 11; 赵六 carries the
    // drop highlight.  The document is left unmodified.
    void BuildClan() {
        TreeNode* zhang = genealogy.InsertNode(Gb("张三"), nullptr);
        TreeNode* li = genealogy.InsertNode(Gb("李四"), zhang);
        TreeNode* wang = genealogy.InsertNode(Gb("王五"), li);
        TreeNode* zhao = genealogy.InsertNode(Gb("赵六"), zhang);
        TreeNode* sun = genealogy.InsertNode(Gb("孙七"), nullptr);
        const std::pair<TreeNode*, qint32> ids[] = {
            {zhang, 5}, {li, 42}, {wang, 7}, {zhao, 3}, {sun, 11}};
        for (auto [node, id] : ids)
            node->personId = id;
        zhao->dropHighlighted = true;
        ctrl.RelabelBelow(ctrl.Root());
        genealogy.SetModified(false);
    }

    std::vector<std::string> Describe() const { return DescribeTree(ctrl); }

    void Load(TREE_TYPE format) {
        if (format == TREE_TYPE_CLIPBOARD)
            ctrl.LoadClipboardTree();
        else
            genealogy.LoadTree(format);
    }
    bool Save(TREE_TYPE format) {
        if (format != TREE_TYPE_CLIPBOARD)
            return genealogy.SaveTree(format);
        ctrl.CopyTreeText();
        return true;
    }
};

const std::vector<std::string> kClan = {"[1世]张三 #5", "[2世]李四 #42", "[3世]王五 #7",
                                        "[2世]赵六 #3", "[1世]孙七 #11"};

// A damaged file first asked to delete all nodes, 确定 the default, and the
// next edit wrote the emptied tree over the file: now nothing is asked, and
// the load says it gave no tree.
TEST_F(DriverFixture, ADamagedTreFileIsToldWithoutAQuestion) {
    QByteArray cutInLastId = kGoodTre;
    cutInLastId.chop(1);
    const QByteArray cases[] = {
        cutInLastId,
        kGoodTre.left(9),                                        // inside the sentinel
        TreBytes(2, 2, {{1, "A", 1}, {0, "B", 2}}),              // the counts claim more nodes
        TreBytes(3, 1, {{0, "A", 1}, {0, "B", 2}, {0, "C", 3}}), // and fewer
    };
    for (const QByteArray& bytes : cases) {
        prompt.Reset();
        ctrl.Model()->DeleteAll();
        genealogy.SetLastPersonId(50);
        genealogy.SetModified(true);
        const QString path = UseFile("damaged.tre", &bytes);
        EXPECT_FALSE(genealogy.LoadTree(TREE_TYPE_TRE));
        EXPECT_EQ(prompt.texts(),
                  (std::vector<QString>{
                      QStringLiteral("文件%1不是有效的族谱文件，无法打开！").arg(path)}));
        EXPECT_FALSE(genealogy.IsModified()); // the periodic save must not replace the file
        EXPECT_EQ(genealogy.LastPersonId(), 50);
        EXPECT_EQ(FileBytes(), bytes);
    }
}

TEST_F(DriverFixture, AMissingTreFileIsToldWithoutAQuestion) {
    const QString path = UseFile("missing.tre");
    EXPECT_FALSE(genealogy.LoadTree(TREE_TYPE_TRE));
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("无法打开文件%1！（文件不存在）").arg(path));
    EXPECT_FALSE(genealogy.IsModified());
}

TEST_F(DriverFixture, EmptyTreFileLoadsAsAnEmptyTreeSilently) {
    const QByteArray cases[] = {QByteArray(), QByteArray("\0\0", 2)};
    for (const QByteArray& bytes : cases) {
        genealogy.SetLastPersonId(12);
        genealogy.SetModified(true);
        UseFile("empty.tre", &bytes);
        Load(TREE_TYPE_TRE);
        EXPECT_TRUE(prompt.shown().empty());
        EXPECT_EQ(ctrl.GetCount(), 0);
        EXPECT_FALSE(genealogy.IsModified());
        EXPECT_EQ(genealogy.LastPersonId(), 12);
    }
}

TEST_F(DriverFixture, LoadedTreFileIsLabelledAndUnmodified) {
    UseFile("good.tre", &kGoodTre);
    Load(TREE_TYPE_TRE);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(Describe(), (std::vector<std::string>{"[1世]A #7", "[2世]B #9", "[1世]C #8"}));
    EXPECT_EQ(genealogy.LastPersonId(), 9); // the largest id, not the last one
    EXPECT_FALSE(genealogy.IsModified());
}

TEST_F(DriverFixture, TreRoundTripKeepsNamesShapeIdsAndOrder) {
    BuildClan();
    genealogy.SetModified(true);
    UseFile("clan.tre");
    EXPECT_TRUE(Save(TREE_TYPE_TRE));
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_FALSE(genealogy.IsModified());

    TreeItemList saved;
    quint32 largest = 0;
    ASSERT_TRUE(ReadTreeFile(genealogy.TreePath(), saved, largest).ok());
    ASSERT_EQ(saved.count, 5);
    const quint32 states[] = {0, 0, 0, kDropHighlightedState, 0};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(saved.entries[static_cast<size_t>(i)].state, states[i - 1]) << i;

    Genealogy readerGenealogy(prompt);
    CFamilyTreeCtrl reader(readerGenealogy);
    readerGenealogy.SetTreePath(genealogy.TreePath());
    readerGenealogy.LoadTree(TREE_TYPE_TRE);
    EXPECT_EQ(DescribeTree(reader), kClan);
    EXPECT_EQ(readerGenealogy.LastPersonId(), 42);
    EXPECT_FALSE(readerGenealogy.IsModified());
}

// The text formats keep no person ids: every node used to come back with id
// 0, and nothing could ever be stored for it.  The ids go above those
// handed out and those of the database; the file, which cannot keep them,
// is not made to be written again.
TEST_F(DriverFixture, TextFormatsGiveFreshIdsAboveTheCounterAndTheDatabase) {
    BuildClan();
    for (auto [format, name] :
         {std::pair{TREE_TYPE_IDT, "clan.idt"}, std::pair{TREE_TYPE_CSV, "clan.csv"}}) {
        UseFile(name);
        Save(format);
        for (auto [counter, stored, first] : {std::tuple{99, 20, 100}, std::tuple{30, 250, 251}}) {
            ctrl.Model()->DeleteAll();
            genealogy.SetLastPersonId(counter);
            persons.Clear();
            persons.Store(stored);
            genealogy.SetModified(true);
            Load(format);
            EXPECT_TRUE(prompt.shown().empty()) << name;
            const int firstId = first; // a lambda cannot capture a structured binding everywhere
            const auto id = [firstId](int n) { return " #" + std::to_string(firstId + n); };
            EXPECT_EQ(Describe(), (std::vector<std::string>{
                                      "[1世]张三" + id(0), "[2世]李四" + id(1), "[3世]王五" + id(2),
                                      "[2世]赵六" + id(3), "[1世]孙七" + id(4)}))
                << name;
            EXPECT_EQ(genealogy.LastPersonId(), first + 4);
            EXPECT_FALSE(genealogy.IsModified());
        }
    }
}

// A binary file keeps the ids it holds; a node it stores without one gets
// a fresh id, and the document is modified so that the next save keeps it.
TEST_F(DriverFixture, TreNodesWithoutIdGetFreshOnesThatTheNextSaveKeeps) {
    const QByteArray bytes = TreBytes(4, 2, {{2, "A", 7}, {0, "B", 0}, {0, "C", 30}, {0, "D", 0}});
    UseFile("partly.tre", &bytes);
    persons.Store(12);
    Load(TREE_TYPE_TRE);
    EXPECT_TRUE(prompt.shown().empty());
    const std::vector<std::string> given = {"[1世]A #7", "[2世]B #31", "[2世]C #30", "[1世]D #32"};
    EXPECT_EQ(Describe(), given);
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_TRUE(Save(TREE_TYPE_TRE));

    Genealogy readerGenealogy(prompt);
    CFamilyTreeCtrl reader(readerGenealogy);
    ScratchPersons readerPersons(readerGenealogy);
    readerGenealogy.SetTreePath(genealogy.TreePath());
    readerPersons.Store(40);
    readerGenealogy.LoadTree(TREE_TYPE_TRE);
    EXPECT_EQ(DescribeTree(reader), given);
    EXPECT_FALSE(readerGenealogy.IsModified());
}

TEST_F(DriverFixture, TextReadersReportTheirOwnErrorsWithoutTheQuestion) {
    struct Case {
        TREE_TYPE format;
        const char* name;
        QByteArray bytes;
        const char* message; // %1: the path
    } cases[] = {
        {TREE_TYPE_IDT, "empty.idt", "", "缩进文件%1无效或是空的，无法打开！"},
        {TREE_TYPE_CSV, "empty.csv", "", "CSV文件%1是空的！"},
        {TREE_TYPE_CSV, "bad.csv", ",,A\n", "CSV文件%1无效，无法打开！"},
    };
    for (const Case& c : cases) {
        prompt.Reset();
        BuildClan();
        genealogy.SetModified(true);
        const QString path = UseFile(c.name, &c.bytes);
        Load(c.format);
        ASSERT_EQ(prompt.texts().size(), 1u) << c.name;
        EXPECT_EQ(prompt.texts()[0], QString::fromUtf8(c.message).arg(path));
        EXPECT_EQ(ctrl.GetCount(), 5); // no question, nothing removed here
        EXPECT_FALSE(genealogy.IsModified());
        ctrl.Model()->DeleteAll();
    }
}

TEST_F(DriverFixture, EmptyTreeSavesAZeroByteFile) {
    const QByteArray old = kGoodTre;
    UseFile("clan.tre", &old);
    genealogy.SetModified(true);
    Save(TREE_TYPE_TRE);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_TRUE(QFile::exists(genealogy.TreePath()));
    EXPECT_EQ(FileBytes(), QByteArray());
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("clan.tre")}); // no temporary left
}

TEST_F(DriverFixture, TreeTooLargeForAFileIsRefusedBeforeWriting) {
    TreeItemList flat;
    ASSERT_TRUE(flat.Allocate(kMaxTreeNodes));
    flat.entries[0].childCount = kMaxTreeNodes;
    for (size_t i = 1; i < flat.entries.size(); ++i)
        flat.entries[i].text = "n";
    flat.count = kMaxTreeNodes;
    ASSERT_TRUE(genealogy.InsertItems(flat, nullptr, CFamilyTreeCtrl::WithSiblings));
    genealogy.InsertNode("one too many", nullptr);
    UseFile("big.tre", &kGoodTre);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    for (TREE_TYPE format : {TREE_TYPE_TRE, TREE_TYPE_CLIPBOARD}) {
        prompt.Reset();
        genealogy.SetModified(true);
        Save(format);
        EXPECT_EQ(prompt.texts(), std::vector<QString>{QStringLiteral(
                                      "无法保存65535人：一部族谱最多只能容纳65534人！")});
        EXPECT_TRUE(genealogy.IsModified());
    }
    EXPECT_EQ(FileBytes(), kGoodTre);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// A failed outline or table save used to count as saved, and closing then
// lost the changes without a question.
TEST_F(DriverFixture, AFailedSaveKeepsTheChangesToSaveInEveryFormat) {
    struct Case {
        TREE_TYPE format;
        const char* name;
        const char* message;
        bool modifiedAfter;
    } cases[] = {
        {TREE_TYPE_TRE, "no/such/folder/clan.tre", "无法打开输出文件%1！（文件夹不存在）", true},
        {TREE_TYPE_IDT, "no/such/folder/clan.idt", "无法打开输出缩进文件%1！（文件夹不存在）",
         true},
        {TREE_TYPE_CSV, "no/such/folder/clan.csv", "无法打开输出CSV文件%1！（文件夹不存在）", true},
    };
    BuildClan();
    for (const Case& c : cases) {
        prompt.Reset();
        genealogy.SetModified(true);
        const QString path = UseFile(c.name);
        EXPECT_FALSE(Save(c.format)) << c.name;
        ASSERT_EQ(prompt.texts().size(), 1u) << c.name;
        EXPECT_EQ(prompt.texts()[0], QString::fromUtf8(c.message).arg(path));
        EXPECT_EQ(genealogy.IsModified(), c.modifiedAfter) << c.name;
    }
}

TEST_F(DriverFixture, UnknownFormatIsRefused) {
    BuildClan();
    UseFile("clan.tre", &kGoodTre);
    genealogy.LoadTree(static_cast<TREE_TYPE>(3));
    EXPECT_FALSE(genealogy.SaveTree(static_cast<TREE_TYPE>(4)));
    EXPECT_EQ(prompt.texts(), (std::vector<QString>{QStringLiteral("未知的文件格式！"),
                                                    QStringLiteral("未知的文件格式！")}));
    EXPECT_EQ(Describe(), kClan);
    EXPECT_EQ(FileBytes(), kGoodTre);
}

TEST_F(DriverFixture, ClipboardRoundTrip) {
    BuildClan();
    for (bool modified : {false, true}) {
        genealogy.SetModified(modified);
        Save(TREE_TYPE_CLIPBOARD);
        EXPECT_EQ(genealogy.IsModified(), modified); // a copy is no save
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("张三\t\t\r\n\t李四\t\r\n\t\t王五\r\n\t赵六\t\r\n孙七\t\t"));

    // The ids go above the database's, where the replaced persons' rows stay.
    UseFile("clan.tre");
    persons.Store(42);
    genealogy.SetModified(false);
    prompt.Answer(PromptAnswer::Ok); // the tree with nodes goes
    Load(TREE_TYPE_CLIPBOARD);
    EXPECT_EQ(saveModifiedCalls, 1);
    EXPECT_EQ(prompt.shown().size(), 1u);
    EXPECT_EQ(Describe(),
              (std::vector<std::string>{"[1世]张三 #43", "[2世]李四 #44", "[3世]王五 #45",
                                        "[2世]赵六 #46", "[1世]孙七 #47"}));
    EXPECT_TRUE(genealogy.IsModified()); // the binary tree file keeps the ids
}

// In a genealogy kept as an outline the ids last for the session only: the
// pasted tree leaves the document as unmodified as before.
TEST_F(DriverFixture, ClipboardIntoAnOutlineGenealogyGivesIdsButNoChange) {
    UseFile("clan.idt");
    genealogy.SetLastPersonId(8);
    QGuiApplication::clipboard()->setText(QStringLiteral("甲\r\n\t乙"));
    Load(TREE_TYPE_CLIPBOARD);
    EXPECT_EQ(Describe(), (std::vector<std::string>{"[1世]甲 #9", "[2世]乙 #10"}));
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(DriverFixture, ClipboardTextCrossesTheCodePageBoundary) {
    QGuiApplication::clipboard()->setText(QStringLiteral("张三\r\n\t李四\r\n\t\t王五"));
    EXPECT_EQ(ctrl.GetClipboardText(), Gb("张三\r\n\t李四\r\n\t\t王五"));
    QGuiApplication::clipboard()->setText(QStringLiteral("東郵"));
    EXPECT_EQ(ctrl.GetClipboardText(), Gb("東郵"));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(ctrl.GetClipboardText(), QByteArray());
}

TEST_F(DriverFixture, CancelledClipboardLoadLeavesEverything) {
    BuildClan();
    genealogy.SetModified(true);
    saveModifiedAnswer = false;
    QGuiApplication::clipboard()->setText(QStringLiteral("甲"));
    Load(TREE_TYPE_CLIPBOARD);
    EXPECT_EQ(saveModifiedCalls, 1);
    EXPECT_EQ(Describe(), kClan);
    EXPECT_TRUE(genealogy.IsModified()); // the unsaved changes are still to be saved
    EXPECT_TRUE(prompt.shown().empty());
}

// An empty or unreadable clipboard used to empty the tree without a word,
// and the next save wrote the empty tree.
TEST_F(DriverFixture, UnreadableClipboardKeepsTheTreeSilently) {
    for (const QString& text : {QString(), QStringLiteral("\t\t甲")}) {
        BuildClan();
        const int clanCount = ctrl.GetCount();
        ASSERT_GT(clanCount, 0);
        genealogy.SetModified(true);
        QGuiApplication::clipboard()->setText(text);
        Load(TREE_TYPE_CLIPBOARD);
        EXPECT_EQ(ctrl.GetCount(), clanCount);
        EXPECT_TRUE(genealogy.IsModified()); // its changes are still to be saved
        EXPECT_TRUE(prompt.shown().empty());
    }
}

TEST_F(DriverFixture, ReadClipboardTextResult) {
    QGuiApplication::clipboard()->setText(QStringLiteral("甲\r\n\t乙"));
    EXPECT_EQ(ctrl.LoadClipboardTree(), Genealogy::ClipboardRead::Read);
    EXPECT_EQ(ctrl.GetCount(), 2);
    saveModifiedAnswer = false;
    EXPECT_EQ(ctrl.LoadClipboardTree(), Genealogy::ClipboardRead::Cancelled);
}

} // namespace
