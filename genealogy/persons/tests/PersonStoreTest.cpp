/*
 * Checks how CPersonStore moves a person's fields between memory and the PersonInfo table, along
 * with the helpers that split a node's label and trim a description. A save compares the shown
 * fields with a baseline: a missing row is inserted whole, an existing one gets just the differing
 * columns, and on success the baseline takes over what was shown. The fixture keeps the database
 * open while a second, raw connection prepares rows or looks at the result. The tests then cover
 * refusal, locking, bulk deletion with restoring, and tables whose columns are spelled
 * differently.
 */
#include "PersonStore.h"

#include "GbText.h"

#include "CodePage.h"
#include "DatabaseTesting.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonDatabaseMessages.h"
#include "ScriptedPrompt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kKey = "plume";

// What is left after a load that found no row: the name is the caller's and stays, while the other
// fields are emptied.
PersonFields OnlyNamed(const QByteArray& name) {
    PersonFields fields;
    fields.personName = name;
    return fields;
}

// The label is cut at the first "]" that is a character of its own, and the character in front is
// dropped whatever it is: 甲[2]乙 gives the generation [2. Without such a bracket, or with one at
// the very start, the generation is -- and the name is the whole label.
TEST(SplitNodeLabelTest, GenerationAndNameOfLabels) {
    struct Case {
        QByteArray label, generation, name;
    } cases[] = {
        {Gb("[3世]张三"), Gb("3世"), Gb("张三")},
        {Gb("[12世]李四"), Gb("12世"), Gb("李四")},
        {Gb("张三"), "--", Gb("张三")},
        {Gb("]张三"), "--", Gb("]张三")},
        {"", "--", ""},
        // The second byte of 郵 is "]": no end of a generation.
        {Gb("郵政"), "--", Gb("郵政")},
        {Gb("[郵]甲]乙"), Gb("郵"), Gb("甲]乙")},
        {Gb("甲[2]乙"), Gb("[2"), Gb("乙")},
    };
    for (const Case& c : cases) {
        const NodeIdentity identity = SplitNodeLabel(c.label);
        // The labels are bytes in the code page, so a failure shows them in hex.
        EXPECT_EQ(identity.generation, c.generation) << c.label.toHex().constData();
        EXPECT_EQ(identity.name, c.name) << c.label.toHex().constData();
    }
}

// The lengths lie around 2048 bytes, where a cut would show. In the long text the leading "a" puts
// each two-byte character at an odd offset, so a cut at an even length would split one. In the
// last case the four-byte character fills bytes 2047 to 2050, across that mark.
TEST(StoredDescriptionTest, TrailingSpaceGoesAndTheRestIsKeptWhole) {
    const QByteArray han = Gb("中");
    struct Case {
        QByteArray typed, stored;
    } cases[] = {
        {"a b \t\r\n\v\f", "a b"},
        {" \n", ""},
        {QByteArray(2049, 'x'), QByteArray(2049, 'x')},
        {QByteArray(2048, 'x') + "   \r\n", QByteArray(2048, 'x')},
        {"a" + han.repeated(50000), "a" + han.repeated(50000)},
        {QByteArray(2046, 'x') + Gb("𠀀"), QByteArray(2046, 'x') + Gb("𠀀")}, // four bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredDescription(c.typed), c.stored) << c.typed.size();
}

class PersonStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The outcome of the opening is passed through the messages a user would see. A new file
        // has to open without one, so the prompt must have shown nothing.
        TellPersonDatabaseOutcome(prompt, OpenPersonDatabase(db, Path(), kKey));
        ASSERT_TRUE(db.m_connection.IsOpen());
        ASSERT_TRUE(prompt.shown().empty());
    }
    QString Path() const { return m_dir.path() + QStringLiteral("/g.mdb"); }
    // Reads through a connection of its own while db stays open, so it sees committed rows only.
    // It also works after a test has closed db.
    std::vector<QByteArrayList> Rows(const char* sql) {
        return RawConnection(Path(), kKey).Rows(sql);
    }
    // The row of `id` in the order the insert writes its columns.
    QByteArrayList Row(int id) {
        // The columns are named in this order because it differs from that of PersonFields, where
        // the spouse's name comes second and each death precedes the birth. No row, or more than
        // one, gives a text that no expected row equals.
        const QByteArray sql = "select idd, name, birthdate, deathdate, deathaddr, name_w, "
                               "birthdate_w, deathdate_w, deathaddr_w, description from "
                               "PersonInfo where idd=" +
                               QByteArray::number(id);
        const auto rows = Rows(sql.constData());
        return rows.size() == 1 ? rows.front() : QByteArrayList{"<no single row>"};
    }

    ScriptedPrompt prompt;
    CGenealogyDatabase db;

private:
    QTemporaryDir m_dir;
};

// The first save used to insert "?a".."?h" and drop what was typed.
TEST_F(PersonStoreTest, FirstSaveInsertsWhatIsShownThenOnlyChangesAreWritten) {
    // An empty baseline stands for a person about whom nothing is known yet.
    PersonFields baseline;
    PersonFields shown;
    shown.personName = Gb("张三");
    shown.birth = "1900";
    shown.description = Gb("生平 \n");
    EXPECT_EQ(CPersonStore::Save(db.m_connection, 5, baseline, shown),
              CPersonStore::SaveOutcome::Inserted);
    // Gb() gives the code page bytes that the fields hold, while a raw read is compared with plain
    // literals. The description is stored without its trailing space and line break.
    EXPECT_EQ(Row(5), (QByteArrayList{"5", "张三", "1900", "", "", "", "", "", "", "生平"}));
    // The baseline takes the description as typed, with the space. Were it the trimmed text, the
    // next save would see a difference that nobody made.
    EXPECT_EQ(baseline, shown);

    // Columns changed behind the store's back are left alone unless shown
    // differs from the baseline there.
    RawConnection(Path(), kKey).Exec("update PersonInfo set deathdate='elsewhere' where idd=5");
    // The burial is now the one difference, so a single column is written. An update of the full
    // row would put the empty death from memory over "elsewhere".
    shown.burial = "there";
    EXPECT_EQ(CPersonStore::Save(db.m_connection, 5, baseline, shown),
              CPersonStore::SaveOutcome::Updated);
    EXPECT_EQ(Row(5),
              (QByteArrayList{"5", "张三", "1900", "elsewhere", "there", "", "", "", "", "生平"}));
    EXPECT_EQ(baseline, shown);
    // The id 0 stands for no person, and the count below shows that no row was added for it.
    EXPECT_EQ(CPersonStore::Save(db.m_connection, 0, baseline, shown),
              CPersonStore::SaveOutcome::NothingSaved);
    EXPECT_EQ(Rows("select idd from PersonInfo").size(), 1u);
}

// Rows of older versions hold placeholders where nothing was typed.
TEST_F(PersonStoreTest, AStoredPlaceholderReadsAsAnEmptyField) {
    RawConnection(Path(), kKey)
        .Exec("insert into PersonInfo (idd, name, birthdate, deathdate, deathaddr, name_w, "
              "birthdate_w, deathdate_w, deathaddr_w, description) values "
              "(8, '\?\?\?', '?a', '1970', '?c', '?d', '?e', '?f', '?g', '?h')");
    PersonFields read;
    read.personName = "kept";
    ASSERT_EQ(CPersonStore::Load(db.m_connection, 8, read), CPersonStore::LoadOutcome::Found);
    PersonFields expected;
    expected.personName = "kept";
    expected.death = "1970";
    EXPECT_EQ(read, expected);
    // Nothing typed, nothing written: the old row stays as it was.
    EXPECT_EQ(CPersonStore::Save(db.m_connection, 8, read, read),
              CPersonStore::SaveOutcome::Unchanged);
    EXPECT_EQ(Row(8),
              (QByteArrayList{"8", "???", "?a", "1970", "?c", "?d", "?e", "?f", "?g", "?h"}));
}

TEST_F(PersonStoreTest, EveryColumnGetsItsOwnFieldAndValuesAreStoredAsTyped) {
    // An empty row is inserted first, so that the update below has to write each column.
    PersonFields baseline;
    ASSERT_EQ(CPersonStore::Save(db.m_connection, 1, baseline, baseline),
              CPersonStore::SaveOutcome::Inserted);
    // The values all differ, so two exchanged columns would show. The quotes and the SQL text in
    // them have to be stored letter for letter, which fails if a value is pasted into the
    // statement instead of bound to it.
    const PersonFields shown{
        Gb("张三"), "O'Brien \"Jr\"", "'); drop table PersonInfo; --", "b", "c", "sd", "sb",
        "sc",       Gb("生平 \r\n")};
    ASSERT_EQ(CPersonStore::Update(db.m_connection, 1, baseline, shown),
              CPersonStore::SaveOutcome::Updated);
    const QByteArrayList expected{
        "1",  "张三", "b",   "'); drop table PersonInfo; --", "c", "O'Brien \"Jr\"", "sb",
        "sd", "sc",   "生平"};
    EXPECT_EQ(Row(1), expected);
    EXPECT_EQ(baseline, shown); // the memory keeps the description as typed
}

// A life story used to lose everything past 2048 bytes without a word.
TEST_F(PersonStoreTest, ALongLifeStoryIsStoredAndReadBackWhole) {
    PersonFields baseline;
    ASSERT_EQ(CPersonStore::Save(db.m_connection, 3, baseline, baseline),
              CPersonStore::SaveOutcome::Inserted);
    ASSERT_EQ(CPersonStore::Load(db.m_connection, 3, baseline), CPersonStore::LoadOutcome::Found);
    PersonFields shown = baseline;
    // Two characters of two bytes each, 20000 times, and one more: 80002 bytes. The last character
    // differs from the rest, so a lost end would be noticed.
    shown.description = Gb("生平").repeated(20000) + Gb("完");
    ASSERT_EQ(CPersonStore::Update(db.m_connection, 3, baseline, shown),
              CPersonStore::SaveOutcome::Updated);
    PersonFields read;
    ASSERT_EQ(CPersonStore::Load(db.m_connection, 3, read), CPersonStore::LoadOutcome::Found);
    // The sizes are compared first, as a failure there says more than two long texts do.
    EXPECT_EQ(read.description.size(), shown.description.size());
    EXPECT_EQ(read.description, shown.description);
}

TEST_F(PersonStoreTest, ARefusedUpdateKeepsTheBaselineAndIsSentAgain) {
    // The row has to be there before the trigger is made, as the trigger refuses updates and not
    // inserts.
    PersonFields baseline;
    ASSERT_EQ(CPersonStore::Save(db.m_connection, 2, baseline, baseline),
              CPersonStore::SaveOutcome::Inserted);
    RawConnection(Path(), kKey)
        .Exec("create trigger refuse before update on PersonInfo begin select raise(abort, 'no'); "
              "end");
    PersonFields shown;
    shown.burial = "here";
    // A refused update must leave the baseline as it was. Had it taken over the shown fields, the
    // second call would find no difference and the burial would be lost without a word.
    EXPECT_EQ(CPersonStore::Update(db.m_connection, 2, baseline, shown),
              CPersonStore::SaveOutcome::UpdateRefused);
    EXPECT_EQ(CPersonStore::Update(db.m_connection, 2, baseline, shown),
              CPersonStore::SaveOutcome::UpdateRefused);
    EXPECT_EQ(baseline, PersonFields{});
    RawConnection(Path(), kKey).Exec("drop trigger refuse");
    EXPECT_EQ(CPersonStore::Update(db.m_connection, 2, baseline, shown),
              CPersonStore::SaveOutcome::Updated);
    // Index 4 of Row() is deathaddr, the column of the burial.
    EXPECT_EQ(Row(2)[4], "here");
    EXPECT_EQ(baseline, shown);
}

TEST_F(PersonStoreTest, LoadTrimsAndAMissingRowOrDatabaseGivesEmptyFields) {
    // Most columns have different white space at the end, and the expected fields have none. The
    // name n from the row is ignored in favour of the caller's.
    RawConnection(Path(), kKey)
        .Exec("insert into PersonInfo (idd, name, birthdate, deathdate, deathaddr, name_w, "
              "birthdate_w, deathdate_w, deathaddr_w, description) values "
              "(4, 'n', 'b \t', 'd\r\n', 'a', 's ', 'sb', 'sd', 'sa', 'life\n\n')");
    PersonFields fields;
    fields.personName = "kept";
    ASSERT_EQ(CPersonStore::Load(db.m_connection, 4, fields), CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(fields, (PersonFields{"kept", "s", "d", "b", "a", "sd", "sb", "sa", "life"}));
    // A person without a row must not keep the fields of the one loaded before.
    EXPECT_EQ(CPersonStore::Load(db.m_connection, 9, fields), CPersonStore::LoadOutcome::NoRow);
    EXPECT_EQ(fields, OnlyNamed("kept"));

    db.Close();
    // Set so that it can be seen to go: a failed load empties the fields just as a missing row
    // does, and only the returned value tells the two apart.
    fields.birth = "old";
    EXPECT_EQ(CPersonStore::Load(db.m_connection, 4, fields), CPersonStore::LoadOutcome::Failed);
    EXPECT_EQ(fields, OnlyNamed("kept"));
    PersonFields baseline;
    EXPECT_EQ(CPersonStore::Save(db.m_connection, 4, baseline, fields),
              CPersonStore::SaveOutcome::NothingSaved);
    // Index 2 is the birth. Its trailing space and tab are still there, so trimming happens in
    // memory and a load writes nothing back.
    EXPECT_EQ(Row(4)[2], "b \t");
}

TEST_F(PersonStoreTest, DeleteRemovesOnlyItsRowAndNothingWhenClosed) {
    PersonFields none;
    for (int id : {1, 2, 3})
        CPersonStore::Save(db.m_connection, id, none, none);
    // The form for one id returns nothing that is looked at here, so the rows themselves are the
    // check.
    CPersonStore::Delete(db.m_connection, 1);
    EXPECT_EQ(Rows("select idd from PersonInfo order by idd"),
              (std::vector<QByteArrayList>{{"2"}, {"3"}}));
    db.Close();
    CPersonStore::Delete(db.m_connection, 2);
    EXPECT_EQ(Rows("select idd from PersonInfo").size(), 2u);
}

TEST_F(PersonStoreTest, DeleteOfManyRemovesThemAllAndLeavesNoTransactionOpen) {
    PersonFields none;
    for (int id : {1, 2, 3, 4})
        CPersonStore::Save(db.m_connection, id, none, none);
    // The ids are unsorted and 9 has no row; neither is a failure.
    EXPECT_TRUE(CPersonStore::Delete(db.m_connection, std::vector<qint32>{4, 2, 9}));
    EXPECT_EQ(Rows("select idd from PersonInfo order by idd"),
              (std::vector<QByteArrayList>{{"1"}, {"3"}}));
    // Rows() looks from another connection. Had the delete left its transaction open, this insert
    // would stay uncommitted and the count would be 2 instead of 3.
    CPersonStore::Save(db.m_connection, 5, none, none); // committed at once, no open transaction
    EXPECT_EQ(Rows("select count(*) from PersonInfo"), (std::vector<QByteArrayList>{{"3"}}));
}

// More rows than one statement takes, so the groups meet at their ends.
TEST_F(PersonStoreTest, RowsReadBeforeADeleteGoBackExactly) {
    // Large enough that the ids have to be split over several statements for reading and deleting.
    constexpr int kPersons = 2000;
    PersonFields none;
    // One transaction around the inserts saves a commit for each of the 2000 rows.
    ASSERT_TRUE(db.m_connection.Execute("begin"));
    for (int id = 1; id <= kPersons; ++id) {
        PersonFields details;
        details.birth = "b" + QByteArray::number(id);
        // The lengths vary from nothing to 2400 bytes, so a row that came back with its
        // neighbour's text would show: person 13 has 600 repeats, person 14 none.
        details.description = Gb("生平").repeated(qsizetype{id % 7} * 100);
        CPersonStore::Save(db.m_connection, id, none, details);
    }
    ASSERT_TRUE(db.m_connection.Execute("commit"));
    const auto before = Rows("select * from PersonInfo order by NO");
    // The list starts with an id that has no row, runs downwards and leaves out 2. That makes 2000
    // ids but 1999 rows, and person 2 is the one row that the delete has to leave.
    std::vector<qint32> ids{kPersons + 5}; // without a row
    for (int id = kPersons; id >= 1; --id) {
        if (id != 2)
            ids.push_back(id);
    }
    const std::optional<PersonRows> read = CPersonStore::ReadRows(db.m_connection, ids);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rows.size(), size_t(kPersons - 1));
    ASSERT_TRUE(CPersonStore::Delete(db.m_connection, ids));
    ASSERT_EQ(Rows("select idd from PersonInfo"), (std::vector<QByteArrayList>{{"2"}}));
    ASSERT_TRUE(CPersonStore::InsertRows(db.m_connection, *read));
    // NO is the table's own key. Comparing whole rows in its order shows that rows return under
    // their old keys and not under newly assigned ones.
    EXPECT_EQ(Rows("select * from PersonInfo order by NO"), before); // keys and all
}

TEST_F(PersonStoreTest, ARefusedDeleteOrInsertOfManyChangesNothing) {
    PersonFields none;
    for (int id : {1, 2})
        CPersonStore::Save(db.m_connection, id, none, none);
    // Read before the lock is taken, since these rows are needed for the insert further down.
    const std::optional<PersonRows> read = CPersonStore::ReadRows(db.m_connection, {1, 2});
    ASSERT_TRUE(read);
    {
        // Another connection holds the file exclusively, so the delete and the read are both
        // refused. The commit comes before the check below, which needs to read the file itself.
        RawConnection holder(Path(), kKey);
        ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
        EXPECT_FALSE(CPersonStore::Delete(db.m_connection, std::vector<qint32>{1, 2}));
        EXPECT_FALSE(CPersonStore::ReadRows(db.m_connection, {1}));
        ASSERT_EQ(holder.Exec("COMMIT"), 0);
    }
    EXPECT_EQ(Rows("select count(*) from PersonInfo"), (std::vector<QByteArrayList>{{"2"}}));
    // Row 1 is there: putting both back is refused as a whole.
    ASSERT_TRUE(CPersonStore::Delete(db.m_connection, std::vector<qint32>{2}));
    // The rows carry their old NO, so the one of person 1 clashes with the row still stored.
    // Person 2 must not be left behind from the half that would have worked.
    EXPECT_FALSE(CPersonStore::InsertRows(db.m_connection, *read));
    EXPECT_EQ(Rows("select idd from PersonInfo"), (std::vector<QByteArrayList>{{"1"}}));
}

TEST_F(PersonStoreTest, LargestIdOfTheRowsStored) {
    // 0 is the answer both for an empty table and, at the end, for a closed database, so it does
    // not tell the two apart.
    EXPECT_EQ(CPersonStore::LargestId(db.m_connection), 0);
    PersonFields none;
    for (int id : {12, 3, 40})
        CPersonStore::Save(db.m_connection, id, none, none);
    CPersonStore::Delete(db.m_connection, 12);
    EXPECT_EQ(CPersonStore::LargestId(db.m_connection), 40);
    db.Close();
    EXPECT_EQ(CPersonStore::LargestId(db.m_connection), 0);
}

// The statement every genealogy's table has been created with.
const char kCreatedTable[] =
    "CREATE TABLE \"PersonInfo\" (\"NO\" INTEGER PRIMARY KEY AUTOINCREMENT, \"idd\" INTEGER, "
    "\"name\" NCHAR(20), \"birthDate\" NCHAR(20), \"deathDate\" NCHAR(20), \"deathAddr\" "
    "NCHAR(50), \"name_w\" NCHAR(20), \"birthDate_w\" NCHAR(20), \"deathDate_w\" NCHAR(20), "
    "\"deathAddr_w\" NCHAR(50), \"description\" NTEXT)";

TEST_F(PersonStoreTest, TheTableIsCreatedByTheSameStatementAsEver) {
    // SQLite keeps the text of a create statement in sqlite_master, so this compares the wording
    // itself, quotes and column types included, and not just the resulting columns.
    EXPECT_EQ(Rows("select sql from sqlite_master where name='PersonInfo'"),
              std::vector<QByteArrayList>{{kCreatedTable}});
}

// Tables made elsewhere with the columns spelled in another letter case
// work as well: the engine matches column names without case.
TEST(PersonStoreSpellingTest, TablesOfEitherSpellingLoadAndUpdate) {
    const char* const statements[] = {
        kCreatedTable,
        "CREATE TABLE PersonInfo (NO INTEGER PRIMARY KEY AUTOINCREMENT, idd INTEGER, "
        "NAME NCHAR(20), birthdate NCHAR(20), deathdate NCHAR(20), deathaddr NCHAR(50), "
        "name_w NCHAR(20), birthdate_w NCHAR(20), deathdate_w NCHAR(20), deathaddr_w NCHAR(50), "
        "DESCRIPTION NTEXT)",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.mdb"));
        {
            // The block closes the raw connection before the store opens the file.
            RawConnection raw(path, kKey);
            ASSERT_EQ(raw.Exec(statement), 0);
            // The values are given by position, which works for both statements because they
            // differ in spelling and not in the order of columns.
            ASSERT_EQ(raw.Exec("insert into PersonInfo values (1, 6, 'n', 'b', 'd', 'a', 's', "
                               "'sb', 'sd', 'sa', 'life')"),
                      0);
        }
        CGenealogyDatabase db;
        // The table is found and used as it is; had the other spelling not been recognised, it
        // would not count as present.
        ASSERT_EQ(OpenPersonDatabase(db, path, kKey).table.table, PersonTable::Present);
        PersonFields fields = OnlyNamed("n");
        ASSERT_EQ(CPersonStore::Load(db.m_connection, 6, fields), CPersonStore::LoadOutcome::Found);
        EXPECT_EQ(fields, (PersonFields{"n", "s", "d", "b", "a", "sd", "sb", "sa", "life"}));
        PersonFields shown = fields;
        shown.spouseName = "w";
        shown.burial = "there";
        shown.description = "more";
        EXPECT_EQ(CPersonStore::Update(db.m_connection, 6, fields, shown),
                  CPersonStore::SaveOutcome::Updated);
        // The update has just made fields equal to shown. Person 7 has no row yet, so he is still
        // inserted, with all his fields and not just the differing ones.
        EXPECT_EQ(CPersonStore::Save(db.m_connection, 7, fields, shown),
                  CPersonStore::SaveOutcome::Inserted);
        db.Close();
        EXPECT_EQ(RawConnection(path, kKey).Rows("select * from PersonInfo order by idd"),
                  (std::vector<QByteArrayList>{
                      {"1", "6", "n", "b", "d", "there", "w", "sb", "sd", "sa", "more"},
                      {"2", "7", "n", "b", "d", "there", "w", "sb", "sd", "sa", "more"}}));
    }
}

} // namespace
