/*
 * Checks how CDbRecordset walks and reads a result produced by CDbConnection. The central
 * distinction is between a closed result, which leads to the message about a lost connection, and
 * an open one without the wanted row or field, which stays silent. Reads that fail must leave the
 * caller's buffer alone, so several tests fill it with "kept" first. A scripted prompt records the
 * messages.
 */
#include "DbRecordset.h"

#include "DatabaseTesting.h"
#include "DbConnection.h"
#include "EncryptedDatabaseFile.h"
#include "PersonDatabaseMessages.h"
#include "ScriptedPrompt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kDisconnected = QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试.");

class DbRecordsetTest : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(CreateEncryptedDatabase(path, QStringLiteral("plume"), error));
        RawConnection raw(path, "plume");
        // Two rows with known ids are enough to test the first row, the step to the next and the
        // end.
        ASSERT_EQ(raw.Exec("CREATE TABLE t (id INTEGER, name TEXT);"
                           "INSERT INTO t VALUES (1, 'one'), (2, 'two')"),
                  0);
        ASSERT_TRUE(connection.OpenJetDatabase(path, "plume", adConnectUnspecified));
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("g.mdb"));
    CDbConnection connection;
    // Says what the program says to a field read that found no open result.
    bool Read(const QByteArray& name, QByteArray& out) {
        const FieldRead read = rows.GetFieldText(name, out);
        if (read == FieldRead::Closed)
            TellDisconnected(prompt);
        return read == FieldRead::Read;
    }

    ScriptedPrompt prompt;
    CDbRecordset rows;
};

TEST_F(DbRecordsetTest, AttachingNullLeavesItClosedAndReadingTellsTheUser) {
    EXPECT_EQ(rows.Attach(nullptr), nullptr);
    EXPECT_EQ(rows.GetState(), 0);
    EXPECT_FALSE(rows.IsOpen());
    // A closed set does not count as being at its end, so a false IsEof is no proof of a row;
    // IsOpen tells the two apart.
    EXPECT_FALSE(rows.IsEof());
    EXPECT_FALSE(rows.MoveNext());
    QByteArray out = "kept";
    // Returns the state but shows nothing itself. The two messages counted below come from the two
    // Read calls, which pass Closed on to TellDisconnected.
    EXPECT_EQ(rows.GetFieldText("name", out), FieldRead::Closed);
    EXPECT_FALSE(Read("name", out));
    EXPECT_FALSE(Read("id", out));
    EXPECT_EQ(out, "kept");
    ASSERT_EQ(prompt.shown().size(), 2u); // once for every field read
    EXPECT_EQ(prompt.shown()[0].text, kDisconnected);
    EXPECT_EQ(prompt.shown()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompt.shown()[0].buttons, PromptButtons::Ok);
}

TEST_F(DbRecordsetTest, AStatementWithoutRowsGivesAClosedResult) {
    // No row has id 9, yet the UPDATE succeeds, so a result object comes back. It has no columns
    // and is closed, and a field read on it is treated like a lost connection.
    ASSERT_NE(rows.Attach(connection.Execute("UPDATE t SET name = 'x' WHERE id = 9")), nullptr);
    QByteArray out;
    EXPECT_FALSE(Read("name", out));
    EXPECT_EQ(prompt.texts(), std::vector<QString>{kDisconnected});
}

TEST_F(DbRecordsetTest, AnEmptyResultIsAtItsEndWithoutAMessage) {
    rows.Attach(connection.Execute("SELECT * FROM t WHERE id = 5"));
    EXPECT_TRUE(rows.IsOpen());
    EXPECT_TRUE(rows.IsEof());
    QByteArray out = "kept";
    EXPECT_EQ(rows.GetFieldText("name", out), FieldRead::NoValue);
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(DbRecordsetTest, ScansRowsAndMatchesNamesWithoutCase) {
    // Attach hands back the result it took over, and the test keeps it to see the effect of Close
    // from outside.
    const DbResultSetPtr attached = rows.Attach(connection.Execute("SELECT * FROM t ORDER BY id"));
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(rows.GetState(), adStateOpen);
    QByteArrayList names;
    while (!rows.IsEof()) {
        QByteArray name;
        EXPECT_TRUE(Read("NaMe", name));
        names << name;
        // The step from the last row to the end still returns true. With two rows both calls in
        // the loop succeed, and just the third, after the loop, is false.
        EXPECT_TRUE(rows.MoveNext());
    }
    EXPECT_EQ(names, QByteArrayList({"one", "two"}));
    EXPECT_FALSE(rows.MoveNext()); // already past the last row
    QByteArray out = "kept";
    EXPECT_FALSE(Read("name", out));
    rows.Close();
    // Close acts on the shared result itself, so the pointer kept by the test sees state 0.
    EXPECT_EQ(attached->State(), 0);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(DbRecordsetTest, AnUnknownFieldIsFalseWithoutAMessage) {
    rows.Attach(connection.Execute("SELECT * FROM t"));
    QByteArray out = "kept";
    EXPECT_EQ(rows.GetFieldText("nowhere", out), FieldRead::NoValue);
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(DbRecordsetTest, AttachingClosesWhatWasThere) {
    const DbResultSetPtr first = rows.Attach(connection.Execute("SELECT * FROM t"));
    ASSERT_NE(first, nullptr);
    rows.Attach(connection.Execute("SELECT * FROM t WHERE id = 2"));
    // The test still holds the first result, so it is closed by Attach and not by losing its last
    // owner.
    EXPECT_EQ(first->State(), 0);
    QByteArray name;
    EXPECT_EQ(rows.GetFieldText("name", name), FieldRead::Read);
    EXPECT_EQ(name, "two");
}

} // namespace
