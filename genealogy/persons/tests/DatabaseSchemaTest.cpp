/*
 * Tests what opening a genealogy's file does with its schema version: older files are upgraded,
 * newer ones opened read-only, and files that refuse the upgrade or take no writes left alone.
 * MakeFile lets the program itself write a current file with person 3, then alters it through a
 * raw connection into the state wanted. OpenGenealogy opens it again and passes the outcome to
 * prompt, where the tests read what the user is told. Rows and FileBytes look at the file from
 * outside while db is closed.
 */
#include "DatabaseSchema.h"

#include "DatabaseTesting.h"
#include "EncryptedDatabaseFile.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonDatabaseMessages.h"
#include "PersonStore.h"
#include "ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kKey = "plume";
const char kVersion[] = "PRAGMA user_version";
// Finds an index by its definition and not by its name; the indexes SQLite makes itself have a
// null sql and do not match.
const char kIdIndex[] = "select name from sqlite_master where type='index' and "
                        "tbl_name='PersonInfo' and sql like '%(idd)%'";

class DatabaseSchemaTest : public testing::Test {
protected:
    PersonDatabaseOutcome OpenGenealogy() {
        PersonDatabaseOutcome outcome = OpenPersonDatabase(db, path, kKey);
        TellPersonDatabaseOutcome(prompt, outcome);
        return outcome;
    }

    // A genealogy's file as this program leaves it, with one stored birth,
    // then changed by `statements` into what another version left.
    void MakeFile(const QByteArray& statements) {
        ASSERT_EQ(OpenGenealogy().schema, PersonSchema::Current);
        PersonFields none;
        PersonFields named;
        named.birth = "1900";
        ASSERT_EQ(CPersonStore::Save(db.m_connection, 3, none, named),
                  CPersonStore::SaveOutcome::Inserted);
        // Closed before the raw connection changes the file. raw itself closes at the end of this
        // function, so the tests find the file at rest.
        db.Close();
        RawConnection raw(path, kKey);
        ASSERT_EQ(raw.Exec(statements.constData()), 0);
    }

    std::vector<QByteArrayList> Rows(const char* sql) {
        // The connection lives for this one call, so it holds no lock on the file afterwards.
        return RawConnection(path, kKey).Rows(sql);
    }

    QByteArray NewerVersion() const {
        return "PRAGMA user_version = " + QByteArray::number(CurrentSchemaVersion() + 1);
    }

    // path is built from dir, so dir comes first; db comes last and is destroyed first, before the
    // folder is removed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("王氏.mdb"));
    ScriptedPrompt prompt;
    CGenealogyDatabase db;
};

TEST_F(DatabaseSchemaTest, FilesAreMadeWithTheFirstVersion) {
    QString error;
    ASSERT_TRUE(CreateEncryptedDatabase(path, QString::fromUtf8(kKey), error));
    EXPECT_EQ(Rows(kVersion), std::vector<QByteArrayList>{{"1"}});
    ASSERT_TRUE(db.Open(path, kKey));
    // Open alone does not upgrade: the version is still the 1 the file was made with, while
    // OpenGenealogy in the tests below takes it to the current one.
    EXPECT_EQ(ReadSchemaVersion(db.m_connection), 1);
    // A new schema version has to change this number too.
    EXPECT_EQ(CurrentSchemaVersion(), 5);
}

TEST_F(DatabaseSchemaTest, ANewGenealogyIsOfTheCurrentVersion) {
    EXPECT_EQ(OpenGenealogy().schema, PersonSchema::Current);
    db.Close();
    EXPECT_EQ(Rows(kVersion),
              std::vector<QByteArrayList>{{QByteArray::number(CurrentSchemaVersion())}});
    EXPECT_EQ(Rows(kIdIndex).size(), 1u);
    EXPECT_TRUE(prompt.shown().empty());
}

// What every version before the current one left is brought up to it, and
// the persons stored stay.
TEST_F(DatabaseSchemaTest, EveryOlderVersionIsUpgraded) {
    const struct {
        const char* what;
        QByteArray statements;
    } cases[] = {
        {"another tool's file", "DROP INDEX PersonInfo_idd; PRAGMA user_version = 0"},
        {"version 1 without the index", "DROP INDEX PersonInfo_idd; PRAGMA user_version = 1"},
        {"version 1 with the index", "PRAGMA user_version = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case finds no file, so a failed remove is accepted then. A file left from the
        // case before would already hold person 3, which MakeFile expects to insert.
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        MakeFile(c.statements);
        const PersonDatabaseOutcome outcome = OpenGenealogy();
        EXPECT_EQ(outcome.schema, PersonSchema::Current);
        EXPECT_EQ(ReadSchemaVersion(db.m_connection), CurrentSchemaVersion());
        PersonFields read;
        EXPECT_EQ(CPersonStore::Load(db.m_connection, 3, read), CPersonStore::LoadOutcome::Found);
        EXPECT_EQ(read.birth, "1900");
        db.Close();
        EXPECT_EQ(Rows(kIdIndex).size(), 1u);
        EXPECT_TRUE(prompt.shown().empty());
    }
}

// The index cannot be made on a table without idd: nothing of the upgrade
// stays, and the user learns why.
TEST_F(DatabaseSchemaTest, ARefusedUpgradeLeavesTheFileAsItWas) {
    MakeFile("DROP TABLE PersonInfo; CREATE TABLE PersonInfo (name TEXT); "
             "PRAGMA user_version = 1");
    // Read after MakeFile has closed its connections and compared once db is closed, so a
    // difference would come from the refused upgrade.
    const QByteArray before = FileBytes(path);
    const PersonDatabaseOutcome outcome = OpenGenealogy();
    EXPECT_EQ(outcome.schema, PersonSchema::UpgradeFailed);
    EXPECT_EQ(outcome.upgradeError, QStringLiteral("no such column: idd"));
    EXPECT_TRUE(db.m_connection.IsOpen());
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("人员数据库“王氏.mdb”无法升级到本程序的版本："
                                                  "no such column: idd\n它保持原样。")});
    db.Close();
    EXPECT_EQ(FileBytes(path), before);
}

// A newer program's layout is unknown here: the file is read, never written.
TEST_F(DatabaseSchemaTest, ANewerVersionIsOnlyRead) {
    const QString told =
        QStringLiteral("人员数据库“王氏.mdb”由较新版本的程序建立，只能以只读方式打开。");
    const struct {
        const char* what;
        QByteArray statements;
        // The outcome expected for the table: when a newer file lacks it, making it is not even
        // tried.
        PersonTable table;
    } cases[] = {
        {"with its table", NewerVersion(), PersonTable::Present},
        {"without the index", "DROP INDEX PersonInfo_idd; " + NewerVersion(), PersonTable::Present},
        {"without the table", "DROP TABLE PersonInfo; " + NewerVersion(), PersonTable::NotTried},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        MakeFile(c.statements);
        const QByteArray before = FileBytes(path);
        // The message is expected once in each case, so what the case before left in prompt is
        // cleared.
        prompt.Reset();
        const PersonDatabaseOutcome outcome = OpenGenealogy();
        EXPECT_EQ(outcome.file, PersonDatabaseFile::Opened);
        EXPECT_EQ(outcome.schema, PersonSchema::Newer);
        EXPECT_EQ(outcome.table.table, c.table);
        EXPECT_EQ(prompt.texts(), std::vector<QString>{told});
        EXPECT_TRUE(db.m_connection.IsReadOnly());
        if (c.table == PersonTable::Present) {
            PersonFields read;
            ASSERT_EQ(CPersonStore::Load(db.m_connection, 3, read),
                      CPersonStore::LoadOutcome::Found);
            // A real change, 1900 to 1901, with the stored fields given as they were read, so the
            // refusal comes from the read-only connection.
            PersonFields changed = read;
            changed.birth = "1901";
            EXPECT_EQ(CPersonStore::Update(db.m_connection, 3, read, changed),
                      CPersonStore::SaveOutcome::UpdateRefused);
        }
        EXPECT_EQ(db.m_connection.Execute("create table Later (a)"), nullptr);
        EXPECT_EQ(db.ChangePassword(kKey, "other", path).result, PasswordChange::Refused);
        db.Close();
        EXPECT_EQ(FileBytes(path), before);
        // No journal or half-made copy may be left beside the file either.
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("王氏.mdb")});
    }
}

// A file on read-only media works at its own version, as it always has.
TEST_F(DatabaseSchemaTest, AnOlderFileThatTakesNoWritesIsUsedAsItIs) {
    MakeFile("DROP INDEX PersonInfo_idd; PRAGMA user_version = 1");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0400), 0);
    // Root writes in spite of 0400, and an upgrade could then go through, so the test would prove
    // nothing.
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
        GTEST_SKIP() << "this user writes read-only files";
    const QByteArray before = FileBytes(path);
    const PersonDatabaseOutcome outcome = OpenGenealogy();
    EXPECT_EQ(outcome.schema, PersonSchema::Kept);
    EXPECT_TRUE(prompt.shown().empty());
    PersonFields read;
    EXPECT_EQ(CPersonStore::Load(db.m_connection, 3, read), CPersonStore::LoadOutcome::Found);
    db.Close();
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(DatabaseSchemaTest, AReadOnlyConnectionTakesNoWrites) {
    MakeFile("PRAGMA user_version = 2");
    const QByteArray before = FileBytes(path);
    CDbConnection connection;
    ASSERT_TRUE(connection.OpenFile(path, kKey, DbAccess::ReadOnly));
    EXPECT_TRUE(connection.IsReadOnly());
    EXPECT_NE(connection.Execute("select * from PersonInfo"), nullptr);
    EXPECT_EQ(connection.Execute("delete from PersonInfo"), nullptr);
    // Setting the version writes to the file's header, so it is refused like the delete, and the 2
    // set by MakeFile stays.
    EXPECT_EQ(connection.Execute("PRAGMA user_version = 5"), nullptr);
    EXPECT_EQ(ReadSchemaVersion(connection), 2);
    connection.Close();
    // The read-only state ends with Close; the same object, opened again without
    // DbAccess::ReadOnly, is not bound by it.
    EXPECT_FALSE(connection.IsReadOnly());
    EXPECT_EQ(FileBytes(path), before);
    ASSERT_TRUE(connection.OpenFile(path, kKey));
    EXPECT_FALSE(connection.IsReadOnly());
}

} // namespace
