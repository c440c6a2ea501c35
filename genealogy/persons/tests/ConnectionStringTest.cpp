/*
 * Pins how ParseConnectionString splits a connection string into pairs and how
 * ConnectionStringValue writes a single value, so that the two stay inverse. A table of strings
 * checks the reading rules, a round trip feeds the writer's result to the parser, and the last
 * test fixes the exact quoted text.
 */
#include "ConnectionString.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* connect;
    const char* key;
    const char* value; // nullptr: the key is absent
};

// Keys are looked up in lower case whatever the text uses. Blanks around a key are dropped, but
// those of an unquoted value are kept, as in " two words ". A pair splits at its first equals
// sign, so /g/a=b.mdb stays whole. Inside quotes a semicolon is plain text and a doubled quote
// stands for one: "a;b""c" reads as a;b"c.
const ParseCase kParseCases[] = {
    {"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=/g/a.mdb", "data source", "/g/a.mdb"},
    {"Provider='Microsoft.JET.OLEDB.4.0';Jet OLEDB:Database Password=plume;Data source =/g/a.mdb",
     "data source", "/g/a.mdb"},
    {"Provider='Microsoft.JET.OLEDB.4.0';Data source =/g/a.mdb", "provider",
     "Microsoft.JET.OLEDB.4.0"},
    {"Data Source=/g/a.mdb;Jet OLEDB:DataBase Password=;Mode=Share Deny Read|Share Deny Write",
     "jet oledb:database password", ""},
    {"Data Source=/g/a.mdb;Jet OLEDB:Database Password=\"a;b\"\"c\";",
     "jet oledb:database password", "a;b\"c"},
    {"Data Source=/g/a.mdb;Jet OLEDB:Database Password='it''s' ;", "jet oledb:database password",
     "it's"},
    {"Data Source=/g/a.mdb;Jet OLEDB:Database Password= two words ;", "jet oledb:database password",
     " two words "},
    {"Data Source=/g/a=b.mdb", "data source", "/g/a=b.mdb"},
    {"Data Source=/g/a.mdb;;; ", "data source", "/g/a.mdb"},
    {"Provider=x; Data Source=/g/a.mdb", "jet oledb:database password", nullptr},
};

TEST(ConnectionStringTest, ReadsEachValue) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.connect);
        const auto pairs = ParseConnectionString(QString::fromUtf8(c.connect));
        ASSERT_TRUE(pairs.has_value());
        const QString key = QString::fromUtf8(c.key);
        // Presence is checked apart from the value, because value() gives an empty string for a
        // missing key too and could not tell it from `Password=`.
        ASSERT_EQ(pairs->contains(key), c.value != nullptr);
        if (c.value) {
            EXPECT_EQ(pairs->value(key), QString::fromUtf8(c.value));
        }
    }
}

// One bad pair refuses the whole string, even beside a good one: a part without an equals sign, a
// quote left open, or text after the closing quote.
TEST(ConnectionStringTest, RefusesMalformedText) {
    for (const char* connect : {"Data Source", "a=1;Data Source", "Password=\"open",
                                "Password='a'b", "abc;Data Source=/g/a.mdb"}) {
        SCOPED_TRACE(connect);
        EXPECT_FALSE(ParseConnectionString(QString::fromUtf8(connect)).has_value());
    }
}

TEST(ConnectionStringTest, EveryValueTravelsWhole) {
    const char* values[] = {"plume", "a;b", "'quoted'", "\"double\"", "x\"y;", ";",
                            "]'[",   "",    " blank ",  "密码;口令",  "=="};
    for (const char* raw : values) {
        const QString value = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        // The Mode pair behind the value shows where the value ended. Written bare, a;b would be
        // cut to "a" and leave a stray "b" in front of Mode.
        const QString connect = QStringLiteral("Data Source=") + ConnectionStringValue(value) +
                                QStringLiteral(";Mode=1");
        const auto pairs = ParseConnectionString(connect);
        ASSERT_TRUE(pairs.has_value());
        EXPECT_EQ(pairs->value(QStringLiteral("data source")), value);
        EXPECT_EQ(pairs->value(QStringLiteral("mode")), QStringLiteral("1"));
    }
}

TEST(ConnectionStringTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(ConnectionStringValue(QStringLiteral("/home/张三/data/a.mdb")),
              QStringLiteral("/home/张三/data/a.mdb"));
    // A quote inside a value needs no quoting, while a leading quote or a semicolon does.
    EXPECT_EQ(ConnectionStringValue(QStringLiteral("pa]ss'word")), QStringLiteral("pa]ss'word"));
    EXPECT_EQ(ConnectionStringValue(QStringLiteral("a;b\"c")), QStringLiteral("\"a;b\"\"c\""));
    EXPECT_EQ(ConnectionStringValue(QStringLiteral("'x")), QStringLiteral("\"'x\""));
}

} // namespace
