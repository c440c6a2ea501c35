/*
 * Tests the connection layer against real encrypted files: opening by connection string or by path
 * and key, running statements with bound values, reading rows back, and what a failure leaves
 * behind. The fixture makes a keyed file and adds a table t through a raw connection; connection
 * starts closed, and a test opens it the way it needs. A refused statement shows as a null result
 * from Execute, with LastError and LastFailure to tell the reason.
 */
#include "DbConnection.h"

#include "CodePage.h"
#include "DatabaseTesting.h"
#include "DbRecordset.h"
#include "EncryptedDatabaseFile.h"
#include "PermissionBits.h"
#include "SqlCipherCheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const QByteArray kKey = "plume";

class DbConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(CreateEncryptedDatabase(path, QString::fromUtf8(kKey), error))
            << error.toStdString();
        RawConnection raw(path, kKey);
        // extra has no declared type, so SQLite stores a value there as it was bound: the text 7
        // stays text and 1.5 stays a real.
        ASSERT_EQ(raw.Exec("CREATE TABLE t (id INTEGER, name TEXT, extra)"), 0);
    }

    // The value of `field` in the first row of `query`, as the layer reads it.
    QByteArray FirstField(const QByteArray& query, const QByteArray& field) {
        CDbRecordset rows;
        rows.Attach(connection.Execute(query));
        QByteArray text;
        // Whatever is not a field read gives the "no row" text, which keeps a failure apart from
        // the empty text that a null reads as.
        return rows.GetFieldText(field, text) == FieldRead::Read ? text : QByteArray("<no row>");
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("g.mdb"));
    CDbConnection connection;
};

TEST(SqlCipherCheckTest, TheProcessRunsOnSqlCipherAlone) {
    EXPECT_TRUE(SqlCipherInUse());
    EXPECT_FALSE(CipherVersion().isEmpty());
    // A second SQLite in the process would break the engine's lock bookkeeping.
    const QByteArray maps = FileBytes(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.contains("libsqlcipher"));
    EXPECT_FALSE(maps.contains("libsqlite3"));
}

// Details typed while the file was write-protected were refused for the
// rest of the session, even after the user made it writable.
TEST_F(DbConnectionTest, AWriteProtectedFileMadeWritableIsOpenedAgainForWriting) {
    const PermissionBitsHold bits;
    if (!bits.Held())
        GTEST_SKIP() << "root's override of the permission bits cannot be set aside here";
    const QByteArray file = QFile::encodeName(path);
    ASSERT_EQ(::chmod(file.constData(), 0400), 0);
    ASSERT_TRUE(connection.OpenFile(path, kKey));
    ASSERT_TRUE(connection.IsReadOnly());
    EXPECT_FALSE(connection.ReopenIfWritable()); // still write-protected
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(connection.Execute("insert into t (id) values (1)"), nullptr);
    ASSERT_EQ(::chmod(file.constData(), 0600), 0);
    EXPECT_TRUE(connection.ReopenIfWritable());
    EXPECT_FALSE(connection.IsReadOnly());
    EXPECT_NE(connection.Execute("insert into t (id) values (1)"), nullptr);
    // One row and not two: the insert refused while the file was protected was not kept for later.
    EXPECT_EQ(FirstField("select count(*) as n from t", "n"), "1");
}

// The window names why a save was refused: a full disk, a read-only file.
TEST_F(DbConnectionTest, TheKindOfTheLastFailureIsKeptUntilTheNextFailure) {
    ASSERT_TRUE(connection.OpenFile(path, kKey));
    EXPECT_EQ(connection.Execute("select nothing from nowhere"), nullptr);
    EXPECT_EQ(connection.LastFailure(), DbFailure::Other);
    // The limit belongs to this connection and not to the file. Even at SQLite's largest page
    // size, 65536 bytes, 8 pages hold 524288 bytes, so the blob of 1000000 cannot fit.
    ASSERT_NE(connection.Execute("PRAGMA max_page_count = 8"), nullptr); // a disk of 8 pages
    EXPECT_EQ(connection.Execute("insert into t (extra) values (zeroblob(1000000))"), nullptr);
    EXPECT_EQ(connection.LastFailure(), DbFailure::DiskFull);
    EXPECT_NE(connection.Execute("select count(*) from t"), nullptr);
    EXPECT_EQ(connection.LastFailure(), DbFailure::DiskFull); // a success leaves it
    // Opening again lifts the page limit, so the next refusal comes from the read-only access.
    connection.Close();
    ASSERT_TRUE(connection.OpenFile(path, kKey, DbAccess::ReadOnly));
    EXPECT_EQ(connection.Execute("insert into t (id) values (1)"), nullptr);
    EXPECT_EQ(connection.LastFailure(), DbFailure::ReadOnly);
    connection.Close();
    EXPECT_EQ(connection.Execute("select 1"), nullptr);
    EXPECT_EQ(connection.LastFailure(), DbFailure::None); // no engine was asked
}

// A newer program's file is opened read-only on purpose and stays so.
TEST_F(DbConnectionTest, AConnectionOpenedReadOnlyIsNeverOpenedForWriting) {
    // The file itself may be written here; it is the access asked for that keeps ReopenIfWritable
    // from changing anything.
    ASSERT_TRUE(connection.OpenFile(path, kKey, DbAccess::ReadOnly));
    EXPECT_FALSE(connection.ReopenIfWritable());
    EXPECT_TRUE(connection.IsReadOnly());
    connection.Close();
    EXPECT_FALSE(connection.ReopenIfWritable());
    EXPECT_FALSE(connection.IsOpen());
}

// The string is kept after a failed opening too: two of the three cases have a wrong password, and
// just plume opens the file. Without a password the part for it is left out; a;b is put in quotes,
// since a semicolon separates the parts of the string.
TEST_F(DbConnectionTest, ComposesTheConnectionStringWordForWord) {
    const struct {
        QByteArray password;
        QString connect;
    } cases[] = {
        {"", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=") + path},
        {"plume", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=") + path +
                      QStringLiteral(";Jet OLEDB:Database Password=plume;")},
        {"a;b", QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=") + path +
                    QStringLiteral(";Jet OLEDB:Database Password=\"a;b\";")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        CDbConnection other;
        EXPECT_EQ(other.OpenJetDatabase(path, c.password, adConnectUnspecified),
                  c.password == kKey);
        EXPECT_EQ(other.ConnectString(), c.connect);
    }
}

TEST_F(DbConnectionTest, OpensWithTheRightKeyOnlyAndReopensTheStoredString) {
    EXPECT_FALSE(connection.Open(QString(), adConnectUnspecified)); // nothing stored yet
    EXPECT_FALSE(connection.OpenJetDatabase(path, "Plume", adConnectUnspecified));
    EXPECT_EQ(connection.LastError(), QStringLiteral("file is encrypted or is not a database"));
    EXPECT_FALSE(connection.IsOpen());
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // An empty string means the stored one, and this works on a connection that is still open.
    ASSERT_TRUE(connection.Open(QString(), adConnectUnspecified));
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_NE(connection.Execute("SELECT * FROM t"), nullptr);
    connection.Close();
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.Execute("SELECT * FROM t"), nullptr);
    EXPECT_EQ(connection.OpenSchema(adSchemaTables), nullptr);
}

// No string is built on the way: a path and a key that a connection string
// would have to quote reach the engine as they are.
TEST_F(DbConnectionTest, OpensAFileByItsPathAndKey) {
    const QString awkward = dir.filePath(QStringLiteral("'a;b\"=c.mdb"));
    const QByteArray key = codepage::Encode(QStringLiteral("密;码'\""));
    QString error;
    // Creation takes the password as Unicode text and OpenFile takes code page bytes, so the same
    // key is passed in two forms.
    ASSERT_TRUE(CreateEncryptedDatabase(awkward, codepage::Decode(key), error))
        << error.toStdString();
    ASSERT_TRUE(connection.OpenFile(awkward, key));
    EXPECT_FALSE(connection.IsReadOnly());
    EXPECT_TRUE(connection.ConnectString().isEmpty());
    EXPECT_NE(connection.Execute("CREATE TABLE u (a)"), nullptr);
    // A failed opening also ends the one before: awkward was open, and afterwards nothing is.
    EXPECT_FALSE(connection.OpenFile(awkward, "plume"));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(connection.OpenFile(QString(), key));
    EXPECT_TRUE(connection.OpenFile(path, kKey));
    EXPECT_NE(connection.Execute("SELECT * FROM t"), nullptr);
}

TEST_F(DbConnectionTest, NeverCreatesAMissingFile) {
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    // SQLite's plain open would make a file at a missing path, so the folder is checked as well as
    // the result.
    EXPECT_FALSE(connection.OpenJetDatabase(missing, kKey, adConnectUnspecified));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DbConnectionTest, BoundValuesAreStoredAsTyped) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // Pasted into the SQL, the first value would end the statement and drop t; bound, it is mere
    // text. The last, 5000 characters long, shows that long text is not cut.
    const QByteArray values[] = {
        "'); DROP TABLE t; --",
        "O'Brien \"quoted\" ]",
        codepage::Encode(QStringLiteral("张三丰")),
        QByteArray(5000, 'x'),
    };
    for (int id = 0; id < 4; ++id) {
        ASSERT_NE(connection.Execute("INSERT INTO t (id, name) VALUES (?, ?)",
                                     {DbVariant::Int32(id), DbVariant::Text(values[id])}),
                  nullptr);
    }
    for (int id = 0; id < 4; ++id) {
        // Asked for as NAME while the column is name: the field is found without regard to case.
        EXPECT_EQ(FirstField("SELECT name FROM t WHERE id = " + QByteArray::number(id), "NAME"),
                  values[id]);
    }
}

TEST_F(DbConnectionTest, EngineValuesMapToTheirTypeCodes) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // 1 << 40 is 1099511627776, beyond 32 bits, so an id narrowed on the way in or out would show.
    ASSERT_NE(connection.Execute("INSERT INTO t VALUES (?, ?, ?)",
                                 {DbVariant::Integer(VT_I8, qint64(1) << 40), DbVariant::Null(),
                                  DbVariant::Bytes("\x00\x01", kByteArrayType)}),
              nullptr);
    EXPECT_EQ(FirstField("SELECT id FROM t", "id"), "1099511627776");
    // A null reads as empty text, a blob as a fixed marker and a real with eight decimals.
    EXPECT_EQ(FirstField("SELECT name FROM t", "name"), "");
    EXPECT_EQ(FirstField("SELECT extra FROM t", "extra"), "[BLOB]");
    EXPECT_EQ(FirstField("SELECT 1.5 AS r", "r"), "1.50000000");
    EXPECT_EQ(FirstField("SELECT -7 AS i", "i"), "-7");
}

TEST_F(DbConnectionTest, RowsAreHandedOverColumnByColumnAsTheEngineStepsOntoThem) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // Three rows with the ids 2, -(1 << 40) and 9. The first query below leaves out 2 and sorts by
    // id, so the negative one comes first.
    ASSERT_NE(connection.Execute(
                  "INSERT INTO t VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)",
                  {DbVariant::Int32(2), DbVariant::Text(codepage::Encode(QStringLiteral("林文远"))),
                   DbVariant::Real(VT_R8, 1.5), DbVariant::Integer(VT_I8, -(qint64(1) << 40)),
                   DbVariant::Null(), DbVariant::Bytes("\x01", kByteArrayType), DbVariant::Int32(9),
                   DbVariant::Utf8Text(""), DbVariant::Utf8Text("7")}),
              nullptr);
    struct Read {
        // The optional keeps a column without an integer apart from one holding 0. A null QString
        // equals an empty one, so a null name and an empty name compare alike.
        std::optional<qint64> id;
        QString name;
        std::optional<qint64> extraNumber;
        QString extraText;
        bool operator==(const Read&) const = default;
    };
    std::vector<Read> rows;
    ASSERT_TRUE(connection.ForEachRow(
        "SELECT id, name, extra FROM t WHERE id <> ? ORDER BY id", {DbVariant::Int32(2)},
        [&](const DbRow& row) {
            rows.push_back({row.Integer(0), row.Text(1), row.Integer(2), row.Text(2)});
        }));
    // A null, a real, a blob and a number written as text are neither.
    const std::vector<Read> expected = {{-(qint64(1) << 40), {}, {}, {}},
                                        {9, {}, {}, QStringLiteral("7")}};
    EXPECT_EQ(rows, expected);
    rows.clear();
    ASSERT_TRUE(connection.ForEachRow(
        "SELECT id, name, extra FROM t WHERE id = 2", {}, [&](const DbRow& row) {
            rows.push_back({row.Integer(0), row.Text(1), row.Integer(2), row.Text(2)});
        }));
    EXPECT_EQ(rows, (std::vector<Read>{{2, QStringLiteral("林文远"), {}, {}}}));
    // A refused statement hands nothing over and says why.
    int handed = 0;
    // handed counts callbacks over three failures: a missing table, a placeholder without a value
    // and a closed connection. It must still be 0 at the end.
    EXPECT_FALSE(
        connection.ForEachRow("SELECT * FROM nowhere", {}, [&](const DbRow&) { ++handed; }));
    EXPECT_FALSE(connection.LastError().isEmpty());
    EXPECT_FALSE(connection.ForEachRow("SELECT id FROM t WHERE id = ?", {},
                                       [&](const DbRow&) { ++handed; }));
    connection.Close();
    EXPECT_FALSE(connection.ForEachRow("SELECT 1", {}, [&](const DbRow&) { ++handed; }));
    EXPECT_EQ(handed, 0);
}

TEST_F(DbConnectionTest, FailuresLeaveTheConnectionUsable) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // Two statements in one call are refused as a whole: the count of 0 below shows that the
    // insert in front left no row.
    const QByteArray refused[] = {
        "SELECT * FROM nowhere",
        "INSERT INTO t (id) VALUES (1); DROP TABLE t",
        "INSERT INTO t (id) VALUES (?)", // a value missing
        "",
    };
    for (const QByteArray& statement : refused) {
        SCOPED_TRACE(statement.toStdString());
        EXPECT_EQ(connection.Execute(statement), nullptr);
        EXPECT_FALSE(connection.LastError().isEmpty());
    }
    EXPECT_EQ(connection.Execute("INSERT INTO t (id) VALUES (?)", {DbVariant::OfType(VT_DISPATCH)}),
              nullptr);
    EXPECT_EQ(FirstField("SELECT count(*) AS n FROM t", "n"), "0");
    const DbResultSetPtr inserted = connection.Execute("INSERT INTO t (id) VALUES (1)");
    // A null result means failure, so a statement that yields no rows still gives an object, in
    // the closed state.
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->State(), 0); // no rows: a closed result
    EXPECT_EQ(FirstField("SELECT count(*) AS n FROM t", "n"), "1");
}

TEST_F(DbConnectionTest, SchemaListsTablesByKind) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // AUTOINCREMENT makes SQLite add its own table sqlite_sequence, the one expected as a SYSTEM
    // TABLE below.
    ASSERT_NE(connection.Execute("CREATE TABLE seq (n INTEGER PRIMARY KEY AUTOINCREMENT)"),
              nullptr);
    ASSERT_NE(connection.Execute("CREATE VIEW v AS SELECT * FROM t"), nullptr);
    CDbRecordset tables;
    tables.Attach(connection.OpenSchema(adSchemaTables));
    QStringList listed;
    for (; !tables.IsEof(); tables.MoveNext()) {
        QByteArray name;
        QByteArray type;
        ASSERT_EQ(tables.GetFieldText("TABLE_NAME", name), FieldRead::Read);
        ASSERT_EQ(tables.GetFieldText("TABLE_TYPE", type), FieldRead::Read);
        listed << QString::fromUtf8(name + ":" + type);
    }
    EXPECT_EQ(listed, QStringList({QStringLiteral("seq:TABLE"),
                                   QStringLiteral("sqlite_sequence:SYSTEM TABLE"),
                                   QStringLiteral("t:TABLE"), QStringLiteral("v:VIEW")}));
    EXPECT_EQ(connection.OpenSchema(4), nullptr);
}

TEST_F(DbConnectionTest, AnotherProcessesLockFailsInsteadOfHanging) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    RawConnection holder(path, kKey);
    // An exclusive lock keeps other connections from reading too. The holder is in the same
    // process here, yet SQLite locks its connections against each other all the same.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE"), 0);
    EXPECT_EQ(connection.Execute("SELECT * FROM t"), nullptr);
    EXPECT_EQ(connection.LastError(), QStringLiteral("database is locked"));
    CDbConnection second;
    // Opening reads the file, so it fails under the lock as well. The string is stored
    // nonetheless, and Open with an empty one uses it once the lock is gone.
    EXPECT_FALSE(second.OpenJetDatabase(path, kKey, adConnectUnspecified));
    ASSERT_EQ(holder.Exec("COMMIT"), 0);
    EXPECT_NE(connection.Execute("SELECT * FROM t"), nullptr);
    EXPECT_TRUE(second.Open(QString(), adConnectUnspecified));
}

TEST_F(DbConnectionTest, ChangeKeyRefusesToUnprotectAFile) {
    ASSERT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    // An empty new key would mean a file without protection. Opening with the old key afterwards
    // shows that the refusal left the file keyed as before.
    EXPECT_FALSE(connection.ChangeKey(""));
    connection.Close();
    EXPECT_TRUE(connection.OpenJetDatabase(path, kKey, adConnectUnspecified));
    EXPECT_FALSE(CDbConnection().ChangeKey("new"));
}

} // namespace
