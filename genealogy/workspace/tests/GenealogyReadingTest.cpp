/*
 * Creates genealogies in temporary workspaces and reads them back, comparing the content with what
 * went in. Further tests check that reading leaves an older database's bytes unchanged and that a
 * failure reports the file concerned. The password variable in the environment is shared by the
 * whole process, so a test that changes it must clear it before another genealogy is made or read.
 */
#include "GenealogyReading.h"
#include "CodePage.h"
#include "DatabaseTesting.h"
#include "FileBytes.h"
#include "GenealogyCreation.h"
#include "GenealogyDatabase.h"
#include "SmallClan.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the genealogy 林氏 of SmallClan in `workspace`; its tree file's path.
QString MakeClan(const QString& workspace) {
    // This function returns a value, so it can use only EXPECT_*; the ASSERT_* macros need a
    // function returning void.
    EXPECT_TRUE(MakeWorkspaceFolders(workspace));
    const GenealogyCreation creation =
        CreateGenealogy(workspace, codepage::FromUtf8("林氏"), SmallClan());
    EXPECT_TRUE(creation.ok());
    return creation.treePath;
}

class GenealogyReadingTest : public testing::Test {
protected:
    // A failed ASSERT_* leaves a test at once and skips its own clean-up. Clearing the variable
    // here keeps a wrong password from reaching the next test.
    void TearDown() override { qunsetenv("KELDO_DB_PASSWORD"); }
};

TEST_F(GenealogyReadingTest, TheTreeAndEveryRecordAreRead) {
    const QTemporaryDir workspace;
    GenealogyContent content;
    ASSERT_TRUE(ReadGenealogyContent(MakeClan(workspace.path()), content).ok());
    EXPECT_EQ(content.tree.count, 2);
    // SmallClan gives a record to person 1 only, so two persons in the tree yield one record.
    ASSERT_EQ(content.records.size(), 1u);
    EXPECT_EQ(content.records.at(1).birth, codepage::FromUtf8("道光十二年"));
    EXPECT_EQ(content.records.at(1).personName, codepage::FromUtf8("林甲"));
}

// The fuller records come back for the persons of the tree only, each
// first spouse written into the person's details as well.
TEST_F(GenealogyReadingTest, TheFullerRecordsOfTheTreesPersonsAreRead) {
    const QTemporaryDir workspace;
    ASSERT_TRUE(MakeWorkspaceFolders(workspace.path()));
    GenealogyContent made = SmallClan();
    PersonRecord founder;
    founder.courtesyName = QStringLiteral("仁甫");
    founder.spouses = {{QStringLiteral("原配"),
                        QStringLiteral("陈"),
                        QStringLiteral("氏"),
                        {},
                        QStringLiteral("道光十五年"),
                        {},
                        {},
                        {}}};
    PersonRecord daughter;
    daughter.sex = PersonSex::Female;
    // Person 9 is not in the tree, whose entries are persons 1 and 2, so that record must be
    // absent when the content is read back.
    made.personRecords = {{1, founder}, {2, daughter}, {9, founder}};
    made.genealogy.generationPoem = QStringLiteral("文承");
    const GenealogyCreation creation = CreateGenealogy(workspace.path(), "lin", made);
    ASSERT_TRUE(creation.ok());
    GenealogyContent content;
    ASSERT_TRUE(ReadGenealogyContent(creation.treePath, content).ok());
    EXPECT_EQ(content.personRecords,
              (std::unordered_map<qint32, PersonRecord>{{1, founder}, {2, daughter}}));
    EXPECT_EQ(content.genealogy, made.genealogy);
    // The spouse's separate parts 陈 and 氏 are joined into one name in the person's details.
    EXPECT_EQ(content.records.at(1).spouseName, codepage::FromUtf8("陈氏"));
    EXPECT_EQ(content.records.at(1).spouseBirth, codepage::FromUtf8("道光十五年"));
    // The daughter has a fuller record but no spouse, and that alone must not create a details
    // record for her.
    EXPECT_FALSE(content.records.contains(2));
    // Now she has a spouse with the single part 郑, so a details record for person 2 must appear,
    // holding that name.
    made.personRecords.at(2).spouses = {{{}, QStringLiteral("郑"), {}, {}, {}, {}, {}, {}}};
    const GenealogyCreation married = CreateGenealogy(workspace.path(), "zheng", made);
    ASSERT_TRUE(married.ok());
    // The same content object is read into again, so the second genealogy must take the place of
    // the first.
    ASSERT_TRUE(ReadGenealogyContent(married.treePath, content).ok());
    EXPECT_EQ(content.records.at(2).spouseName, codepage::FromUtf8("郑"));
    EXPECT_EQ(content.personRecords.at(2), made.personRecords.at(2));
}

// An export or a book used to upgrade a genealogy made by an older program,
// with no backup: a reader opens the database read-only.
TEST_F(GenealogyReadingTest, ReadingChangesNoByteOfAnOlderDatabase) {
    const QTemporaryDir workspace;
    const QString tree = MakeClan(workspace.path());
    const QString database = DatabasePathOf(tree);
    {
        // The inner block destroys this connection before the bytes are taken, so its own work
        // cannot show up as a difference.
        RawConnection raw(database, "plume");
        ASSERT_EQ(raw.Exec("drop index PersonInfo_idd; pragma user_version = 1"), 0);
    }
    const QByteArray before = ReadAll(database);
    GenealogyContent content;
    ASSERT_TRUE(ReadGenealogyContent(tree, content).ok());
    EXPECT_EQ(content.records.size(), 1u);
    EXPECT_EQ(ReadAll(database), before);
}

// Each failure says which file it met; nothing is made where nothing was.
TEST_F(GenealogyReadingTest, FailuresNameTheirFileAndMakeNothing) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(const QString& tree, const QString& database);
        // The two outcomes differ by design. Without a database the content still reads, from the
        // tree alone, while opening the database reports NoDatabase. A damaged tree stops the
        // content but not the database.
        GenealogyReadOutcome content;  // ReadGenealogyContent
        GenealogyReadOutcome database; // OpenGenealogyDatabase
    } cases[] = {
        {"a wrong password",
         [](const QString&, const QString&) { qputenv("KELDO_DB_PASSWORD", "wrong"); },
         GenealogyReadOutcome::DatabaseUnopened, GenealogyReadOutcome::DatabaseUnopened},
        {"no database", [](const QString&, const QString& db) { QFile::remove(db); },
         GenealogyReadOutcome::Read, GenealogyReadOutcome::NoDatabase},
        {"a damaged tree", [](const QString& tree, const QString&) { WriteAll(tree, "\x01"); },
         GenealogyReadOutcome::TreeUnreadable, GenealogyReadOutcome::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir workspace;
        const QString tree = MakeClan(workspace.path());
        const QString database = DatabasePathOf(tree);
        c.spoil(tree, database);
        // Taken after the spoiling, so the case that removes the database expects it to stay
        // absent after both calls.
        const bool hadDatabase = QFile::exists(database);
        GenealogyContent content;
        const GenealogyReading reading = ReadGenealogyContent(tree, content);
        EXPECT_EQ(reading.outcome, c.content);
        if (!reading.ok()) {
            EXPECT_TRUE(GenealogyReadingMessage(reading).contains(reading.path));
            EXPECT_EQ(content.tree.count, 0);
        }
        CGenealogyDatabase db;
        EXPECT_EQ(OpenGenealogyDatabase(tree, db).outcome, c.database);
        EXPECT_EQ(QFile::exists(database), hadDatabase);
        // Must come before the next round, whose MakeClan would otherwise run under the wrong
        // password.
        qunsetenv("KELDO_DB_PASSWORD");
    }
}

} // namespace
