/*
 * Builds a new genealogy in a staging folder and gives it its final names only once it is whole.
 * Both forms of CreateGenealogy check the name first, which also settles the tree path, and then
 * hand over to Stage. Stage writes the database if there is content for one, then the tree, and
 * places what it has written. One result value passes through all the steps, and the first that
 * fails sets its outcome and ends the work.
 */
#include "GenealogyCreation.h"

#include "DatabaseWithTable.h"
#include "FirstSpouse.h"
#include "GenealogyDatabase.h"
#include "GenealogyName.h"
#include "GenealogyStaging.h"
#include "PersonColumn.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QFile>

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Created stands here for a name that passed, with nothing made yet. The later steps go on only
// while the outcome is still Created.
GenealogyCreationOutcome OutcomeOf(GenealogyNameCheck check) {
    switch (check) {
    case GenealogyNameCheck::Ok: break;
    case GenealogyNameCheck::Empty: return GenealogyCreationOutcome::EmptyName;
    case GenealogyNameCheck::IllegalCharacter: return GenealogyCreationOutcome::IllegalCharacter;
    case GenealogyNameCheck::TooLong: return GenealogyCreationOutcome::NameTooLong;
    }
    return GenealogyCreationOutcome::Created;
}

// Creates the empty file at `path`, for its owner only, unless something is
// there already; the errno of the failure otherwise.
int CreateExclusively(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // O_EXCL makes the check and the creation one step, so a file that appears at the last moment
    // is met with EEXIST and never emptied or taken over.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd); // nothing was written that closing could lose
    return 0;
}

// An empty tree is an empty file, as an empty tree's save writes.
TreeFileStatus WriteTree(const QString& path, const TreeItemList& tree) {
    if (tree.count > 0)
        return WriteTreeFile(path, tree);
    if (const int sysError = CreateExclusively(path))
        return TreeFileStatus::Failure(TTE_OPEN, sysError);
    return TreeFileStatus::Ok();
}

// Every record as a row of PersonInfo, so that all go in at once, each
// with the first spouse of the person's fuller record; a person with a
// spouse and no details gets a row for her alone.
PersonRows RowsOf(const GenealogyContent& content) {
    // A copy, so that spouses can be put in without changing the caller's content. Being ordered,
    // it also gives the rows in ascending order of id.
    std::map<qint32, PersonFields> persons(content.records.begin(), content.records.end());
    for (const auto& [id, record] : content.personRecords) {
        // Indexing persons makes an empty entry for an id without details, which is the row for
        // the spouse alone. A record with neither spouse nor details is passed over and gets no
        // row. A person with details goes through PutFirstSpouse even when the record names no
        // spouse, so that the record and not the old details decides.
        if (!record.spouses.empty() || persons.contains(id))
            PutFirstSpouse(record, persons[id]);
    }
    PersonRows rows;
    // The values of each row below must follow the order of these names: the id, then
    // kPersonColumns from first to last.
    rows.columns.push_back("idd");
    for (const PersonColumn& column : kPersonColumns)
        rows.columns.push_back(column.name);
    for (const auto& [id, fields] : persons) {
        DbResultSet::Row row{DbVariant::Int32(id)};
        // The description is the one field that is converted for storing; the others go in as they
        // are.
        for (const PersonColumn& column : kPersonColumns)
            row.push_back(DbVariant::Text(column.field == &PersonFields::description
                                              ? StoredDescription(fields.description)
                                              : fields.*column.field));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

GenealogyCreationOutcome WriteDatabase(const QString& path, const GenealogyContent& content,
                                       const WorkProgress& progress) {
    CGenealogyDatabase db;
    if (!OpenDatabaseWithTable(db, path))
        return GenealogyCreationOutcome::DatabaseNotOpened;
    bool cancelled = false;
    // InsertRows returns false both for a cancellation and for a refusal by the database, so the
    // flag remembers which it was. Without a progress callback nothing is ever cancelled.
    const auto told = [&](size_t written, size_t total) {
        cancelled = progress && !progress(static_cast<int>(written), static_cast<int>(total));
        return !cancelled;
    };
    if (!CPersonStore::InsertRows(db.m_connection, RowsOf(content), told))
        return cancelled ? GenealogyCreationOutcome::Cancelled
                         : GenealogyCreationOutcome::DetailsNotWritten;
    // Progress is not asked again from here on, so the work can be cancelled only while the rows
    // go in.
    if (!PersonRecordStore::InsertAll(db.m_connection, content.personRecords, content.genealogy))
        return GenealogyCreationOutcome::DetailsNotWritten;
    // Closed before returning because the caller moves the finished file to its final name.
    db.Close();
    return GenealogyCreationOutcome::Created;
}

// Writes the tree, and the database when `content` is given, in a staging
// folder of the workspace and places them; `result` holds the checked name.
GenealogyCreation Stage(const QString& workspace, GenealogyCreation result,
                        const TreeItemList& tree, const GenealogyContent* content,
                        const WorkProgress& progress) {
    GenealogyStaging staging(DataFolder(workspace));
    const auto notWritten = [&result](TreeFileStatus failure) {
        result.outcome = GenealogyCreationOutcome::FileNotWritten;
        result.failure = failure;
        return result;
    };
    if (const int sysError = staging.Open())
        return notWritten(TreeFileStatus::Failure(TTE_OPEN, sysError));
    // The database comes before the tree as it is the only step that can be cancelled, and a
    // cancellation then finds no tree written yet.
    if (content) {
        result.outcome = WriteDatabase(staging.DatabasePath(), *content, progress);
        if (!result.ok())
            return result;
    }
    if (TreeFileStatus status = WriteTree(staging.TreePath(result.treePath), tree); !status.ok())
        return notWritten(status);
    if (const int sysError = staging.Place(result.treePath)) {
        // The name was free when it was checked but has been taken since. The caller gets the same
        // answer as if the check had found it.
        if (sysError == EEXIST) {
            result.outcome = GenealogyCreationOutcome::Exists;
            return result;
        }
        return notWritten(TreeFileStatus::Failure(TTE_WRITE, sysError));
    }
    return result;
}

} // namespace

// The path is filled in even for a refused name. Whether the name is taken is asked only once it
// is well formed, so an empty or illegal name is reported as such and not as existing.
GenealogyCreation CheckNewGenealogyName(const QString& workspace, const CodePageText& name,
                                        const QList<CodePageText>& alsoTaken) {
    GenealogyCreation result;
    result.treePath = TreeFilePathOf(workspace, name);
    result.outcome = OutcomeOf(CheckGenealogyName(name));
    if (result.ok() && (alsoTaken.contains(name) || QFile::exists(result.treePath)))
        result.outcome = GenealogyCreationOutcome::Exists;
    return result;
}

GenealogyCreation CheckNewGenealogyFiles(const QString& workspace, const CodePageText& name) {
    GenealogyCreation result = CheckNewGenealogyName(workspace, name);
    if (result.ok() && QFile::exists(DatabasePathOf(result.treePath)))
        result.outcome = GenealogyCreationOutcome::Exists;
    return result;
}

// Without content Stage writes no database, and as only the database step reports progress, an
// empty callback is enough.
GenealogyCreation CreateGenealogy(const QString& workspace, const CodePageText& name,
                                  const TreeItemList& tree, const QList<CodePageText>& alsoTaken) {
    const GenealogyCreation result = CheckNewGenealogyName(workspace, name, alsoTaken);
    return result.ok() ? Stage(workspace, result, tree, nullptr, {}) : result;
}

// Needs both paths free, unlike the form above, because it makes both files.
GenealogyCreation CreateGenealogy(const QString& workspace, const CodePageText& name,
                                  const GenealogyContent& content, const WorkProgress& progress) {
    const GenealogyCreation result = CheckNewGenealogyFiles(workspace, name);
    return result.ok() ? Stage(workspace, result, content.tree, &content, progress) : result;
}
