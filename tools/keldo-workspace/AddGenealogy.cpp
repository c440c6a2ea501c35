/*
 * Builds one genealogy from a tree file and an optional details table. Input passes through in
 * order: the name is checked, the tree is read and numbered, and the detail rows are parsed and
 * matched against that tree; only then does WriteGenealogy touch the workspace. There the tree
 * file comes first, then the database, then the configuration. The helpers report failure as text,
 * and an empty text means success, so a caller must look at the text before it uses a result.
 */
#include "AddGenealogy.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "GenealogyCreation.h"
#include "GenealogyDatabase.h"
#include "GenealogyName.h"
#include "IndentFormat.h"
#include "PersonDatabase.h"
#include "PersonDetailsTable.h"
#include "PersonStore.h"
#include "SysConfig.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "TreeItemList.h"
#include "WholeFileReader.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// The outline of the UTF-8 file `path`, read as the code page's would be.
TreeFileStatus ReadUtf8Outline(const QString& path, TreeItemList& list) {
    QByteArray bytes;
    if (TreeFileStatus status = ReadWholeFile(path, bytes); !status.ok())
        return status;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const QString text = fromUtf8(bytes);
    if (fromUtf8.hasError())
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    // The parser works on code page bytes, so the text goes from UTF-8 through Unicode into the
    // code page first.
    return ParseIndentBytes(codepage::Encode(text), list);
}

// The tree of the sources, its persons numbered in tree order; empty
// `error` on success.
TreeItemList NumberedTree(const GenealogySources& sources, QString& error) {
    TreeItemList list;
    quint32 largestPersonId = 0;
    const QString& path = sources.treePath;
    // With `treeInUtf8` set the extension is not looked at: the file counts as an outline whatever
    // its name ends in. The same format also chooses the failure message below.
    const TREE_TYPE format = sources.treeInUtf8 ? TREE_TYPE_IDT : TreeTypeOfPath(path);
    if (TreeFileStatus status = sources.treeInUtf8
                                    ? ReadUtf8Outline(path, list)
                                    : ReadTreeFormat(format, path, ',', list, largestPersonId);
        !status.ok()) {
        error = LoadFailureMessage(format, status, path);
        // AddGenealogy takes an empty error for success. A failure for which no message comes back
        // must therefore get a text here, or an empty tree would be written as if it had been
        // read.
        if (error.isEmpty())
            error = QStringLiteral("%1 holds no persons").arg(path);
        return list;
    }
    // Entries count from 1, so afterwards each person's id is also its index: the third entry has
    // id 3. MismatchWithTree relies on this when it looks a person up by id.
    for (int i = 1; i <= list.count; ++i) {
        list.entries[static_cast<size_t>(i)].personId = i;
        list.entries[static_cast<size_t>(i)].state = 0; // as the program saves a tree
    }
    return list;
}

// Empty when every row names a person of the tree by its id and name.
QString MismatchWithTree(const std::vector<PersonDetails>& rows, const TreeItemList& tree) {
    for (const PersonDetails& row : rows) {
        // Only the upper bound needs a test, since ParsePersonDetails lets no id below 1 through.
        // In a tree of three persons, id 4 falls outside and is reported as "nobody".
        const bool inTree = row.personId <= tree.count;
        const QByteArray treeName =
            inTree ? tree.entries[static_cast<size_t>(row.personId)].text : QByteArray();
        if (treeName != row.fields.personName)
            return QStringLiteral("person %1 is %2 in the tree, not %3")
                .arg(row.personId)
                .arg(inTree ? codepage::Decode(treeName) : QStringLiteral("nobody"),
                     codepage::Decode(row.fields.personName));
    }
    return {};
}

// Reads and checks the details table. An empty path is no error and gives no rows; a failure gives
// no rows either, so only `error` tells the two apart.
std::vector<PersonDetails> ReadDetails(const QString& path, const TreeItemList& tree,
                                       QString& error) {
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QString problem;
    std::optional<std::vector<PersonDetails>> rows = ParsePersonDetails(file.readAll(), problem);
    // A parse that gives no rows always sets `problem`, so the return below it is taken before
    // `rows` is dereferenced at the end.
    if (rows)
        problem = MismatchWithTree(*rows, tree);
    if (!problem.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(path, problem);
        return {};
    }
    return *rows;
}

// Inserts the row as the panel does for a new person, every field and the
// name at once, and reads it back.  What failed; empty when the row is stored.
QString WritePerson(CDbConnection& connection, const PersonDetails& row) {
    PersonFields stored;
    // Anything but Inserted counts as a failure: the database file did not exist before this run
    // and the table holds each id once, so no row can be there already.
    if (CPersonStore::Save(connection, row.personId, stored, row.fields) !=
        CPersonStore::SaveOutcome::Inserted)
        return QStringLiteral("the database refuses its details");
    PersonFields check;
    check.personName = row.fields.personName;
    // The row must come back equal to what was given, except for the description, which is
    // compared in the form StoredDescription gives it.
    PersonFields expected = row.fields;
    expected.description = StoredDescription(expected.description);
    if (CPersonStore::Load(connection, row.personId, check) != CPersonStore::LoadOutcome::Found ||
        check != expected)
        return QStringLiteral("its details do not read back as written");
    return {};
}

// What opening the database met that keeps it from being written; empty
// when it is open with its table.
QString OpeningFailure(const PersonDatabaseOutcome& outcome) {
    if (outcome.file == PersonDatabaseFile::CreateFailed)
        return QStringLiteral("the database cannot be created");
    if (outcome.file == PersonDatabaseFile::ConnectFailed)
        return QStringLiteral("the database does not open");
    if (outcome.table.unreadableLookups > 0)
        return QStringLiteral("the list of tables cannot be read");
    if (outcome.table.table == PersonTable::CreateFailed)
        return QStringLiteral("the table PersonInfo cannot be created");
    return {};
}

// Fills a new database with the rows; empty on success. `db` is local, so it is already destroyed
// when WriteGenealogy removes the file after a failure.
QString WriteDatabase(const QString& path, const std::vector<PersonDetails>& rows) {
    CGenealogyDatabase db;
    const QString failure = OpeningFailure(OpenPersonDatabase(db, path, DatabasePasswordSetting()));
    if (!failure.isEmpty())
        return QStringLiteral("%1: %2").arg(path, failure);
    // One change for the whole table: a disk sync for each of a clan's
    // persons would take minutes.  Each row still goes in as the panel's.
    if (!db.m_connection.Execute("begin"))
        return QStringLiteral("%1: the database refuses to begin a change").arg(path);
    for (const PersonDetails& row : rows) {
        const QString problem = WritePerson(db.m_connection, row);
        // The first bad row ends the work before the commit. WriteGenealogy then deletes the file,
        // so no database with only some of the persons remains.
        if (!problem.isEmpty())
            return QStringLiteral("%1: person %2 was not stored: %3")
                .arg(path)
                .arg(row.personId)
                .arg(problem);
    }
    if (!db.m_connection.Execute("commit"))
        return QStringLiteral("%1: the database refuses to keep the details").arg(path);
    db.Close();
    return {};
}

// The name is checked as code page bytes, the form from which the file paths are made too. The
// return after the switch covers a result that none of the cases names.
QString CheckName(const QString& name) {
    switch (CheckGenealogyName(codepage::Encode(name))) {
    case GenealogyNameCheck::Ok: return {};
    case GenealogyNameCheck::Empty: return QStringLiteral("the genealogy name is empty");
    case GenealogyNameCheck::IllegalCharacter:
        return QStringLiteral("the genealogy name \"%1\" cannot name a file").arg(name);
    case GenealogyNameCheck::TooLong:
        return QStringLiteral("the genealogy name \"%1\" is too long").arg(name);
    }
    return QStringLiteral("the genealogy name \"%1\" is refused").arg(name);
}

QString ExistsMessage(const GenealogySources& sources) {
    return QStringLiteral("the genealogy %1 exists already in %2")
        .arg(sources.name, DataFolder(sources.workspace));
}

// The name was checked first, so only the file can fail here.
QString CreationError(const GenealogySources& sources, const GenealogyCreation& creation,
                      const TreeItemList& tree) {
    switch (creation.outcome) {
    case GenealogyCreationOutcome::Created: return {};
    case GenealogyCreationOutcome::Exists: return ExistsMessage(sources);
    case GenealogyCreationOutcome::FileNotWritten:
        return SaveFailureMessage(TREE_TYPE_TRE, creation.failure, creation.treePath, tree.count,
                                  tree.count);
    case GenealogyCreationOutcome::EmptyName:
    case GenealogyCreationOutcome::IllegalCharacter:
    case GenealogyCreationOutcome::NameTooLong: break;
    }
    return CheckName(sources.name);
}

// Does all the writing, in an order that makes undoing possible: existing files are refused first,
// so whatever the removal at the end deletes was made by this call.
QString WriteGenealogy(const GenealogySources& sources, const TreeItemList& tree,
                       const std::vector<PersonDetails>& rows) {
    const QString data = DataFolder(sources.workspace);
    const QString treeFile = TreeFilePathOf(sources.workspace, codepage::Encode(sources.name));
    const QString databaseFile = DatabasePathOf(treeFile);
    // A database left without its tree is a genealogy too: it is not taken over.
    if (QFile::exists(databaseFile))
        return ExistsMessage(sources);
    if (!QDir().mkpath(data))
        return QStringLiteral("%1 cannot be made").arg(data);
    const GenealogyCreation creation =
        CreateGenealogy(sources.workspace, codepage::Encode(sources.name), tree);
    QString error = CreationError(sources, creation, tree);
    // This return must stay ahead of the removal below. When the outcome is Exists, the tree file
    // belongs to an earlier genealogy, and removing it would destroy that one.
    if (!error.isEmpty())
        return error;
    error = WriteDatabase(databaseFile, rows);
    const SysConfig config{1, codepage::Encode(sources.name)};
    // The configuration comes last and only after the database succeeded, so a genealogy that
    // could not be stored does not become the default one.
    if (error.isEmpty() && !WriteSysConfigFile(ConfigFolder(sources.workspace), config))
        error = QStringLiteral("%1 cannot be written").arg(ConfigFilePath(sources.workspace));
    if (!error.isEmpty()) {
        // Only the two files are taken back; folders made on the way stay.
        QFile::remove(treeFile);
        QFile::remove(databaseFile);
    }
    return error;
}

} // namespace

// The tree must be read before the details, because the rows are checked against its numbering.
// Nothing is written until all three inputs have passed, so a bad name, tree or table leaves the
// workspace as it was.
QString AddGenealogy(const GenealogySources& sources) {
    QString error = CheckName(sources.name);
    if (!error.isEmpty())
        return error;
    const TreeItemList tree = NumberedTree(sources, error);
    if (!error.isEmpty())
        return error;
    const std::vector<PersonDetails> rows = ReadDetails(sources.detailsPath, tree, error);
    if (!error.isEmpty())
        return error;
    return WriteGenealogy(sources, tree, rows);
}
