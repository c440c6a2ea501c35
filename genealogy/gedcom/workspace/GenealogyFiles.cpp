/*
 * Moves a genealogy between a GenealogyContent and its two files, the binary tree file and the
 * person database beside it. Reading takes the tree first, because the ids in its nodes say which
 * persons to load. Writing checks the name, creates the files and then fills the database, taking
 * both files away again if that last step fails or is cancelled. The functions that can fail
 * return the text for the user, and an empty string means success.
 */
#include "GenealogyFiles.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "GenealogyCreation.h"
#include "GenealogyCreationMessage.h"
#include "GenealogyDatabase.h"
#include "OutputFile.h"
#include "PersonColumn.h"
#include "PersonDatabase.h"
#include "PersonStore.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>

#include <unordered_set>

namespace {

// An open file is not enough: the person table has to be there, found or just made, and no lookup
// may have been unreadable.
bool DatabaseReady(const PersonDatabaseOutcome& outcome) {
    return (outcome.file == PersonDatabaseFile::Opened ||
            outcome.file == PersonDatabaseFile::Created) &&
           outcome.table.unreadableLookups == 0 &&
           (outcome.table.table == PersonTable::Present ||
            outcome.table.table == PersonTable::Created);
}

QString DatabaseFailure(const QString& path) {
    return QStringLiteral("连接数据库失败！（%1）").arg(path);
}

// On failure `content` may already hold some of the records; ReadGenealogyFiles empties it then.
QString ReadDetails(const QString& databaseFile, GenealogyContent& content) {
    CGenealogyDatabase db;
    if (!DatabaseReady(OpenPersonDatabase(db, databaseFile, DatabasePasswordSetting())))
        return DatabaseFailure(databaseFile);
    // Several nodes may carry the same person, who is loaded once, with the label of the first
    // such node as the name. Nodes with the ids 0, 5, 5 lead to a single Load, for 5.
    std::unordered_set<qint32> seen;
    // Entries count from 1 up to and including `count`.
    for (int i = 1; i <= content.tree.count; ++i) {
        const TreeItemEntry& entry = content.tree.entries[static_cast<size_t>(i)];
        if (entry.personId == 0 || !seen.insert(entry.personId).second)
            continue;
        PersonFields fields;
        const CPersonStore::LoadOutcome outcome =
            CPersonStore::Load(db.m_connection, entry.personId, fields);
        if (outcome == CPersonStore::LoadOutcome::Failed)
            return QStringLiteral("无法读取人物 %1 的资料（%2）")
                .arg(entry.personId)
                .arg(databaseFile);
        // A person without a row is no failure: the node stays in the tree and just has no record.
        if (outcome == CPersonStore::LoadOutcome::Found) {
            // The label of the node is the name that counts, whatever name the row holds.
            fields.personName = entry.text;
            content.records.emplace(entry.personId, std::move(fields));
        }
    }
    db.Close();
    return {};
}

// Every record as a row of PersonInfo, so that all go in at once.
PersonRows RowsOf(const GenealogyContent& content) {
    PersonRows rows;
    // Values are matched to columns by position, so the id comes first here and in every row, and
    // both loops follow kPersonColumns.
    rows.columns.push_back("idd");
    for (const PersonColumn& column : kPersonColumns)
        rows.columns.push_back(column.name);
    for (const auto& [id, fields] : content.records) {
        DbResultSet::Row row{DbVariant::Int32(id)};
        // The description alone is converted to its stored form; the other fields go in as they
        // are.
        for (const PersonColumn& column : kPersonColumns)
            row.push_back(DbVariant::Text(column.field == &PersonFields::description
                                              ? StoredDescription(fields.description)
                                              : fields.*column.field));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

QString WriteDetails(const QString& databaseFile, const GenealogyContent& content,
                     const WorkProgress& progress) {
    CGenealogyDatabase db;
    if (!DatabaseReady(OpenPersonDatabase(db, databaseFile, DatabasePasswordSetting())))
        return DatabaseFailure(databaseFile);
    // InsertRows returns false both when the database refuses and when `told` stops it; this flag
    // tells the two apart for the message.
    bool cancelled = false;
    const auto told = [&](size_t written, size_t total) {
        // An empty `progress` never cancels, so a caller without a dialog can leave it out.
        cancelled = progress && !progress(static_cast<int>(written), static_cast<int>(total));
        return !cancelled;
    };
    if (!CPersonStore::InsertRows(db.m_connection, RowsOf(content), told))
        return cancelled ? NewGenealogyCancelled()
                         : QStringLiteral("人物资料无法写入数据库（%1）").arg(databaseFile);
    db.Close();
    return {};
}

} // namespace

QString ReadGenealogy(const QString& workspace, const QString& name, GenealogyContent& content) {
    content = GenealogyContent();
    const QString treeFile = TreeFilePathOf(workspace, codepage::Encode(name));
    if (!QFile::exists(treeFile))
        return QStringLiteral("家谱「%1」不存在（%2）").arg(name, treeFile);
    return ReadGenealogyFiles(treeFile, content);
}

QString ReadGenealogyFiles(const QString& treeFile, GenealogyContent& content) {
    // Emptied at the start, so that nothing the caller had in it mixes with what is read.
    content = GenealogyContent();
    quint32 largestId = 0;
    if (const TreeFileStatus status = ReadTreeFile(treeFile, content.tree, largestId);
        !status.ok()) {
        content = GenealogyContent();
        return LoadFailureMessage(TREE_TYPE_TRE, status, treeFile);
    }
    const QString databaseFile = DatabasePathOf(treeFile);
    // A tree without a database is still a genealogy: the nodes are returned without details, and
    // no error is given.
    if (!QFile::exists(databaseFile))
        return {};
    // Either everything is read or `content` comes back empty; a half-read genealogy is never
    // handed on.
    QString error = ReadDetails(databaseFile, content);
    if (!error.isEmpty())
        content = GenealogyContent();
    return error;
}

QString WriteNewGenealogy(const QString& workspace, const QString& name,
                          const GenealogyContent& content, const WorkProgress& progress) {
    // Comes before anything is created, so a refused name leaves the workspace untouched.
    if (QString problem = NewGenealogyNameProblem(workspace, name); !problem.isEmpty())
        return problem;
    const CodePageText codePageName = codepage::Encode(name);
    const QString treeFile = TreeFilePathOf(workspace, codePageName);
    const QString databaseFile = DatabasePathOf(treeFile);
    // Makes missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(DataFolder(workspace)))
        return QStringLiteral("无法创建文件夹%1！").arg(DataFolder(workspace));
    const GenealogyCreation creation = CreateGenealogy(workspace, codePageName, content.tree);
    if (!creation.ok())
        return GenealogyCreationMessage(creation);
    const QString error = WriteDetails(databaseFile, content, progress);
    // Both files can go because the name check found neither of them beforehand: what lies there
    // now was made by this call. Removing them also frees the name for another try.
    if (!error.isEmpty()) {
        QFile::remove(treeFile);
        QFile::remove(databaseFile);
    }
    return error;
}

QString NewGenealogyCancelled() {
    return QStringLiteral("已取消：没有创建新家谱。");
}

// Gives an empty string when the name can be used.
QString NewGenealogyNameProblem(const QString& workspace, const QString& name) {
    GenealogyCreation check = CheckNewGenealogyName(workspace, codepage::Encode(name));
    // A database left without its tree is a genealogy too: it is not taken over.
    if (check.ok() && QFile::exists(DatabasePathOf(check.treePath)))
        check.outcome = GenealogyCreationOutcome::Exists;
    return GenealogyCreationMessage(check);
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    return OutputFailureMessage(OutputFile::Replace(path, bytes), path);
}
