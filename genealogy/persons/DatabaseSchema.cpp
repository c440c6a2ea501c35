#include "DatabaseSchema.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

namespace {

// The version every file has been made with; older numbers read as it.
constexpr int kFirstVersion = 1;

// Step i brings a file from version kFirstVersion + i to the next one.
// Statements of one step run in order.  A new layout is one more entry at
// the end; an entry that files in use may carry is never changed.
const std::vector<const char*> kUpgradeSteps[] = {
    // 2: every read, save and delete finds its row by idd; without an index
    // each is a scan of the whole table, and a clan's branch deleted row by
    // row takes minutes.
    {"create index if not exists PersonInfo_idd on PersonInfo (idd)"},
    // 3: the person as a 族谱 records him or her (PersonRecord.h), one table
    // for each list, its rows kept in the order of person and `position`
    // (without rowid), so that a clan's lists read in one pass; PersonInfo
    // keeps the first spouse so that an older program still reads it.
    {
        "create table if not exists PersonRecord (idd integer primary key, sex text not null, "
        "courtesyName text not null, artName text not null, rank text not null, "
        "branch text not null, residence text not null, mother integer, living integer, "
        "privacy text not null)",
        "create table if not exists PersonOtherName (idd integer not null, position integer not "
        "null, "
        "kind text not null, text text not null, primary key (idd, position)) without rowid",
        "create table if not exists PersonSpouse (idd integer not null, position integer not null, "
        "role text not null, surname text not null, givenName text not null, "
        "origin text not null, birth text not null, death text not null, "
        "burial text not null, note text not null, primary key (idd, position)) without rowid",
        "create table if not exists PersonLineage (idd integer not null, position integer not "
        "null, "
        "kind text not null, otherNode text not null, primary key (idd, position)) without rowid",
        "create table if not exists PersonEvent (idd integer not null, position integer not null, "
        "kind text not null, date text not null, place text not null, note text not null, "
        "primary key (idd, position)) without rowid",
        "create table if not exists PersonCitation (idd integer not null, position integer not "
        "null, "
        "source integer not null, page text not null, note text not null, "
        "primary key (idd, position)) without rowid",
        "create table if not exists GenealogySource (id integer primary key, position integer not "
        "null, "
        "title text not null, note text not null)",
        "create table if not exists GenealogyRecord (only integer primary key check (only = 1), "
        "generationPoem text not null, poemStart integer not null)",
    },
    // 4: the genealogy's settings, one row a setting, so that a setting
    // added later needs no new layout.
    {"create table if not exists GenealogySetting (key text primary key, value text not null)"},
    // 5: an open marks the daughters of a clan from the persons who are
    // not 男 (char(30007)); this index holds them alone, so that finding
    // them reads a few pages instead of every person's record.
    {"create index if not exists PersonRecord_otherSex on PersonRecord (idd, sex) "
     "where sex <> char(30007)"},
};

bool Run(CDbConnection& connection, const CodePageText& statement, QString& error) {
    if (connection.Execute(statement))
        return true;
    error = connection.LastError();
    return false;
}

bool RunSteps(CDbConnection& connection, int from, QString& error) {
    const auto* const first =
        std::begin(kUpgradeSteps) + (std::max(from, kFirstVersion) - kFirstVersion);
    for (const auto* step = first; step != std::end(kUpgradeSteps); ++step) {
        for (const char* statement : *step) {
            if (!Run(connection, statement, error))
                return false;
        }
    }
    return Run(connection, "PRAGMA user_version = " + QByteArray::number(CurrentSchemaVersion()),
               error);
}

} // namespace

int CurrentSchemaVersion() {
    return kFirstVersion + int(std::size(kUpgradeSteps));
}

std::optional<int> ReadSchemaVersion(CDbConnection& connection) {
    CDbRecordset header;
    header.Attach(connection.Execute("PRAGMA user_version"));
    CodePageText version;
    if (header.GetFieldText("user_version", version) != FieldRead::Read)
        return std::nullopt;
    return version.toInt();
}

bool HasPersonRecordTables(CDbConnection& connection) {
    constexpr int kPersonRecordsVersion = 3;
    return ReadSchemaVersion(connection).value_or(0) >= kPersonRecordsVersion;
}

bool HasGenealogySettings(CDbConnection& connection) {
    constexpr int kSettingsVersion = 4;
    return ReadSchemaVersion(connection).value_or(0) >= kSettingsVersion;
}

bool IsOfNewerVersion(CDbConnection& connection) {
    return ReadSchemaVersion(connection).value_or(0) > CurrentSchemaVersion();
}

bool UpgradeSchema(CDbConnection& connection, QString& error) {
    // Taken before the version is read, so that two programs opening the
    // same file cannot both upgrade it.
    if (!Run(connection, "begin immediate", error))
        return false;
    const std::optional<int> version = ReadSchemaVersion(connection);
    bool done = false;
    if (!version)
        error = connection.LastError();
    else if (*version >= CurrentSchemaVersion())
        done = true;
    else
        done = RunSteps(connection, *version, error);
    if (done && Run(connection, "commit", error))
        return true;
    std::ignore = connection.Execute("rollback");
    return false;
}
