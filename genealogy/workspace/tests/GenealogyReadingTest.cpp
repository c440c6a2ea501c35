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
    EXPECT_TRUE(MakeWorkspaceFolders(workspace));
    const GenealogyCreation creation =
        CreateGenealogy(workspace, codepage::FromUtf8("林氏"), SmallClan());
    EXPECT_TRUE(creation.ok());
    return creation.treePath;
}

class GenealogyReadingTest : public testing::Test {
protected:
    void TearDown() override { qunsetenv("KELDO_DB_PASSWORD"); }
};

TEST_F(GenealogyReadingTest, TheTreeAndEveryRecordAreRead) {
    const QTemporaryDir workspace;
    GenealogyContent content;
    ASSERT_TRUE(ReadGenealogyContent(MakeClan(workspace.path()), content).ok());
    EXPECT_EQ(content.tree.count, 2);
    ASSERT_EQ(content.records.size(), 1u);
    EXPECT_EQ(content.records.at(1).birth, codepage::FromUtf8("道光十二年"));
    EXPECT_EQ(content.records.at(1).personName, codepage::FromUtf8("林甲"));
}

// An export or a book used to upgrade a genealogy made by an older program,
// with no backup: a reader opens the database read-only.
TEST_F(GenealogyReadingTest, ReadingChangesNoByteOfAnOlderDatabase) {
    const QTemporaryDir workspace;
    const QString tree = MakeClan(workspace.path());
    const QString database = DatabasePathOf(tree);
    {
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
        void (*spoil)(const QString& tree, const QString& database);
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
        qunsetenv("KELDO_DB_PASSWORD");
    }
}

} // namespace
