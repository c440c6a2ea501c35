#include "Genealogy.h"

#include "GbText.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "ScriptedPrompt.h"
#include "TreeDescription.h"
#include "TreeFiles.h"
#include "TreeQueries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A founder with two wives, the second the mother, and a migration.
PersonRecord Founder() {
    PersonRecord record;
    record.artName = QStringLiteral("松溪");
    PersonSpouse first;
    first.role = QStringLiteral("原配");
    first.surname = QStringLiteral("陈氏");
    first.death = QStringLiteral("道光元年");
    PersonSpouse second;
    second.role = QStringLiteral("继配");
    second.surname = QStringLiteral("王");
    second.givenName = QStringLiteral("淑贞");
    record.spouses = {first, second};
    record.events = {{QStringLiteral("迁居"), QStringLiteral("道光三年"), QStringLiteral("厦门"),
                      QStringLiteral("贩茶")}};
    return record;
}

PersonRecord Daughter() {
    PersonRecord record;
    record.sex = PersonSex::Female;
    record.mother = 1;
    record.rank = QStringLiteral("长女");
    return record;
}

// A genealogy opened from a two-generation tree file, 甲 (乙, 丙), with ids
// 1, 2, 3 and a row for each person in its encrypted database.
struct OpenGenealogy : testing::Test {
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};

    OpenGenealogy() {
        const QString tree = dir.filePath(QStringLiteral("g.tre"));
        TreeItemList list;
        list.Allocate(3);
        list.count = 3;
        list.entries[0].childCount = 1;
        const char* names[] = {"甲", "乙", "丙"};
        for (int i = 1; i <= 3; ++i) {
            list.entries[i].text = Gb(names[i - 1]);
            list.entries[i].personId = i;
        }
        list.entries[1].childCount = 2;
        EXPECT_TRUE(WriteTreeFile(tree, list).ok());
        genealogy.SetTreePath(tree);
        EXPECT_EQ(genealogy.Open(DatabasePath(), genealogy.Database().m_strPassword).database.file,
                  PersonDatabaseFile::Created);
        for (qint32 id = 1; id <= 3; ++id)
            StoreRow(id);
    }
    ~OpenGenealogy() override { EXPECT_EQ(prompt.unused(), 0u); }

    QString DatabasePath() const { return dir.filePath(QStringLiteral("g.mdb")); }
    TreeNode* Node(const char* name) const {
        const std::vector<TreeNode*> found = FindByBareName(genealogy.Root(), Gb(name));
        return found.empty() ? nullptr : found.front();
    }
    void StoreRow(qint32 id) {
        PersonFields baseline;
        PersonFields shown;
        shown.personName = Gb("某");
        EXPECT_EQ(CPersonStore::Save(genealogy.Database().m_connection, id, baseline, shown),
                  CPersonStore::SaveOutcome::Inserted);
    }
    bool HasRow(qint32 id) {
        PersonFields fields;
        return CPersonStore::Load(genealogy.Database().m_connection, id, fields) ==
               CPersonStore::LoadOutcome::Found;
    }
    // The stored fuller records of `ids`, as the tables hold them.
    PersonRecordStore::Records Stored(const std::vector<qint32>& ids) {
        return PersonRecordStore::Read(genealogy.Database().m_connection, ids).value();
    }
    std::vector<std::string> Tree() const { return DescribeTree(genealogy.Root(), WithLevels::No); }
};

// 乙's 永乐 is read near his father 甲's 洪武; 丙's 太平 is far from every
// day his family names and of no regime the dates give (明), so he has no
// birthday to be sorted by, until the genealogy sets 辽, which it keeps
// for its next opening.
TEST_F(OpenGenealogy, DatesAreReadInTheFamilysTimeAndInTheRegimesSet) {
    genealogy.SetCalendarPath(QStringLiteral(CALENDAR_FILE));
    const auto storeBirth = [&](qint32 id, const char* birth) {
        PersonFields baseline;
        ASSERT_EQ(CPersonStore::Load(genealogy.Database().m_connection, id, baseline),
                  CPersonStore::LoadOutcome::Found);
        PersonFields shown = baseline;
        shown.birth = Gb(birth);
        ASSERT_EQ(CPersonStore::Save(genealogy.Database().m_connection, id, baseline, shown),
                  CPersonStore::SaveOutcome::Updated);
    };
    storeBirth(1, "洪武三年");
    storeBirth(3, "太平二年");
    EXPECT_EQ(genealogy.ReadDateOf(Node("乙"), Gb("永乐三年正月初一")).meaning,
              QStringLiteral("公元1405年1月31日（儒略历）"));
    EXPECT_TRUE(genealogy.ReadDateOf(nullptr, Gb("永乐三年正月初一")).IsAmbiguous());
    EXPECT_EQ(genealogy.GuessedRegimes(), QStringList{QStringLiteral("明")});
    EXPECT_TRUE(genealogy.ReadDateOf(Node("丙"), Gb("太平二年")).IsAmbiguous());
    EXPECT_EQ(genealogy.BirthDay(Node("丙")), std::nullopt);

    ASSERT_TRUE(genealogy.SetDefaultRegimes({QStringLiteral("辽")}));
    const RecordDate liao = genealogy.ReadDateOf(Node("丙"), Gb("太平二年"));
    EXPECT_EQ(liao.meaning, QStringLiteral("公元1022年"));
    EXPECT_EQ(genealogy.BirthDay(Node("丙")), liao.firstJdn);
    EXPECT_EQ(genealogy.DateRegimes(), QStringList{QStringLiteral("辽")});
    EXPECT_EQ(genealogy.Open(DatabasePath(), genealogy.Database().m_strPassword).database.file,
              PersonDatabaseFile::Opened);
    EXPECT_EQ(genealogy.DefaultRegimes(), QStringList{QStringLiteral("辽")});
    EXPECT_TRUE(prompt.shown().empty());
}

// Without a database the regimes are not kept, and the user is told.
TEST_F(OpenGenealogy, RegimesAClosedGenealogyCannotKeepAreTold) {
    genealogy.Close();
    EXPECT_FALSE(genealogy.SetDefaultRegimes({QStringLiteral("明")}));
    ASSERT_EQ(prompt.texts().size(), 1U);
    EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral("族谱的朝代没有保存")));
}

TEST_F(OpenGenealogy, OpensUnmodifiedWithTheFilesIds) {
    EXPECT_EQ(Tree(), (std::vector<std::string>{"[1世]甲 #1", "[2世]乙 #2", "[2世]丙 #3"}));
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_EQ(genealogy.LastPersonId(), 3);
}

// A new id passes every id of the tree, of the database and handed out.
TEST_F(OpenGenealogy, NewPersonsTakeIdsNoOneHolds) {
    StoreRow(40); // a row whose node went long ago
    TreeNode* added = genealogy.AddPerson(Node("甲"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->personId, 41);
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_TRUE(genealogy.Rename(added, Gb("丁")));
    EXPECT_FALSE(genealogy.Rename(added, Gb("丁"))); // unchanged
    EXPECT_FALSE(genealogy.Rename(added, {}));
    EXPECT_EQ(genealogy.AddPerson(nullptr)->personId, 42);
    EXPECT_EQ(Tree().back(), "??? #42");               // named in the label editor
    EXPECT_EQ(genealogy.History().Stack().count(), 3); // two additions and a rename
}

// The branch's rows go with its nodes as one step, and come back with it.
TEST_F(OpenGenealogy, ABranchDeletedWithItsRowsIsOneStep) {
    ASSERT_TRUE(genealogy.CopyBranch(Node("乙")));
    ASSERT_NE(genealogy.PasteUnder(Node("丙")), nullptr); // 乙 now stands twice
    ASSERT_TRUE(genealogy.DeleteBranch(Node("甲")));
    EXPECT_TRUE(Tree().empty());
    EXPECT_FALSE(HasRow(1));
    EXPECT_FALSE(HasRow(2));
    EXPECT_FALSE(HasRow(3));
    EXPECT_EQ(genealogy.PersonsOnlyIn(nullptr), std::vector<qint32>{});
    genealogy.History().Undo();
    EXPECT_TRUE(HasRow(1) && HasRow(2) && HasRow(3));
    EXPECT_EQ(Tree(),
              (std::vector<std::string>{"[1世]甲 #1", "[2世]乙 #2", "[2世]丙 #3", "[3世]乙 #2"}));
    // A person who stands elsewhere too keeps his row.
    EXPECT_EQ(genealogy.PersonsOnlyIn(Node("丙")), std::vector<qint32>{3});
}

// The rows of a deleted branch went at once and the tree file only at the
// next periodic save: a kill in between left the file showing the branch
// with its details gone.
TEST_F(OpenGenealogy, ABranchDeletedIsOnDiskBeforeItsRowsGo) {
    ASSERT_TRUE(genealogy.DeleteBranch(Node("乙")));
    TreeItemList onDisk;
    quint32 largest = 0;
    ASSERT_TRUE(ReadTreeFile(genealogy.TreePath(), onDisk, largest).ok());
    EXPECT_EQ(onDisk.count, 2);
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_FALSE(HasRow(2));

    // A file that cannot be written keeps the rows its old contents show.
    const QString treePath = genealogy.TreePath();
    genealogy.SetTreePath(dir.filePath(QStringLiteral("missing/g.tre")));
    ASSERT_TRUE(genealogy.DeleteBranch(Node("丙")));
    EXPECT_EQ(prompt.texts().size(), 1u); // the failed save
    EXPECT_TRUE(HasRow(3));
    EXPECT_TRUE(genealogy.IsModified());
    genealogy.History().Undo();
    EXPECT_EQ(Tree(), (std::vector<std::string>{"[1世]甲 #1", "[2世]丙 #3"}));
    EXPECT_TRUE(HasRow(3));
    genealogy.SetTreePath(treePath);
}

// The fuller records go with the rows, as one step that undo and redo
// replay; a cut and its paste keep them.
TEST_F(OpenGenealogy, ABranchDeletedTakesItsFullerRecordsAndUndoBringsThemBack) {
    ASSERT_TRUE(genealogy.SavePersonRecord(1, Founder()));
    ASSERT_TRUE(genealogy.SavePersonRecord(3, Daughter()));
    const PersonRecordStore::Records stored = Stored({1, 3});
    ASSERT_EQ(stored.size(), 2u);

    ASSERT_TRUE(genealogy.CopyBranch(Node("丙")));
    genealogy.CutBranch(Node("丙"));
    ASSERT_NE(genealogy.PasteUnder(Node("乙")), nullptr);
    EXPECT_EQ(Stored({1, 3}), stored);
    EXPECT_EQ(genealogy.PersonRecordOf(3), Daughter());

    ASSERT_TRUE(genealogy.DeleteBranch(Node("甲")));
    EXPECT_TRUE(Stored({1, 2, 3}).empty());
    EXPECT_EQ(genealogy.SexOf(3), PersonSex::Male); // no record: as an older file's
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(genealogy.History().Undo().databaseRefused);
        EXPECT_EQ(Stored({1, 3}), stored);
        EXPECT_EQ(genealogy.PersonRecordOf(1), Founder());
        EXPECT_EQ(genealogy.SexOf(3), PersonSex::Female);
        EXPECT_FALSE(genealogy.History().Redo().databaseRefused);
        EXPECT_TRUE(Stored({1, 3}).empty());
    }
    genealogy.History().Undo(); // the delete
    genealogy.History().Undo(); // the paste
    genealogy.History().Undo(); // the cut
    EXPECT_EQ(Tree(), (std::vector<std::string>{"[1世]甲 #1", "[2世]乙 #2", "[2世]丙 #3"}));
    EXPECT_EQ(Stored({1, 3}), stored);
}

// The records' deletion is committed with the rows' only once the tree file
// without the branch is on disk; a file that cannot be written keeps both.
TEST_F(OpenGenealogy, ABranchDeletedIsOnDiskBeforeItsFullerRecordsGo) {
    ASSERT_TRUE(genealogy.SavePersonRecord(2, Founder()));
    ASSERT_TRUE(genealogy.SavePersonRecord(3, Daughter()));
    const PersonRecordStore::Records daughter = Stored({3});
    ASSERT_TRUE(genealogy.DeleteBranch(Node("乙")));
    TreeItemList onDisk;
    quint32 largest = 0;
    ASSERT_TRUE(ReadTreeFile(genealogy.TreePath(), onDisk, largest).ok());
    EXPECT_EQ(onDisk.count, 2);
    EXPECT_TRUE(Stored({2}).empty());

    genealogy.SetTreePath(dir.filePath(QStringLiteral("missing/g.tre")));
    ASSERT_TRUE(genealogy.DeleteBranch(Node("丙")));
    EXPECT_EQ(prompt.texts().size(), 1u); // the failed save
    EXPECT_EQ(Stored({3}), daughter);
    EXPECT_TRUE(HasRow(3));
    genealogy.History().Undo(); // nothing to put back: the records are there
    EXPECT_EQ(Stored({3}), daughter);
    EXPECT_EQ(genealogy.PersonRecordOf(3), Daughter());
}

// Each saved record is one step; undo gives back the record read before,
// and the details row a first spouse made goes again.
TEST_F(OpenGenealogy, SavedRecordsAreStepsThatUndoExactly) {
    TreeNode* added = genealogy.AddPerson(Node("乙"));
    ASSERT_NE(added, nullptr);
    const qint32 id = added->personId;
    const int steps = genealogy.History().Stack().count();
    PersonRecord wifeOnly;
    wifeOnly.spouses = Founder().spouses;
    ASSERT_TRUE(genealogy.SavePersonRecord(id, wifeOnly));
    EXPECT_TRUE(HasRow(id)); // the first spouse for an older Keldo
    ASSERT_TRUE(genealogy.SavePersonRecord(id, Founder()));
    EXPECT_TRUE(genealogy.SavePersonRecord(id, Founder())); // unchanged: no step
    EXPECT_FALSE(genealogy.SavePersonRecord(0, Founder()));
    ASSERT_EQ(genealogy.History().Stack().count(), steps + 2);
    EXPECT_EQ(genealogy.History().Stack().undoText(), QStringLiteral("修改人员记录"));

    EXPECT_EQ(genealogy.History().Undo().personId, id);
    EXPECT_EQ(genealogy.PersonRecordOf(id), wifeOnly);
    genealogy.History().Undo();
    EXPECT_EQ(genealogy.PersonRecordOf(id), PersonRecord{});
    EXPECT_FALSE(HasRow(id));
    EXPECT_TRUE(Stored({id}).empty());
    genealogy.History().Redo();
    genealogy.History().Redo();
    EXPECT_EQ(genealogy.PersonRecordOf(id), Founder());
    EXPECT_EQ(genealogy.SexOf(id), PersonSex::Male);
    EXPECT_EQ(Tree().size(), 4u); // the tree had no part in it
}

// The genealogy's own record is saved as one step, undone and redone exactly.
TEST_F(OpenGenealogy, TheGenealogysRecordIsAStepOfItsOwn) {
    const int steps = genealogy.History().Stack().count();
    GenealogyRecord record;
    record.generationPoem = QStringLiteral("德文永昌");
    record.poemStart = 2;
    record.sources = {{1, QStringLiteral("旧谱"), QStringLiteral("光绪二年")}};
    ASSERT_EQ(genealogy.GenealogyRecordOf(), GenealogyRecord{});
    ASSERT_TRUE(genealogy.SaveGenealogyRecord(record));
    EXPECT_TRUE(genealogy.SaveGenealogyRecord(record)); // unchanged: no step
    ASSERT_EQ(genealogy.History().Stack().count(), steps + 1);
    EXPECT_EQ(genealogy.History().Stack().undoText(), QStringLiteral("修改族谱记录"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(genealogy.History().Undo().databaseRefused);
        EXPECT_EQ(genealogy.GenealogyRecordOf(), GenealogyRecord{});
        EXPECT_FALSE(genealogy.History().Redo().databaseRefused);
        EXPECT_EQ(genealogy.GenealogyRecordOf(), record);
    }
    genealogy.Database().Close();
    EXPECT_FALSE(genealogy.SaveGenealogyRecord(GenealogyRecord{}));
    EXPECT_EQ(prompt.texts().size(), 1u);
    EXPECT_EQ(genealogy.History().Stack().count(), steps + 1);
}

// Sons and daughters are told apart by their records; a person without
// one is a son, as in every older genealogy.
TEST_F(OpenGenealogy, DescendantsAreCountedBySex) {
    using Count = Genealogy::SexCount;
    EXPECT_EQ(genealogy.CountDescendantsBySex(Node("甲")), (Count{2, 0, 0}));
    ASSERT_TRUE(genealogy.SavePersonRecord(3, Daughter()));
    ASSERT_TRUE(genealogy.CopyBranch(Node("丙")));
    ASSERT_NE(genealogy.PasteUnder(Node("乙")), nullptr); // 丙 stands twice
    EXPECT_EQ(genealogy.CountDescendantsBySex(Node("甲")), (Count{1, 2, 0}));
    PersonRecord unknown;
    unknown.sex = PersonSex::Unknown;
    ASSERT_TRUE(genealogy.SavePersonRecord(2, unknown));
    EXPECT_EQ(genealogy.SexOf(2), PersonSex::Unknown);
    EXPECT_EQ(genealogy.CountDescendantsBySex(Node("甲")), (Count{0, 2, 1}));
    EXPECT_EQ(genealogy.CountDescendantsBySex(Node("乙")), (Count{0, 1, 0}));
    EXPECT_EQ(genealogy.CountDescendantsBySex(genealogy.Root()), (Count{1, 2, 1}));
    genealogy.Database().Close();
    EXPECT_EQ(genealogy.CountDescendantsBySex(Node("甲")), (Count{3, 0, 0}));
}

// A database that refuses the save leaves the record and the history as
// they were, and the user hears of it.
TEST_F(OpenGenealogy, ARefusedRecordIsToldAndNoStep) {
    ASSERT_TRUE(genealogy.SavePersonRecord(2, Daughter()));
    const int steps = genealogy.History().Stack().count();
    CGenealogyDatabase holder;
    ASSERT_TRUE(holder.Open(DatabasePath(), genealogy.Database().m_strPassword));
    ASSERT_NE(holder.m_connection.Execute("begin exclusive"), nullptr);
    EXPECT_FALSE(genealogy.SavePersonRecord(2, Founder()));
    ASSERT_NE(holder.m_connection.Execute("commit"), nullptr);
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("拒绝")));
    EXPECT_EQ(genealogy.PersonRecordOf(2), Daughter());
    EXPECT_EQ(genealogy.History().Stack().count(), steps);
}

// A save that fails keeps the changes to save, whatever the format.
TEST_F(OpenGenealogy, AFailedSaveLeavesItModified) {
    for (const char* name : {"g.tre", "g.idt", "g.csv"}) {
        genealogy.SetModified(true);
        genealogy.SetTreePath(dir.filePath(QStringLiteral("missing/") + QString::fromUtf8(name)));
        EXPECT_FALSE(genealogy.SaveTree(TreeTypeOfPath(genealogy.TreePath()))) << name;
        EXPECT_TRUE(genealogy.IsModified()) << name;
        genealogy.SetTreePath(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(genealogy.SaveTree(TreeTypeOfPath(genealogy.TreePath()))) << name;
        EXPECT_FALSE(genealogy.IsModified()) << name;
    }
    EXPECT_EQ(prompt.texts().size(), 3u); // each failure told once
}

TEST_F(OpenGenealogy, TheClipboardReplacesTheTreeAfterTheQuestion) {
    int asked = 0;
    bool answer = false;
    genealogy.SetUnsavedChangesQuestion([&] {
        ++asked;
        return answer;
    });
    int replaced = 0;
    QObject::connect(&genealogy, &Genealogy::TreeFilled, [&] { ++replaced; });
    EXPECT_EQ(genealogy.LoadClipboardText(Gb("戊\r\n\t己")), Genealogy::ClipboardRead::Cancelled);
    answer = true;
    EXPECT_EQ(genealogy.LoadClipboardText({}), Genealogy::ClipboardRead::Nothing);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(Tree().size(), 3u);
    // The tree with nodes goes only when the user agrees.
    prompt.Answer(PromptAnswer::Cancel);
    EXPECT_EQ(genealogy.LoadClipboardText(Gb("戊\r\n\t己")), Genealogy::ClipboardRead::Cancelled);
    ASSERT_EQ(prompt.shown().size(), 1u);
    EXPECT_EQ(prompt.shown().back().text,
              QString::fromUtf8("用剪贴板中的文字替换整个族谱（3人）？可以撤销。"));
    EXPECT_EQ(prompt.shown().back().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(Tree().size(), 3u);
    prompt.Answer(PromptAnswer::Ok);
    EXPECT_EQ(genealogy.LoadClipboardText(Gb("戊\r\n\t己")), Genealogy::ClipboardRead::Read);
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(prompt.unused(), 0u);
    // The ids go on from the largest in use: the rows of the old tree stay.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"[1世]戊 #4", "[2世]己 #5"}));
    EXPECT_EQ(genealogy.ClipboardText(), Gb("戊\t\r\n\t己"));
}

} // namespace
