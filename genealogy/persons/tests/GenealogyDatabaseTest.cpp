/*
 * Runs CGenealogyDatabase against real files in a temporary folder, covering creation, opening,
 * table lookup and password changes. The fixture gives every test its own folder, a database
 * object that starts closed and a prompt that records what would be shown. Creating a file does
 * not connect to it, so tests call Open before they look for tables. RawConnection reaches the
 * same file beside the class, to prepare tables or to prove which key the file really has.
 */
#include "GenealogyDatabase.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "DatabaseTesting.h"
#include "PersonDatabaseMessages.h"
#include "ScriptedPrompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class GenealogyDatabaseTest : public testing::Test {
protected:
    // Members are built in this order. The variable must come before db, because a
    // CGenealogyDatabase takes its password from the environment when it is constructed.
    ScopedPasswordVariable variable{std::nullopt};
    QTemporaryDir dir;
    // Built from dir, so it has to stay below it.
    QString path = dir.filePath(QStringLiteral("张氏.mdb"));
    // Changes the password and tells its outcome as the program does.
    void ChangePassword(const QByteArray& oldPassword, const QByteArray& newPassword,
                        const QString& file) {
        // A successful change shows nothing, and neither does a missing file. Tests that must tell
        // those two apart look at the returned result instead.
        TellPasswordChange(prompt, db.ChangePassword(oldPassword, newPassword, file));
    }

    ScriptedPrompt prompt;
    CGenealogyDatabase db;
};

TEST(DatabasePasswordTest, ComesFromTheEnvironmentOrDefaultsToPlume) {
    // An unset and an empty variable both fall back to plume. Quotes and separators pass through
    // unchanged, while the UTF-8 bytes of 家谱 come back in the form codepage::Encode gives.
    const struct {
        std::optional<QByteArray> variable;
        QByteArray setting;
    } cases[] = {
        {std::nullopt, "plume"},
        {QByteArray(""), "plume"},
        {QByteArray("s3cret;]'\""), "s3cret;]'\""},
        {QByteArray("家谱"), codepage::Encode(QStringLiteral("家谱"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // Has to be in place before both checks below, since each reads the environment afresh.
        ScopedPasswordVariable variable(c.variable);
        EXPECT_EQ(DatabasePasswordSetting(), c.setting);
        EXPECT_EQ(CGenealogyDatabase().m_strPassword, c.setting);
    }
}

TEST_F(GenealogyDatabaseTest, CreatesAnEncryptedFileForItsOwnerOnly) {
    ASSERT_TRUE(db.CreateDatabase(path));
    // No temporary left.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("张氏.mdb")});
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(ModeOf(path), 0600u);
    const QByteArray bytes = FileBytes(path);
    EXPECT_GT(bytes.size(), 0);
    // An unencrypted SQLite file starts with these 16 bytes. The explicit length keeps the closing
    // zero byte in the comparison.
    EXPECT_FALSE(bytes.startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_FALSE(db.m_connection.IsOpen());
    EXPECT_TRUE(db.Open(path, "plume"));
    EXPECT_FALSE(CGenealogyDatabase().Open(path, "other"));
}

TEST_F(GenealogyDatabaseTest, NeverReplacesWhatIsThere) {
    WriteBytes(path, "precious");
    const QString link = dir.filePath(QStringLiteral("dangling.mdb"));
    // A link to a missing target is the hard case: QFile::exists follows links and reports false
    // for it, although the name is taken.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), link));
    EXPECT_FALSE(db.CreateDatabase(path));
    EXPECT_FALSE(db.CreateDatabase(link));
    EXPECT_FALSE(db.CreateDatabase(dir.path()));
    EXPECT_EQ(FileBytes(path), "precious");
    // Exactly two names also proves that nothing was created through the link, as "nowhere" would
    // then be listed.
    EXPECT_EQ(FolderEntries(dir.path()),
              QStringList({QStringLiteral("dangling.mdb"), QStringLiteral("张氏.mdb")}));
}

TEST_F(GenealogyDatabaseTest, CreatesNothingWhereNoFileCanBeMade) {
    const QString folder = UnwritableFolder(dir.path());
    const QString target = folder + QStringLiteral("/a.mdb");
    EXPECT_FALSE(db.CreateDatabase(target));
    EXPECT_FALSE(QFile::exists(target));
    // A missing parent folder makes creation fail too.
    EXPECT_FALSE(db.CreateDatabase(dir.filePath(QStringLiteral("missing/a.mdb"))));
}

TEST_F(GenealogyDatabaseTest, KnowsOnlyUserTablesByTheirExactName) {
    ASSERT_TRUE(db.CreateDatabase(path));
    // The file exists by now but was not opened, which has its own answer so that it can't be
    // mistaken for a missing table.
    EXPECT_EQ(db.TableExists("personinfo"), TableLookup::NotConnected);
    {
        // The block closes this connection before db opens the file.
        RawConnection raw(path, "plume");
        // AUTOINCREMENT makes SQLite add its internal table sqlite_sequence, which the lookup
        // below must not count as a user table.
        ASSERT_EQ(raw.Exec("CREATE TABLE personinfo (a); CREATE VIEW PersonView AS SELECT 1;"
                           "CREATE TABLE s (n INTEGER PRIMARY KEY AUTOINCREMENT)"),
                  0);
    }
    ASSERT_TRUE(db.Open(path, "plume"));
    // SQLite itself ignores letter case in table names, but this lookup does not: personinfo is
    // found and PersonInfo is not. Views, SQLite's own tables and an empty name count as absent.
    const struct {
        QByteArray name;
        bool exists;
    } cases[] = {
        {"personinfo", true},  {"PersonInfo", false},      {"PERSONINFO", false},    {"s", true},
        {"PersonView", false}, {"sqlite_sequence", false}, {"sqlite_master", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(db.TableExists(c.name), c.exists ? TableLookup::Exists : TableLookup::Absent);
    }
}

TEST_F(GenealogyDatabaseTest, ChangesThePasswordOfAFile) {
    ASSERT_TRUE(db.CreateDatabase(path));
    // The quotes, bracket and semicolon would break a statement that pasted the password in
    // without escaping it.
    const QByteArray newPassword = codepage::Encode(QStringLiteral("新;]'密\"码"));
    ChangePassword("plume", newPassword, path);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_FALSE(db.Open(path, "plume"));
    EXPECT_TRUE(db.Open(path, newPassword));
    db.Close();
    // The key is the password's UTF-8 text, as any SQLCipher tool takes it.
    RawConnection raw(path, "新;]'密\"码");
    // SQLCipher does not check a key until it reads a page, so a query is needed to prove it. The
    // count is 0 because no table was ever made.
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM sqlite_master"), std::vector<QByteArrayList>{{"0"}});
}

TEST_F(GenealogyDatabaseTest, APasswordChangeThatFailsIsReported) {
    ASSERT_TRUE(db.CreateDatabase(path));
    // The first call fails on the old password, the second because an empty new one is refused.
    // Both reasons appear in the texts expected below.
    ChangePassword("wrong", "new", path);
    ChangePassword("plume", "", path);
    EXPECT_EQ(db.ChangePassword("plume", "new", dir.filePath(QStringLiteral("missing.mdb"))).result,
              PasswordChange::NoFile);
    // Adds no text, which is why only two are expected after three calls through the helper.
    ChangePassword("plume", "new", dir.filePath(QStringLiteral("missing.mdb")));
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>(
                  {QStringLiteral("无法修改数据库密码：file is encrypted or is not a database"),
                   QStringLiteral("无法修改数据库密码：a database file cannot be left without a "
                                  "password")}));
    EXPECT_TRUE(prompt.shown()[0].caption.isEmpty()); // the program's title
    // The old password still opens the file, so no failed attempt changed its key halfway.
    EXPECT_TRUE(db.Open(path, "plume"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.mdb"))));
}

TEST_F(GenealogyDatabaseTest, FileExistsTakesThePathLiterally) {
    WriteBytes(dir.filePath(QStringLiteral("a.mdb")), "x");
    EXPECT_TRUE(CGenealogyDatabase::FileExists(dir.filePath(QStringLiteral("a.mdb"))));
    // A folder counts as existing, not just a regular file.
    EXPECT_TRUE(CGenealogyDatabase::FileExists(dir.path()));
    // Both patterns would match a.mdb if they were expanded as wildcards.
    EXPECT_FALSE(CGenealogyDatabase::FileExists(dir.filePath(QStringLiteral("*.mdb"))));
    EXPECT_FALSE(CGenealogyDatabase::FileExists(dir.filePath(QStringLiteral("?.mdb"))));
    EXPECT_FALSE(CGenealogyDatabase::FileExists(QString()));
}

} // namespace
