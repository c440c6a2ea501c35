/*
 * Drives OpenPersonDatabase through new, ready, older, foreign, damaged and locked files and
 * checks both the state left behind and the messages told. Opening creates a missing file,
 * connects, then makes sure that the PersonInfo table and an index on idd are there. It returns an
 * outcome, which TellPersonDatabaseOutcome turns into prompts as a separate step. Tests close db
 * before they compare file bytes or read the file by other means, and a file that fails to open
 * must keep its exact bytes.
 */
#include "PersonDatabase.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "DatabaseTesting.h"
#include "DbRecordset.h"
#include "EncryptedDatabaseFile.h"
#include "GenealogyDatabase.h"
#include "PersonDatabaseMessages.h"
#include "ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a file that does not open is told as, for a database named 张氏.mdb.
QString CannotConnect(UnopenedDatabase why, const char* name = "张氏.mdb") {
    PersonDatabaseOutcome outcome{PersonDatabaseFile::ConnectFailed, {}};
    // The folder is arbitrary because the message names just the file. That lets this text equal
    // the one told for a path in the temporary folder.
    outcome.databasePath = QStringLiteral("/any/") + QString::fromUtf8(name);
    outcome.unopened = why;
    ScriptedPrompt prompt;
    TellPersonDatabaseOutcome(prompt, outcome);
    // Returns an empty string if nothing was told, as front() on an empty vector is undefined.
    return prompt.texts().empty() ? QString() : prompt.texts().front();
}
const QString kCannotCreate = QStringLiteral("数据库创建失败！");
const QString kCannotCreateTable = QStringLiteral("创建人员信息数据库表失败！");
const QByteArray kPassword = "plume";

class PersonDatabaseTest : public testing::Test {
protected:
    void OpenGenealogy(const QString& databasePath, const QByteArray& password = kPassword) {
        // Two passwords are in play: a missing file is created under db.m_strPassword but then
        // opened with the one passed here. They must agree for a new file to open.
        TellPersonDatabaseOutcome(prompt, OpenPersonDatabase(db, databasePath, password));
    }

    // An encrypted database of ours with only the given statements run.
    void MakeDatabase(const char* statements) {
        QString error;
        // Makes a valid encrypted file without PersonInfo, so that a test decides by its
        // statements which tables the later open finds.
        ASSERT_TRUE(CreateEncryptedDatabase(path, QString::fromUtf8(kPassword), error));
        RawConnection raw(path, kPassword);
        ASSERT_EQ(raw.Exec(statements), 0);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("张氏.mdb"));
    ScriptedPrompt prompt;
    CGenealogyDatabase db;
};

TEST_F(PersonDatabaseTest, AMissingDatabaseIsCreatedWithPersonInfo) {
    OpenGenealogy(path);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_TRUE(db.m_connection.IsOpen());
    EXPECT_EQ(db.TableExists("PersonInfo"), TableLookup::Exists);
    EXPECT_EQ(ModeOf(path), 0600u);
    db.Close();
    RawConnection raw(path, kPassword);
    const std::vector<QByteArrayList> expected = {
        {"NO", "INTEGER", "1"},
        {"idd", "INTEGER", "0"},
        {"name", "NCHAR(20)", "0"},
        {"birthDate", "NCHAR(20)", "0"},
        {"deathDate", "NCHAR(20)", "0"},
        {"deathAddr", "NCHAR(50)", "0"},
        {"name_w", "NCHAR(20)", "0"},
        {"birthDate_w", "NCHAR(20)", "0"},
        {"deathDate_w", "NCHAR(20)", "0"},
        {"deathAddr_w", "NCHAR(50)", "0"},
        {"description", "NTEXT", "0"},
    };
    std::vector<QByteArrayList> columns;
    // Columns 1, 2 and 5 of table_info are the name, the type and the position in the primary key,
    // so NO gives 1 and the rest 0.
    for (const QByteArrayList& row : raw.Rows("PRAGMA table_info(PersonInfo)"))
        columns.push_back({row[1], row[2], row[5]}); // name, type, part of the key
    EXPECT_EQ(columns, expected);
    // table_info does not report AUTOINCREMENT, so the stored CREATE statement is searched for it.
    // The keyword keeps SQLite from reusing the numbers of deleted rows.
    const auto sql = raw.Rows("SELECT sql FROM sqlite_master WHERE name = 'PersonInfo'");
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_TRUE(sql[0][0].contains("AUTOINCREMENT"));
}

TEST_F(PersonDatabaseTest, AnotherToolReadsTheRowWithTheKeyAndNoiseWithout) {
    OpenGenealogy(path);
    // Bound in the code page's encoding, yet the tool below prints it as UTF-8, so the text is
    // converted on its way into the file.
    const QByteArray name = codepage::Encode(QStringLiteral("张三丰"));
    const QByteArray description(3000, 'd'); // longer than any declared size
    ASSERT_NE(db.m_connection.Execute(
                  "INSERT INTO PersonInfo (idd, name, description) "
                  "VALUES (?, ?, ?)",
                  {DbVariant::Int32(7), DbVariant::Text(name), DbVariant::Text(description)}),
              nullptr);
    // SQLite does not enforce declared lengths. All 200 characters must come back, as must the
    // 3000 of the description.
    const QByteArray burial(200, 'b'); // the column is declared 50 characters wide
    ASSERT_NE(db.m_connection.Execute("UPDATE PersonInfo SET deathAddr = ? WHERE idd = ?",
                                      {DbVariant::Text(burial), DbVariant::Int32(7)}),
              nullptr);
    db.Close();

    const ToolResult keyed = RunSqlcipherTool(
        path, "PRAGMA key = 'plume';\n"
              "SELECT idd, name, length(description), length(deathAddr) FROM PersonInfo;\n");
    EXPECT_EQ(keyed.exitCode, 0) << keyed.err.toStdString();
    EXPECT_EQ(keyed.out, "7|张三丰|3000|200\n");

    // The same file without the key yields an error and no rows.
    const ToolResult unkeyed = RunSqlcipherTool(path, "SELECT name FROM PersonInfo;\n");
    EXPECT_TRUE(unkeyed.out.isEmpty());
    EXPECT_TRUE(unkeyed.err.contains("file is encrypted or is not a database"));

    const QByteArray bytes = FileBytes(path);
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    // Looks for the stored name, the table name and runs of both long values, any of which would
    // show up in a file written in plain form.
    EXPECT_FALSE(bytes.contains("张三丰"));
    EXPECT_FALSE(bytes.contains("PersonInfo"));
    EXPECT_FALSE(bytes.contains("dddddddd"));
    EXPECT_FALSE(bytes.contains("bbbbbbbb"));
}

TEST_F(PersonDatabaseTest, AReadyDatabaseIsOnlyOpened) {
    OpenGenealogy(path);
    db.Close();
    // Taken after Close, so that the comparison covers a finished file. Equal bytes at the end
    // mean that the second open wrote nothing.
    const QByteArray before = FileBytes(path);
    OpenGenealogy(path);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_TRUE(db.m_connection.IsOpen());
    db.Close();
    EXPECT_EQ(FileBytes(path), before);
}

// Without an index every lookup by person id reads the whole table.
TEST_F(PersonDatabaseTest, PersonIdsAreIndexedInNewFilesAndOlderOnesAlike) {
    // The pattern accepts an index on idd alone. Indexes that SQLite makes by itself have no SQL
    // text and can't match.
    const char* indexes = "select name from sqlite_master where type='index' and "
                          "tbl_name='PersonInfo' and sql like '%(idd)%'";
    OpenGenealogy(path);
    db.Close();
    EXPECT_EQ(RawConnection(path, kPassword).Rows(indexes).size(), 1u);
    // Clears the path for the second half, where the file already has a PersonInfo table but no
    // index. Opening it must add one without a message.
    ASSERT_TRUE(QFile::remove(path));
    MakeDatabase("CREATE TABLE PersonInfo (\"NO\" INTEGER PRIMARY KEY AUTOINCREMENT, idd INTEGER, "
                 "name TEXT)");
    OpenGenealogy(path);
    db.Close();
    EXPECT_EQ(RawConnection(path, kPassword).Rows(indexes).size(), 1u);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(PersonDatabaseTest, AMissingTableIsCreated) {
    // The file exists and opens but lacks PersonInfo, which is added beside the table already
    // there.
    MakeDatabase("CREATE TABLE other (a)");
    OpenGenealogy(path);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(db.TableExists("PersonInfo"), TableLookup::Exists);
    EXPECT_EQ(db.TableExists("other"), TableLookup::Exists);
}

TEST_F(PersonDatabaseTest, ATableInAnotherLetterCaseDoesNotCount) {
    // The exact lookup does not find PersonInfo, so creation is tried. SQLite ignores case in
    // table names and refuses it as a duplicate, which leaves the connection open but the table
    // absent.
    MakeDatabase("CREATE TABLE personinfo (a)");
    OpenGenealogy(path);
    EXPECT_EQ(prompt.texts(), std::vector<QString>{kCannotCreateTable});
    EXPECT_TRUE(prompt.shown()[0].caption.isEmpty());
    EXPECT_TRUE(db.m_connection.IsOpen());
    EXPECT_EQ(db.TableExists("PersonInfo"), TableLookup::Absent);
}

TEST_F(PersonDatabaseTest, AWrongPasswordLeavesTheFileAndTheConnectionClosed) {
    OpenGenealogy(path);
    db.Close();
    const QByteArray before = FileBytes(path);
    OpenGenealogy(path, "another");
    // The file's key is plume, and the message says outright that the password is a different one.
    // The last test has a file under a password of its own, and there the message leaves damage
    // open as well.
    EXPECT_EQ(prompt.texts(), std::vector<QString>{QStringLiteral(
                                  "连接数据库失败！人员数据库“张氏.mdb”用的是另一个密码："
                                  "请检查 KELDO_DB_PASSWORD 的设置。")});
    EXPECT_FALSE(db.m_connection.IsOpen());
    EXPECT_EQ(FileBytes(path), before);
    // Loading a person now meets the access layer's notice.
    CDbRecordset person;
    // The connection is closed, so the recordset has no rows to read and the field read answers
    // Closed rather than giving an empty name.
    person.Attach(db.m_connection.Execute("select * from PersonInfo where idd=1"));
    QByteArray name;
    ASSERT_EQ(person.GetFieldText("name", name), FieldRead::Closed);
    TellDisconnected(prompt);
    // The failed connection was told first, so the disconnection notice is the last text.
    EXPECT_EQ(prompt.texts().back(),
              QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试."));
}

TEST_F(PersonDatabaseTest, ANewFileThatDoesNotOpenStillTriesItsTable) {
    db.m_strPassword = kPassword; // the new file's key differs from the one it is opened with
    OpenGenealogy(path, "another");
    // The failed open does not end the sequence: the table is still attempted on the closed
    // connection, which adds the second message.
    EXPECT_EQ(prompt.texts(), std::vector<QString>({CannotConnect(UnopenedDatabase::WrongPassword),
                                                    kCannotCreateTable}));
    EXPECT_FALSE(db.m_connection.IsOpen());
    // The new file stays in place even though it could not be opened.
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(PersonDatabaseTest, AListOfTablesThatCannotBeReadIsUnreadable) {
    OpenGenealogy(path);
    RawConnection holder(path, kPassword);
    // An exclusive transaction shuts out readers on other connections. The lookup must then say
    // Unreadable, since Absent would suggest that the table needs creating.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    EXPECT_EQ(db.TableExists("PersonInfo"), TableLookup::Unreadable);
    ASSERT_EQ(holder.Exec("COMMIT"), 0);
    // The same connection recovers once the lock is gone, without being reopened.
    EXPECT_EQ(db.TableExists("PersonInfo"), TableLookup::Exists);
}

TEST(PersonDatabaseMessagesTest, EveryOutcomeIsToldInTheOrderItCame) {
    const QString disconnected = QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试.");
    // Messages about the file come first, then the disconnection notices, then the table failure.
    // The number counts lookups that met a closed list and each tells two notices, so 2 gives four
    // before the table message. Successful steps add nothing.
    const struct {
        PersonDatabaseOutcome outcome;
        std::vector<QString> told;
    } cases[] = {
        {{PersonDatabaseFile::Opened, {0, PersonTable::Present}}, {}},
        {{PersonDatabaseFile::Created, {0, PersonTable::Created}}, {}},
        {{PersonDatabaseFile::CreateFailed, {}}, {kCannotCreate}},
        {{PersonDatabaseFile::ConnectFailed, {}},
         {QStringLiteral("连接数据库失败！人员数据库“”打不开：密码不对，或者文件已损坏。")}},
        {{PersonDatabaseFile::ConnectFailed, {0, PersonTable::CreateFailed}},
         {QStringLiteral("连接数据库失败！人员数据库“”打不开：密码不对，或者文件已损坏。"),
          kCannotCreateTable}},
        // Each lookup read two fields of the closed list, and each read told.
        {{PersonDatabaseFile::Opened, {1, PersonTable::Present}}, {disconnected, disconnected}},
        {{PersonDatabaseFile::Opened, {2, PersonTable::CreateFailed}},
         {disconnected, disconnected, disconnected, disconnected, kCannotCreateTable}},
    };
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        TellPersonDatabaseOutcome(prompt, c.outcome);
        EXPECT_EQ(prompt.texts(), c.told);
        for (const ScriptedPrompt::Shown& shown : prompt.shown()) {
            EXPECT_EQ(shown.buttons, PromptButtons::Ok);
            // Only the disconnection notice brings a caption of its own and is checked for the
            // information icon.
            if (shown.text == disconnected) {
                EXPECT_EQ(shown.caption, QStringLiteral("提示"));
                EXPECT_EQ(shown.icon, PromptIcon::Information);
            } else {
                EXPECT_TRUE(shown.caption.isEmpty()); // the program's title
            }
        }
    }
}

QByteArray PlainSqliteFile(const QString& folder) {
    const QString plain = folder + QStringLiteral("/plain.db");
    {
        // An empty key makes this an ordinary unencrypted file. The block closes it before its
        // bytes are read.
        RawConnection raw(plain, {});
        EXPECT_EQ(raw.Exec("CREATE TABLE PersonInfo (idd INTEGER)"), 0);
    }
    QByteArray bytes = FileBytes(plain);
    // Removed because the caller expects the folder to list the database alone.
    QFile::remove(plain);
    return bytes;
}

TEST_F(PersonDatabaseTest, AFileThatIsNotOursIsLeftByteForByte) {
    OpenGenealogy(path);
    db.Close();
    QByteArray damaged = FileBytes(path);
    // Flips a single bit and keeps the length, so the file can't be told from one under another
    // password. The cut off copy, 100 bytes shorter, is recognised as damaged.
    damaged[100] = char(damaged[100] ^ 0x01); // inside the first page
    // A wrong password and a damaged file used to be told alike.
    const struct {
        const char* what;
        QByteArray bytes;
        UnopenedDatabase told;
    } cases[] = {
        {"Access file",
         QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\x5a'),
         UnopenedDatabase::WrongPasswordOrDamaged},
        {"plain SQLite file", PlainSqliteFile(dir.path()), UnopenedDatabase::NotEncrypted},
        {"damaged first page", damaged, UnopenedDatabase::WrongPasswordOrDamaged},
        {"cut off", damaged.left(damaged.size() - 100), UnopenedDatabase::Damaged},
        {"empty file", QByteArray(), UnopenedDatabase::Damaged},
        {"text file", QByteArray("not a database\n"), UnopenedDatabase::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One prompt serves all rounds, so texts of the previous round would otherwise be compared
        // again.
        prompt.Reset();
        WriteBytes(path, c.bytes);
        OpenGenealogy(path);
        EXPECT_EQ(prompt.texts(), std::vector<QString>{CannotConnect(c.told)});
        EXPECT_FALSE(db.m_connection.IsOpen());
        // Neither the content nor the folder may change, so a failed open must not repair, replace
        // or add files.
        EXPECT_EQ(FileBytes(path), c.bytes);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("张氏.mdb")});
    }
}

TEST_F(PersonDatabaseTest, ALockedDatabaseFailsToConnect) {
    OpenGenealogy(path);
    db.Close();
    RawConnection holder(path, kPassword);
    // Here the lock is held before the open, so connecting itself fails. It must be told as busy
    // and not as a wrong password.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    OpenGenealogy(path);
    EXPECT_EQ(prompt.texts(), std::vector<QString>{CannotConnect(UnopenedDatabase::Busy)});
    EXPECT_FALSE(db.m_connection.IsOpen());
}

TEST_F(PersonDatabaseTest, AFolderThatTakesNoFileReportsTheCreation) {
    const QString target = UnwritableFolder(dir.path()) + QStringLiteral("/a.mdb");
    OpenGenealogy(target);
    // A failed creation ends the sequence: no message about connecting or the table follows.
    EXPECT_EQ(prompt.texts(), std::vector<QString>{kCannotCreate});
    EXPECT_FALSE(db.m_connection.IsOpen());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PersonDatabaseTest, TheNextGenealogyClosesThePreviousDatabase) {
    OpenGenealogy(path);
    const QString second = dir.filePath(QStringLiteral("李氏.mdb"));
    // Called without closing the first database. The row inserted next must land in the second
    // file and leave the first with none.
    OpenGenealogy(second);
    EXPECT_TRUE(prompt.shown().empty());
    ASSERT_NE(db.m_connection.Execute("INSERT INTO PersonInfo (idd) VALUES (2)"), nullptr);
    db.Close();
    RawConnection first(path, kPassword);
    EXPECT_EQ(first.Rows("SELECT count(*) FROM PersonInfo"), std::vector<QByteArrayList>{{"0"}});
    RawConnection next(second, kPassword);
    EXPECT_EQ(next.Rows("SELECT idd FROM PersonInfo"), std::vector<QByteArrayList>{{"2"}});
}

TEST_F(PersonDatabaseTest, APasswordSettingWithQuotesAndSeparatorsWorks) {
    const QByteArray typed = "不同;的]'密\"码";
    // Must precede the object below, whose constructor reads the variable. The file is created
    // under that password and opened with DatabasePasswordSetting, so both come from the same
    // source.
    ScopedPasswordVariable variable(typed);
    CGenealogyDatabase configured;
    TellPersonDatabaseOutcome(prompt,
                              OpenPersonDatabase(configured, path, DatabasePasswordSetting()));
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(configured.TableExists("PersonInfo"), TableLookup::Exists);
    configured.Close();
    // The tool takes the key as an SQL string, where the single quote is doubled. The variable
    // holds it once.
    const ToolResult keyed = RunSqlcipherTool(
        path, "PRAGMA key = '不同;的]''密\"码';\nSELECT count(*) FROM PersonInfo;\n");
    EXPECT_EQ(keyed.out, "0\n") << keyed.err.toStdString();
    OpenGenealogy(path); // the default password
    // Opening with plume a file whose key is the typed password gives the less definite verdict,
    // as nothing here tells a wrong key from damage.
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{CannotConnect(UnopenedDatabase::WrongPasswordOrDamaged)});
}

} // namespace
