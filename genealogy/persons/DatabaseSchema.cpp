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
