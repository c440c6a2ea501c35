/*
 * Checks that a person's extended record, and the genealogy's own, survive saving, loading, bulk
 * reads, deletes and the upgrade of older files. Each test gets a fresh keyed database in a
 * temporary directory, writes through the store's calls, then looks through the store again or at
 * the tables through a raw connection. The first spouse is held both in the record tables and in
 * four columns of PersonInfo, so many checks are about the two agreeing. OpenPersonDatabase()
 * brings a file to the current layout while db.Open() takes it as it is, so the choice between
 * them matters in each test.
 */
#include "PersonRecordStore.h"

#include "CodePage.h"
#include "DatabaseSchema.h"
#include "DatabaseTesting.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kKey = "plume";
// The person's id is fixed in the text, so a test that compares these columns has to save its
// record as person 5. The order is name, birth, death and burial.
const char kSpouseColumns[] =
    "select name_w, birthDate_w, deathDate_w, deathAddr_w from PersonInfo where idd=5";

// A founder as a 族谱 gives him: two wives, a further name, a migration, a
// source, an heir relation and every single field set.
PersonRecord Founder() {
    PersonRecord record;
    record.sex = PersonSex::Male;
    record.courtesyName = QStringLiteral("仁甫");
    record.artName = QStringLiteral("松溪");
    // Two entries of different kinds, so that both the number of rows and their order have to
    // survive a save.
    record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿厚")},
                         {QStringLiteral("谥号"), QStringLiteral("文贞")}};
    record.rank = QStringLiteral("长子");
    record.branch = QStringLiteral("长房");
    record.residence = QStringLiteral("南靖县书洋乡");
    // The fields run role, surname, given name, a line on her parentage, birth, death, burial and
    // a note. The first wife has everything but the note and the second little but the note, so
    // between them each field is seen both filled and empty. Her surname and given name are kept
    // apart here, 陈 and 氏, but PersonInfo has one column for both.
    record.spouses = {{QStringLiteral("原配"),
                       QStringLiteral("陈"),
                       QStringLiteral("氏"),
                       QStringLiteral("漳州某公之女"),
                       QStringLiteral("道光十五年"),
                       QStringLiteral("光绪二十年"),
                       QStringLiteral("后山祖茔"),
                       {}},
                      {QStringLiteral("继配"),
                       QStringLiteral("王氏"),
                       {},
                       {},
                       {},
                       {},
                       {},
                       QStringLiteral("无出")}};
    record.mother = 1;
    record.lineage = {{QStringLiteral("出嗣"), QStringLiteral("12/2")}};
    // The second event has nothing but its kind and the third lacks a place: blanks in the middle
    // of a row have to come back as blanks, without later values moving up.
    record.events = {
        {QStringLiteral("迁居"), QStringLiteral("咸丰三年"), QStringLiteral("厦门"),
         QStringLiteral("贩茶")},
        {QStringLiteral("任职"), {}, {}, {}},
        {QStringLiteral("科举"), QStringLiteral("同治元年"), {}, QStringLiteral("秀才")}};
    record.citations = {{2, QStringLiteral("卷三 页十二"), QStringLiteral("旧谱")}};
    record.living = false;
    record.privacy = PersonPrivacy::Clan;
    return record;
}

// Gives each test an open database of the current layout. The store's calls are static and take
// the connection, so what passes from one call to the next is in the file alone.
class PersonRecordStoreTest : public testing::Test {
protected:
    // Opening a path where no file exists yet creates one with the current layout. The fatal
    // assertion keeps a test body from running on a database that did not open.
    void SetUp() override { ASSERT_EQ(Open().schema, PersonSchema::Current); }

    // Goes through OpenPersonDatabase(), which adds the tables an older file lacks. Tests that
    // need the file left in its old layout call db.Open() instead.
    PersonDatabaseOutcome Open() { return OpenPersonDatabase(db, path, kKey); }

    // Closes the store's connection before a second one reads the file, and opens it again
    // afterwards, so a test can go on using connection(). The raw connection is a temporary and is
    // gone before the reopening. The reopening is a plain db.Open(), which upgrades nothing.
    std::vector<QByteArrayList> Rows(const char* sql) {
        db.Close();
        std::vector<QByteArrayList> rows = RawConnection(path, kKey).Rows(sql);
        EXPECT_TRUE(db.Open(path, kKey));
        return rows;
    }

    // The table's name is joined into the statement, so pass fixed names only. Like Rows(), a call
    // closes and reopens db.
    int Count(const char* table) {
        const QByteArray sql = "select count(*) from " + QByteArray(table);
        return Rows(sql.constData()).at(0).at(0).toInt();
    }

    // A reference to db's own member, so it stays valid when db is closed and opened again.
    CDbConnection& connection() { return db.m_connection; }

    // The order of these members matters: path is made from dir, so dir has to come first, and db
    // comes last so that it is destroyed before dir removes the directory with the file.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("林氏.mdb"));
    CGenealogyDatabase db;
};

// Reads once on the connection that saved and once after a reopening, so a value held only in
// memory would not pass. Person 6 was never saved: that is an empty record, not a failure, which
// Load() reports by an empty optional.
TEST_F(PersonRecordStoreTest, ARecordReadsBackAsItWasSaved) {
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), Founder());
    db.Close();
    ASSERT_EQ(Open().schema, PersonSchema::Current);
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), Founder());
    EXPECT_EQ(PersonRecordStore::Load(connection(), 6), PersonRecord{});
}

TEST_F(PersonRecordStoreTest, PersonInfoHoldsTheFirstSpouse) {
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    // The name column gets surname and given name joined: 陈 and 氏 give 陈氏.
    EXPECT_EQ(Rows(kSpouseColumns),
              (std::vector<QByteArrayList>{{"陈氏", "道光十五年", "光绪二十年", "后山祖茔"}}));
    // The order of the list decides who is written to PersonInfo. With the wives swapped, 王氏 takes
    // the row, and the dates she lacks have to blank the ones 陈氏 left there.
    PersonRecord second = Founder();
    std::swap(second.spouses[0], second.spouses[1]);
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, second));
    EXPECT_EQ(Rows(kSpouseColumns), (std::vector<QByteArrayList>{{"王氏", "", "", ""}}));
    // Without a spouse the row stays and its four columns are emptied. Were the old values left,
    // the next Load() would take them for a first spouse.
    PersonRecord none = Founder();
    none.spouses.clear();
    none.mother.reset();
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, none));
    EXPECT_EQ(Rows(kSpouseColumns), (std::vector<QByteArrayList>{{"", "", "", ""}}));
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), none);
}

// The panel's own fields of the row are never touched by a record's save.
TEST_F(PersonRecordStoreTest, TheOtherFieldsOfPersonInfoStay) {
    // The row is made through CPersonStore first, with a birth that no record holds and a spouse
    // that the record is about to replace: 旧妻 has to become 陈氏 while 道光十二年 stays.
    PersonFields none;
    PersonFields shown;
    shown.personName = codepage::Encode(QStringLiteral("林德厚"));
    shown.birth = codepage::Encode(QStringLiteral("道光十二年"));
    shown.spouseName = codepage::Encode(QStringLiteral("旧妻"));
    ASSERT_EQ(CPersonStore::Save(connection(), 5, none, shown),
              CPersonStore::SaveOutcome::Inserted);
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    PersonFields read;
    ASSERT_EQ(CPersonStore::Load(connection(), 5, read), CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(codepage::Decode(read.birth), QStringLiteral("道光十二年"));
    EXPECT_EQ(codepage::Decode(read.spouseName), QStringLiteral("陈氏"));
    // The save has to update the row that was there; a second row for the same person would make
    // later reads ambiguous.
    EXPECT_EQ(Count("PersonInfo"), 1);
}

// An older program edits only PersonInfo: what it wrote is the first spouse.
TEST_F(PersonRecordStoreTest, TheFirstSpouseFollowsWhatAnOlderProgramWrote) {
    // Each case is an update of PersonInfo and what the first spouse then reads as. While the
    // joined name still equals the column, 陈 and 氏 stay apart and only the birth becomes 1830.
    // With 李氏 the old division no longer applies, so the whole name goes into the surname and the
    // given name is empty. With all four columns cleared she still keeps her place in the list, so
    // the second wife does not move up.
    const struct {
        const char* what;
        const char* update;
        QString surname, givenName, birth;
        size_t spouses;
    } cases[] = {
        {"the same name", "update PersonInfo set birthDate_w='1830'", QStringLiteral("陈"),
         QStringLiteral("氏"), QStringLiteral("1830"), 2},
        {"another name",
         "update PersonInfo set name_w='李氏'",
         QStringLiteral("李氏"),
         {},
         QStringLiteral("道光十五年"),
         2},
        {"every field cleared",
         "update PersonInfo set name_w='', birthDate_w='', deathDate_w='', deathAddr_w=''",
         {},
         {},
         {},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saving the founder again puts back the columns that the previous case changed, so the
        // cases do not build on each other. The updates name no person, as his is the only row.
        ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
        db.Close();
        ASSERT_EQ(RawConnection(path, kKey).Exec(c.update), 0);
        ASSERT_TRUE(db.Open(path, kKey));
        const std::optional<PersonRecord> read = PersonRecordStore::Load(connection(), 5);
        ASSERT_TRUE(read);
        // Fatal, because the lines below index the list.
        ASSERT_EQ(read->spouses.size(), c.spouses);
        EXPECT_EQ(read->spouses[0].surname, c.surname);
        EXPECT_EQ(read->spouses[0].givenName, c.givenName);
        EXPECT_EQ(read->spouses[0].birth, c.birth);
        // PersonInfo has no column for the role, so it has to come from the stored record even
        // when the other program changed everything else.
        EXPECT_EQ(read->spouses[0].role, QStringLiteral("原配"));
        EXPECT_EQ(read->spouses[1], Founder().spouses[1]);
    }
}

TEST_F(PersonRecordStoreTest, ASaveReplacesEveryListAndADefaultRecordLeavesNoRow) {
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    // Shorter lists show that a save removes the old rows first: with rows merely overwritten by
    // position, two of the three events would stay behind.
    PersonRecord fewer = Founder();
    fewer.events.resize(1);
    fewer.otherNames.clear();
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, fewer));
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), fewer);
    EXPECT_EQ(Count("PersonEvent"), 1);
    EXPECT_EQ(Count("PersonOtherName"), 0);
    // A default record says nothing about a person, so its tables are left without rows. Load()
    // gives the same default record for a person without rows, so nothing is lost by this.
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, PersonRecord{}));
    for (const char* table :
         {"PersonRecord", "PersonSpouse", "PersonEvent", "PersonLineage", "PersonCitation"})
        EXPECT_EQ(Count(table), 0) << table;
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), PersonRecord{});
}

// The record and the first spouse in PersonInfo go in one change: when the
// engine refuses the second, the first stays as it was.
TEST_F(PersonRecordStoreTest, ARefusedSaveChangesNothing) {
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    // The trigger fires on updates alone, so it is made after the first save, which had to write
    // the person's row. The next save reaches the record tables and is then refused at PersonInfo.
    ASSERT_NE(connection().Execute("create trigger NoUpdate before update on PersonInfo "
                                   "begin select raise(abort, 'refused'); end"),
              nullptr);
    PersonRecord changed = Founder();
    // The new surname makes the PersonInfo column differ, so an update is really sent. The
    // courtesy name is in the record tables alone: reading the old one back shows that they were
    // rolled back too.
    changed.spouses[0].surname = QStringLiteral("黄");
    changed.courtesyName = QStringLiteral("致之");
    EXPECT_FALSE(PersonRecordStore::Save(connection(), 5, changed));
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), Founder());
    // No row has the id 0, so the trigger has no part in this refusal: the id itself is not
    // accepted.
    EXPECT_FALSE(PersonRecordStore::Save(connection(), 0, changed));
}

TEST_F(PersonRecordStoreTest, DeleteTakesOnlyTheRecordsNamed) {
    // She stands between the two deleted ids, 5 and 9, so a delete that took a range instead of
    // the ids given would remove her too.
    PersonRecord daughter;
    daughter.sex = PersonSex::Female;
    daughter.spouses = {{{}, QStringLiteral("郑"), QStringLiteral("淑贞"), {}, {}, {}, {}, {}}};
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 7, daughter));
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 9, Founder()));
    ASSERT_TRUE(PersonRecordStore::Delete(connection(), {5, 9}));
    const std::optional<PersonRecordStore::Records> all = PersonRecordStore::ReadAll(connection());
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (PersonRecordStore::Records{{7, daughter}}));
}

TEST_F(PersonRecordStoreTest, ReadAllGivesEveryStoredRecord) {
    PersonRecord unknown;
    unknown.sex = PersonSex::Unknown;
    unknown.privacy = PersonPrivacy::Private;
    unknown.living = true;
    // Person 8 has a default record, which gets no row, so ReadAll() returns two of the three.
    const PersonRecordStore::Records records{{3, Founder()}, {4, unknown}, {8, PersonRecord{}}};
    ASSERT_TRUE(PersonRecordStore::InsertAll(connection(), records, {}));
    EXPECT_EQ(PersonRecordStore::ReadAll(connection()),
              (PersonRecordStore::Records{{3, Founder()}, {4, unknown}}));
    db.Close();
    // On a closed database both reads return an empty optional. That differs from an empty set of
    // records, which is what a genealogy without records gives.
    EXPECT_FALSE(PersonRecordStore::ReadAll(connection()));
    EXPECT_FALSE(PersonRecordStore::Load(connection(), 3));
}

// Each table is read in order of person and merged in step; rows of a
// person that an earlier table lacks, below the last one it has, are found
// all the same.
TEST_F(PersonRecordStoreTest, ReadAllMergesRowsOfPersonsAnEarlierTableLacks) {
    // PersonRecord has rows for 1 and 3. Person 2 is then added to the spouse and event tables,
    // between those two, and person 5 to the events alone, past the end of the others. A merge led
    // by the first table's ids would miss both.
    ASSERT_TRUE(PersonRecordStore::InsertAll(connection(), {{1, Founder()}, {3, Founder()}}, {}));
    // The columns are the person, the place in the list, and the eight spouse fields in the order
    // of the struct. Text is bound in the code page, hence the encoding.
    ASSERT_NE(connection().Execute("insert into PersonSpouse values (2, 0, '', ?, '', '', '', '', "
                                   "'', ''), (2, 1, '', ?, '', '', '', '', '', '')",
                                   {DbVariant::Text(codepage::Encode(QStringLiteral("陈"))),
                                    DbVariant::Text(codepage::Encode(QStringLiteral("王")))}),
              nullptr);
    ASSERT_NE(connection().Execute("insert into PersonEvent values (2, 0, ?, '', '', ''), "
                                   "(5, 0, ?, '', '', '')",
                                   {DbVariant::Text(codepage::Encode(QStringLiteral("迁居"))),
                                    DbVariant::Text(codepage::Encode(QStringLiteral("任职")))}),
              nullptr);
    // Without a row in PersonRecord the single fields keep their defaults and just the lists are
    // filled.
    PersonRecord second;
    second.spouses = {{{}, QStringLiteral("陈"), {}, {}, {}, {}, {}, {}},
                      {{}, QStringLiteral("王"), {}, {}, {}, {}, {}, {}}};
    second.events = {{QStringLiteral("迁居"), {}, {}, {}}};
    PersonRecord fifth;
    fifth.events = {{QStringLiteral("任职"), {}, {}, {}}};
    EXPECT_EQ(
        PersonRecordStore::ReadAll(connection()),
        (PersonRecordStore::Records{{1, Founder()}, {2, second}, {3, Founder()}, {5, fifth}}));
}

// Two reads an open makes of a whole clan: who is not a man, and every
// lineage; the first reads the index of those persons alone.
TEST_F(PersonRecordStoreTest, TheOtherSexesAndTheLineagesReadAtOnce) {
    PersonRecord woman;
    woman.sex = PersonSex::Female;
    PersonRecord unknown;
    unknown.sex = PersonSex::Unknown;
    PersonRecord heir = Founder(); // a man
    heir.lineage = {{QStringLiteral("出嗣"), QStringLiteral("3")},
                    {QStringLiteral("入继"), QStringLiteral("3/2")}};
    // His sex is left at the default, which counts as a man: 9 is missing from the sexes below and
    // present among the lineages.
    PersonRecord marriedIn;
    marriedIn.lineage = {{QStringLiteral("入赘"), QStringLiteral("9")}};
    ASSERT_TRUE(PersonRecordStore::InsertAll(
        connection(), {{3, heir}, {4, woman}, {6, unknown}, {9, marriedIn}, {11, woman}}, {}));
    EXPECT_EQ(PersonRecordStore::ReadOtherSexes(connection()),
              (PersonRecordStore::Sexes{
                  {4, PersonSex::Female}, {6, PersonSex::Unknown}, {11, PersonSex::Female}}));
    EXPECT_EQ(PersonRecordStore::ReadLineages(connection()),
              (PersonRecordStore::Lineages{{3, heir.lineage}, {9, marriedIn.lineage}}));
    // Column 3 of an explain query plan row is its description. COVERING INDEX there means that
    // SQLite answers from the index without visiting the table. The plan is that of the text given
    // here, so it has to be kept in step with the query it stands for.
    QByteArray plan;
    ASSERT_TRUE(connection().ForEachRow(
        "explain query plan select idd, sex from PersonRecord where sex <> char(30007)", {},
        [&](const DbRow& row) { plan += row.Text(3).toUtf8(); }));
    EXPECT_TRUE(plan.contains("COVERING INDEX PersonRecord_otherSex")) << plan.toStdString();
    db.Close();
    EXPECT_FALSE(PersonRecordStore::ReadOtherSexes(connection()));
    EXPECT_FALSE(PersonRecordStore::ReadLineages(connection()));
}

// A record whose PersonInfo row went keeps its id from a new person.
TEST_F(PersonRecordStoreTest, TheLargestIdCountsTheRecords) {
    // Person 40 has a record without a spouse, and 7 has just a PersonInfo row. The largest id has
    // to be 40 while the record exists, or a new person could be given an id whose record is
    // already there, and falls to 7 once it is deleted.
    PersonRecord named;
    named.courtesyName = QStringLiteral("仁甫");
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 40, named));
    PersonFields none;
    ASSERT_EQ(CPersonStore::Save(connection(), 7, none, none), CPersonStore::SaveOutcome::Inserted);
    EXPECT_EQ(CPersonStore::LargestId(connection()), 40);
    ASSERT_TRUE(PersonRecordStore::Delete(connection(), {40}));
    EXPECT_EQ(CPersonStore::LargestId(connection()), 7);
}

TEST_F(PersonRecordStoreTest, TheGenealogyRecordReadsBack) {
    // Nothing has been saved yet, and that reads as a default record, not as a failure.
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), GenealogyRecord{});
    // The sources are listed as 4 and then 1, so reading them back sorted by number would not
    // pass. The second has no further text.
    GenealogyRecord genealogy{QStringLiteral("文承绍世泽"),
                              2,
                              {{4, QStringLiteral("林氏族谱"), QStringLiteral("光绪八年")},
                               {1, QStringLiteral("墓碑"), {}}},
                              {}};
    genealogy.front.hallName = QStringLiteral("西河堂");
    // The line break inside the value has to come back too.
    genealogy.front.editors = QStringLiteral("主修 林文远\n纂修 林德厚");
    genealogy.front.conventions = QStringLiteral("一、本谱以始迁祖为一世。");
    ASSERT_TRUE(PersonRecordStore::SaveGenealogy(connection(), genealogy));
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), genealogy);
    // Saving a default record has to remove the earlier sources and front matter, not just leave
    // them alone.
    ASSERT_TRUE(PersonRecordStore::SaveGenealogy(connection(), GenealogyRecord{}));
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), GenealogyRecord{});
}

// Files of the layouts before the records: the person with a spouse in
// PersonInfo reads as a man with that one spouse, opened as it is on
// read-only access and upgraded on opening for writing.
class OlderPersonFileTest : public PersonRecordStoreTest,
                            public testing::WithParamInterface<const char*> {
protected:
    // Works backwards from the current file that SetUp() made: it stores a person's row, drops the
    // tables that came later, then runs the test's parameter, which sets the older version number.
    // The database is left closed, so each test chooses how to open it.
    void MakeOlderFile() {
        PersonFields none;
        PersonFields shown;
        shown.spouseName = codepage::Encode(QStringLiteral("陈氏"));
        shown.spouseDeath = codepage::Encode(QStringLiteral("光绪二十年"));
        ASSERT_EQ(CPersonStore::Save(connection(), 5, none, shown),
                  CPersonStore::SaveOutcome::Inserted);
        db.Close();
        RawConnection raw(path, kKey);
        ASSERT_EQ(raw.Exec("drop table PersonRecord; drop table PersonOtherName; "
                           "drop table PersonSpouse; drop table PersonLineage; "
                           "drop table PersonEvent; drop table PersonCitation; "
                           "drop table GenealogySource; drop table GenealogyRecord; "
                           "drop table GenealogySetting"),
                  0);
        ASSERT_EQ(raw.Exec(GetParam()), 0);
    }

    // What Load() has to build from PersonInfo alone. No stored record says where the name
    // divides, so 陈氏 is the surname as a whole, and the role is empty.
    static PersonRecord AsOlderFileReads() {
        PersonRecord record;
        record.spouses = {
            {{}, QStringLiteral("陈氏"), {}, {}, {}, QStringLiteral("光绪二十年"), {}, {}}};
        return record;
    }
};

TEST_P(OlderPersonFileTest, ReadOnlyItReadsAsAManAndTakesNoRecord) {
    MakeOlderFile();
    // Taken while the file is closed, and compared after the next close, so that a write held back
    // until closing would show as well.
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(db.Open(path, kKey, DbAccess::ReadOnly));
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), AsOlderFileReads());
    EXPECT_EQ(PersonRecordStore::Load(connection(), 6), PersonRecord{});
    // ReadAll() lists stored records. Person 5 has a spouse in PersonInfo but no record, so he is
    // not in it although Load() gives him one.
    EXPECT_EQ(PersonRecordStore::ReadAll(connection()), PersonRecordStore::Records{});
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), GenealogyRecord{});
    EXPECT_FALSE(PersonRecordStore::Save(connection(), 5, Founder()));
    db.Close();
    EXPECT_EQ(FileBytes(path), before);
}

TEST_P(OlderPersonFileTest, OpenedForWritingItGainsTheTables) {
    MakeOlderFile();
    ASSERT_EQ(Open().schema, PersonSchema::Current);
    EXPECT_EQ(ReadSchemaVersion(connection()), CurrentSchemaVersion());
    // The upgrade adds empty tables and leaves PersonInfo alone, so the person reads as he did
    // before it, until a save gives him a full record.
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), AsOlderFileReads());
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), Founder());
    EXPECT_EQ(Rows(kSpouseColumns),
              (std::vector<QByteArrayList>{{"陈氏", "道光十五年", "光绪二十年", "后山祖茔"}}));
}

// A file of the first layout with records, from before the settings: read
// as it is, it has none and takes none; opened for writing, it gains them
// and keeps its records.
TEST_F(PersonRecordStoreTest, AFileFromBeforeTheSettingsGainsThem) {
    GenealogyRecord genealogy;
    genealogy.generationPoem = QStringLiteral("文承绍世泽");
    ASSERT_TRUE(PersonRecordStore::SaveGenealogy(connection(), genealogy));
    ASSERT_TRUE(PersonRecordStore::Save(connection(), 5, Founder()));
    db.Close();
    {
        // The block ends the raw connection before db opens the file again.
        RawConnection raw(path, kKey);
        ASSERT_EQ(raw.Exec("drop table GenealogySetting; PRAGMA user_version = 3"), 0);
    }
    // Differs from the saved record in its front matter alone, which is what the dropped table
    // would hold.
    GenealogyRecord withFront = genealogy;
    withFront.front.hallName = QStringLiteral("西河堂");

    ASSERT_TRUE(db.Open(path, kKey, DbAccess::ReadOnly));
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), genealogy);
    db.Close();
    // A plain open for writing does not add the table. A record without front matter needs nothing
    // from it and is saved. One with a hall name is refused as a whole, and the stored poem stays.
    ASSERT_TRUE(db.Open(path, kKey));
    EXPECT_TRUE(PersonRecordStore::SaveGenealogy(connection(), genealogy));
    EXPECT_FALSE(PersonRecordStore::SaveGenealogy(connection(), withFront));
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), genealogy);
    db.Close();

    ASSERT_EQ(Open().schema, PersonSchema::Current);
    EXPECT_EQ(PersonRecordStore::Load(connection(), 5), Founder());
    ASSERT_TRUE(PersonRecordStore::SaveGenealogy(connection(), withFront));
    EXPECT_EQ(PersonRecordStore::LoadGenealogy(connection()), withFront);
}

// Each string is the last step of MakeOlderFile(), so both tests run three times: for version 1,
// for version 1 without the index on idd, and for version 2.
INSTANTIATE_TEST_SUITE_P(Versions, OlderPersonFileTest,
                         testing::Values("PRAGMA user_version = 1",
                                         "drop index PersonInfo_idd; PRAGMA user_version = 1",
                                         "PRAGMA user_version = 2"));

} // namespace
