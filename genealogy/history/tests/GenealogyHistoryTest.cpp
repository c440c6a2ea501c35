/*
 * Drives the history against a real database file and a tree in memory: a test changes the data,
 * scopes or notes the change, then undoes and redoes it. The fixture builds a chain of three
 * persons, whose nodes and rows the tests take apart. Results are read through a separate raw
 * connection and compared row by row, so restored keys and ids count as much as the values.
 * Refusals are provoked by such a connection holding an exclusive transaction.
 */
#include "GenealogyHistory.h"

#include "GbText.h"

#include "DatabaseTesting.h"
#include "FamilyTreeModel.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "TreeDescription.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kKey = "plume";

PersonFields Details(const char* birth, const char* story) {
    PersonFields fields;
    fields.birth = Gb(birth);
    fields.description = Gb(story);
    return fields;
}

// A wife of the given role and surname, with her birth.
PersonSpouse Wife(const char* role, const char* surname, const char* birth) {
    PersonSpouse wife;
    wife.role = QString::fromUtf8(role);
    wife.surname = QString::fromUtf8(surname);
    wife.birth = QString::fromUtf8(birth);
    return wife;
}

// A son with two wives, a further name, an event and a citation.
PersonRecord Son() {
    PersonRecord record;
    record.courtesyName = QStringLiteral("伯厚");
    record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿二")}};
    record.spouses = {Wife("原配", "陈氏", "乾隆三十二年"), Wife("继配", "王氏", "")};
    record.mother = 0;
    record.events = {
        {QStringLiteral("迁居"), QStringLiteral("嘉庆二年"), QStringLiteral("台湾"), {}}};
    record.citations = {{1, QStringLiteral("卷二"), {}}};
    record.living = false;
    return record;
}

// A daughter who married out (适), kept within the clan.
PersonRecord Daughter() {
    PersonRecord record;
    record.sex = PersonSex::Female;
    record.spouses = {Wife("适", "林", "")};
    record.spouses.front().givenName = QStringLiteral("文远");
    record.privacy = PersonPrivacy::Clan;
    return record;
}

// Every row of the tables of the fuller records, in a fixed order.
const char* const kRecordTables[] = {
    "select * from PersonRecord order by idd",
    "select * from PersonOtherName order by idd, position",
    "select * from PersonSpouse order by idd, position",
    "select * from PersonLineage order by idd, position",
    "select * from PersonEvent order by idd, position",
    "select * from PersonCitation order by idd, position",
};

// A genealogy of three: 张一 (张二 (张三)), each with a row of details.
class GenealogyHistoryTest : public testing::Test {
protected:
    // Each inserted node becomes the parent of the next, so the tree is a single chain: person 2
    // is Root()->children[0]->children[0], and deleting his node takes person 3 along.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The result is dropped here because the next line checks what matters, that the
        // connection is open.
        std::ignore = OpenPersonDatabase(db, Path(), kKey);
        ASSERT_TRUE(db.m_connection.IsOpen());
        TreeNode* parent = nullptr;
        for (qint32 id : {1, 2, 3}) {
            parent = model.InsertNode(Gb("张") + QByteArray::number(id), parent);
            parent->personId = id;
            PersonFields baseline;
            ASSERT_EQ(
                CPersonStore::Save(db.m_connection, id, baseline, Details("乾隆三十年", "生平")),
                CPersonStore::SaveOutcome::Inserted);
        }
        model.RelabelBelow(nullptr);
        // Attached only after the nodes are in place, so that building the tree is not itself
        // recorded as a change.
        history.SetModel(&model);
    }
    QString Path() const { return m_dir.path() + QStringLiteral("/g.mdb"); }
    // A new connection for every call sees what is committed in the file, not what the history's
    // own connection may still hold open.
    std::vector<QByteArrayList> Table() {
        return RawConnection(Path(), kKey).Rows("select * from PersonInfo order by NO");
    }
    std::vector<std::vector<QByteArrayList>> RecordTables() {
        RawConnection raw(Path(), kKey);
        std::vector<std::vector<QByteArrayList>> tables;
        for (const char* table : kRecordTables)
            tables.push_back(raw.Rows(table));
        return tables;
    }
    // 张二 a son with two wives, 张三 a daughter whose details row went.
    void GiveRecords() {
        ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 2, Son()));
        ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 3, Daughter()));
        // Deleted past the stores, so that person 3 keeps a fuller record without a PersonInfo
        // row. A restore has to reproduce that state too and must not invent the row.
        ASSERT_EQ(RawConnection(Path(), kKey).Exec("delete from PersonInfo where idd=3"), 0);
    }
    std::vector<std::string> Tree() const { return DescribeTree(model.Root()); }
    // What the tree control does for a branch deleted with its records.
    void DeleteBranch(TreeNode* top, const std::vector<qint32>& personIds) {
        // The scope closes when the helper returns, after the node is gone, so records and nodes
        // become one step. A failing ASSERT leaves only this helper, which is why callers check
        // the outcome again.
        const ChangeScope change(&history, QStringLiteral("删除"));
        ASSERT_TRUE(history.DeletePersonRecords(personIds));
        model.DeleteNode(top);
    }

    // Members are destroyed from the last to the first: the history goes before the model and the
    // connection it refers to, and the directory with the database file goes last.
    QTemporaryDir m_dir;
    CGenealogyDatabase db;
    FamilyTreeModel model;
    GenealogyHistory history{db.m_connection};
};

TEST_F(GenealogyHistoryTest, ADeletedBranchComesBackWithItsRecordsExactly) {
    const auto table = Table();
    const auto tree = Tree();
    DeleteBranch(model.Root()->children[0]->children[0], {2, 3});
    // Only the row of person 1 is left; 2 and 3 went with the branch.
    ASSERT_EQ(Table().size(), 1u);
    const auto treeAfter = Tree();
    ASSERT_EQ(history.Stack().count(), 1);
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("删除"));

    // The second round starts from what the first redo left, so it shows that a deletion done
    // again can be restored again.
    for (int round = 0; round < 2; ++round) {
        const AppliedChange undone = history.Undo();
        EXPECT_TRUE(undone.treeChanged);
        EXPECT_FALSE(undone.databaseRefused);
        // Undo points the view at the node that came back; redo, further down, points at its
        // parent, as the node itself is gone by then.
        EXPECT_EQ(undone.seenNode, model.Root()->children[0]->children[0]);
        EXPECT_EQ(Table(), table); // keys, ids and every value
        EXPECT_EQ(Tree(), tree);
        const AppliedChange redone = history.Redo();
        EXPECT_TRUE(redone.treeChanged);
        EXPECT_EQ(redone.seenNode, model.Root()->children[0]);
        EXPECT_EQ(Table().size(), 1u);
        EXPECT_EQ(Tree(), treeAfter);
    }
}

TEST_F(GenealogyHistoryTest, ADeletedBranchBringsBackItsFullerRecordsExactly) {
    GiveRecords();
    const auto table = Table();
    const auto records = RecordTables();
    DeleteBranch(model.Root()->children[0]->children[0], {2, 3});
    EXPECT_EQ(Table().size(), 1u);
    // Deleting the persons must empty the tables of the fuller records as well, or leftovers would
    // collide with the restored rows or falsify the comparison below.
    for (const auto& rows : RecordTables())
        EXPECT_TRUE(rows.empty());

    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(history.Undo().databaseRefused);
        EXPECT_EQ(Table(), table);
        EXPECT_EQ(RecordTables(), records);
        // Equal rows show that the file is the same; loading shows besides that the store still
        // builds the same record from them.
        EXPECT_EQ(PersonRecordStore::Load(db.m_connection, 2), Son());
        EXPECT_EQ(PersonRecordStore::Load(db.m_connection, 3), Daughter());
        EXPECT_FALSE(history.Redo().databaseRefused);
        EXPECT_EQ(Table().size(), 1u);
        EXPECT_EQ(PersonRecordStore::Read(db.m_connection, {2, 3}), PersonRecordStore::Records{});
    }
}

// The rows and the records come back together or not at all.
TEST_F(GenealogyHistoryTest, RecordsThatCannotComeBackStayAwayWithTheirRows) {
    GiveRecords();
    DeleteBranch(model.Root()->children[0], {1, 2, 3});
    RawConnection holder(Path(), kKey);
    // The exclusive transaction of this second connection keeps the history's connection from
    // writing, so the restore is refused as a whole.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    EXPECT_TRUE(history.Undo().databaseRefused);
    // The lock has to go before the tables are read, since Table and RecordTables open connections
    // of their own that it would hold up too.
    ASSERT_EQ(holder.Exec("COMMIT"), 0);
    EXPECT_TRUE(Table().empty());
    for (const auto& rows : RecordTables())
        EXPECT_TRUE(rows.empty());
}

// The tree and the database may part here: a refused restore is reported, but the step still
// counts as undone and the nodes return without their rows.
TEST_F(GenealogyHistoryTest, RecordsThatCannotComeBackAreReported) {
    DeleteBranch(model.Root()->children[0], {1, 2, 3});
    RawConnection holder(Path(), kKey);
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    const AppliedChange undone = history.Undo();
    EXPECT_TRUE(undone.databaseRefused);
    EXPECT_EQ(Tree().size(), 3u); // the nodes are back all the same
    ASSERT_EQ(holder.Exec("COMMIT"), 0);
    EXPECT_TRUE(Table().empty()); // and no row came half way
}

TEST_F(GenealogyHistoryTest, RecordsThatCannotBeReadOrDeletedStay) {
    RawConnection holder(Path(), kKey);
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    {
        // Inside a change the records must be read before they are deleted, since undo needs them.
        // With the file locked nothing is noted, so the closing scope has no step to push, as the
        // count of 0 at the end confirms.
        const ChangeScope change(&history, QStringLiteral("删除"));
        EXPECT_FALSE(history.DeletePersonRecords({2, 3}));
    }
    EXPECT_FALSE(history.DeletePersonRecords({2, 3})); // outside a change: no read, the delete
    ASSERT_EQ(holder.Exec("COMMIT"), 0);
    EXPECT_EQ(Table().size(), 3u);
    EXPECT_EQ(history.Stack().count(), 0);
}

TEST_F(GenealogyHistoryTest, SavedDetailsAreUndoneAndRedone) {
    PersonFields baseline = Details("乾隆三十年", "生平");
    const PersonFields typed = Details("乾隆三十一年", "生平更长");
    ASSERT_EQ(CPersonStore::Update(db.m_connection, 2, baseline, typed),
              CPersonStore::SaveOutcome::Updated);
    // The save is already done when it is noted, so noting it must not write again. The last
    // argument says that the save updated a row and did not insert one.
    history.NoteDetailsSaved(2, Details("乾隆三十年", "生平"), typed, false);
    const auto typedTable = Table();

    const AppliedChange undone = history.Undo();
    // Saved details leave the tree alone; the report names the person instead, so that a view can
    // show whose data changed.
    EXPECT_FALSE(undone.treeChanged);
    EXPECT_EQ(undone.personId, 2);
    PersonFields read;
    ASSERT_EQ(CPersonStore::Load(db.m_connection, 2, read), CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(read, Details("乾隆三十年", "生平"));
    history.Redo();
    EXPECT_EQ(Table(), typedTable);
}

TEST_F(GenealogyHistoryTest, SavedRecordsAreUndoneAndRedoneExactly) {
    GiveRecords();
    const auto table = Table();
    const auto records = RecordTables();
    PersonRecord remarried = Son();
    // PersonInfo holds the first spouse as well, so dropping 陈氏 and moving 王氏 up changes that
    // table along with PersonSpouse, and undo has to put both right.
    remarried.spouses.erase(remarried.spouses.begin()); // the second wife is now the first
    remarried.events.clear();
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 2, remarried));
    // Takes the record before the save, the one after it, and false because person 2 had his
    // PersonInfo row already.
    history.NoteRecordSaved(2, Son(), remarried, false);
    const auto savedTable = Table();
    const auto savedRecords = RecordTables();
    ASSERT_EQ(history.Stack().count(), 1);
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("修改人员记录"));

    for (int round = 0; round < 2; ++round) {
        const AppliedChange undone = history.Undo();
        EXPECT_FALSE(undone.treeChanged);
        EXPECT_FALSE(undone.databaseRefused);
        EXPECT_EQ(undone.personId, 2);
        EXPECT_EQ(Table(), table); // the first spouse of PersonInfo too
        EXPECT_EQ(RecordTables(), records);
        EXPECT_EQ(history.Redo().personId, 2);
        EXPECT_EQ(Table(), savedTable);
        EXPECT_EQ(RecordTables(), savedRecords);
    }
}

// A first spouse given to a person without a details row makes one; its
// undo takes that row away again.
TEST_F(GenealogyHistoryTest, ARowMadeForTheFirstSpouseGoesByUndo) {
    // Person 9 has neither a node nor a row, so the table taken here holds just the three rows of
    // the fixture.
    const auto table = Table();
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 9, Son()));
    // The final true says that the save made the PersonInfo row. Undo then writes the empty record
    // and deletes the row, where false would leave it behind.
    history.NoteRecordSaved(9, {}, Son(), true);
    history.Undo();
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(PersonRecordStore::Read(db.m_connection, {9}), PersonRecordStore::Records{});
    history.Redo();
    // The three rows of the fixture and the one for person 9, which the redone save makes once
    // more.
    EXPECT_EQ(Table().size(), 4u);
    EXPECT_EQ(PersonRecordStore::Load(db.m_connection, 9), Son());
}

TEST_F(GenealogyHistoryTest, AnInsertedRowGoesByUndoAndComesByRedo) {
    PersonFields baseline;
    const PersonFields typed = Details("嘉庆元年", "");
    ASSERT_EQ(CPersonStore::Save(db.m_connection, 9, baseline, typed),
              CPersonStore::SaveOutcome::Inserted);
    // Noted as inserted, so undo deletes the whole row and does not merely blank its fields: the
    // count falls from 4 to 3.
    history.NoteDetailsSaved(9, {}, typed, true);
    history.Undo();
    EXPECT_EQ(Table().size(), 3u);
    history.Redo();
    PersonFields read;
    ASSERT_EQ(CPersonStore::Load(db.m_connection, 9, read), CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(read, typed);
}

TEST_F(GenealogyHistoryTest, WhatMakesNoStep) {
    PersonFields named;
    named.personName = Gb("张三");
    history.NoteDetailsSaved(3, {}, named, false); // only the name, which the label keeps
    history.NoteDetailsSaved(3, {}, named, true);  // a new row of the name alone
    // Id 0 stands for no person, so even real details or a real record noted under it make no
    // step.
    history.NoteDetailsSaved(0, {}, Details("元年", ""), false);
    history.NoteRecordSaved(2, Son(), Son(), false); // an unchanged record
    history.NoteRecordSaved(0, {}, Son(), false);
    {
        // Scopes in which nothing changed leave nothing on the stack, nested or not.
        const ChangeScope outer(&history, QStringLiteral("外"));
        const ChangeScope inner(&history, QStringLiteral("内"));
    }
    EXPECT_EQ(history.Stack().count(), 0);
    // With an empty stack Undo does nothing and returns a report that says so.
    EXPECT_EQ(history.Undo().treeChanged, false);
}

TEST_F(GenealogyHistoryTest, NestedChangesAreOneStepAndReplayNotesNothing) {
    {
        const ChangeScope outer(&history, QStringLiteral("粘贴"));
        model.InsertNode(Gb("甲"), nullptr);
        // The inner scope is destroyed first but pushes nothing of its own; its change of label
        // joins the outer step, which keeps the outer text.
        const ChangeScope inner(&history, QStringLiteral("改名"));
        model.SetNodeLabel(model.Root()->children[1], Gb("乙"));
    }
    ASSERT_EQ(history.Stack().count(), 1);
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("粘贴"));
    history.Undo();
    // After the undo the pasted step is still on the stack as the one to redo. Noting a save drops
    // it and pushes the new step, so the count is 1 again, now for a different step.
    history.NoteDetailsSaved(1, {}, Details("元年", ""), false); // a save between the steps
    EXPECT_FALSE(history.Stack().canRedo()); // a new step ends what could be redone
    EXPECT_EQ(history.Stack().count(), 1);
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("修改人员信息"));
    // The undo took 甲 out together with its new label, and dropping the step to redo leaves the
    // tree as it is.
    EXPECT_EQ(Tree().size(), 3u);
}

TEST_F(GenealogyHistoryTest, AnotherTreeClearsTheHistory) {
    DeleteBranch(model.Root()->children[0], {1, 2, 3});
    FamilyTreeModel other;
    // Steps refer to nodes of the tree they were recorded on and would mean nothing in another
    // one, so the stack is emptied.
    history.SetModel(&other);
    EXPECT_EQ(history.Stack().count(), 0);
    other.InsertNode("a", nullptr);
    history.SetModel(nullptr);
    // The history takes its recorder off a model it leaves; otherwise that model would go on
    // handing its edits to a history no longer meant for it.
    EXPECT_EQ(other.EditRecorder(), nullptr);
}

} // namespace
