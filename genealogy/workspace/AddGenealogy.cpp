/*
 * Creates a genealogy in a workspace from a tree file and an optional table of person details.
 * AddGenealogy checks the name, reads and numbers the tree, matches the details against it, and
 * only then writes, so a problem in the sources is found before anything reaches the disk. Each
 * step reports through a QString in which empty means success, and the first text that is not
 * empty ends the run. Person ids are positions in the tree, and the details must use the same
 * numbering.
 */
#include "AddGenealogy.h"

#include "CodePage.h"
#include "GenealogyCreation.h"
#include "GenealogyName.h"
#include "IndentFormat.h"
#include "PersonDetailsTable.h"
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
    // ParseIndentBytes gets code page bytes, so the text is decoded and encoded again. Without the
    // error check, malformed UTF-8 would enter the names as replacement characters.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const QString text = fromUtf8(bytes);
    if (fromUtf8.hasError())
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    return ParseIndentBytes(codepage::Encode(text), list);
}

// The tree of the sources, its persons numbered in tree order; empty
// `error` on success.
TreeItemList NumberedTree(const GenealogySources& sources, QString& error) {
    TreeItemList list;
    quint32 largestPersonId = 0;
    const QString& path = sources.treePath;
    // A UTF-8 tree is taken as an outline whatever its extension, and a failure is then worded for
    // that format.
    const TREE_TYPE format = sources.treeInUtf8 ? TREE_TYPE_IDT : TreeTypeOfPath(path);
    if (TreeFileStatus status = sources.treeInUtf8
                                    ? ReadUtf8Outline(path, list)
                                    : ReadTreeFormat(format, path, ',', list, largestPersonId);
        !status.ok()) {
        error = LoadFailureMessage(format, status, path);
        // Some failures have no load message, for example an empty .tre. Returning that empty text
        // would look like success to the caller, so it gets words here.
        if (error.isEmpty())
            error = QStringLiteral("%1中没有人员").arg(path);
        return list;
    }
    // Entry 0 is the sentinel and keeps its values. Ids that came with the file are overwritten: a
    // fifth person stored with id 7 becomes 5.
    for (int i = 1; i <= list.count; ++i) {
        list.entries[static_cast<size_t>(i)].personId = i;
        list.entries[static_cast<size_t>(i)].state = 0; // as the program saves a tree
    }
    return list;
}

// Empty when every row names a person of the tree by its id and name.
QString MismatchWithTree(const std::vector<PersonDetailsRow>& rows, const TreeItemList& tree) {
    for (const PersonDetailsRow& row : rows) {
        // The id doubles as the index, which works because NumberedTree gave entry i the id i. An
        // id past the count, such as 6 in a tree of 5, is not used as an index and is reported as
        // （无此人）.
        const bool inTree = row.personId <= tree.count;
        const QByteArray treeName =
            inTree ? tree.entries[static_cast<size_t>(row.personId)].text : QByteArray();
        // The id goes in first, then both names in one arg() call, so a name that contains "%3" is
        // not taken for a marker.
        if (treeName != row.fields.personName)
            return QStringLiteral("树中的人员%1是%2，不是%3")
                .arg(row.personId)
                .arg(inTree ? codepage::Decode(treeName) : QStringLiteral("（无此人）"),
                     codepage::Decode(row.fields.personName));
    }
    return {};
}

std::vector<PersonDetailsRow> ReadDetails(const QString& path, const TreeItemList& tree,
                                          QString& error) {
    // Details are optional: no path gives no rows and no error. A failure also returns no rows, so
    // callers must look at `error`, not at the result's size.
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QString problem;
    std::optional<std::vector<PersonDetailsRow>> rows = ParsePersonDetails(file.readAll(), problem);
    // The dereference below relies on ParsePersonDetails setting `problem` whenever it returns no
    // rows.
    if (rows)
        problem = MismatchWithTree(*rows, tree);
    if (!problem.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(path, problem);
        return {};
    }
    return *rows;
}

QString CheckName(const QString& name) {
    // The name is checked in its code page form, the same bytes that CreateGenealogy and the
    // config receive.
    switch (CheckGenealogyName(codepage::Encode(name))) {
    case GenealogyNameCheck::Ok: return {};
    case GenealogyNameCheck::Empty: return QStringLiteral("族谱名称是空的");
    case GenealogyNameCheck::IllegalCharacter:
        return QStringLiteral("族谱名称“%1”不能用作文件名").arg(name);
    case GenealogyNameCheck::TooLong: return QStringLiteral("族谱名称“%1”太长").arg(name);
    }
    return QStringLiteral("族谱名称“%1”不可用").arg(name);
}

QString ExistsMessage(const GenealogySources& sources) {
    return QStringLiteral("族谱%1在%2中已经存在").arg(sources.name, DataFolder(sources.workspace));
}

// The name was checked first, so only the files can fail here.
QString CreationError(const GenealogySources& sources, const GenealogyCreation& creation,
                      const TreeItemList& tree) {
    const QString databaseFile = DatabasePathOf(creation.treePath);
    switch (creation.outcome) {
    case GenealogyCreationOutcome::Created: return {};
    case GenealogyCreationOutcome::Exists: return ExistsMessage(sources);
    case GenealogyCreationOutcome::FileNotWritten:
        // The tree's count is passed both as found and as total, since no separate count is at
        // hand here.
        return SaveFailureMessage(TREE_TYPE_TRE, creation.failure, creation.treePath, tree.count,
                                  tree.count);
    case GenealogyCreationOutcome::DatabaseNotOpened:
        return QStringLiteral("%1：数据库无法创建或打不开").arg(databaseFile);
    case GenealogyCreationOutcome::DetailsNotWritten:
    case GenealogyCreationOutcome::Cancelled:
        return QStringLiteral("%1：人员信息无法写入数据库").arg(databaseFile);
    // These outcomes leave the switch for CheckName, which has the wording for a refused name.
    case GenealogyCreationOutcome::EmptyName:
    case GenealogyCreationOutcome::IllegalCharacter:
    case GenealogyCreationOutcome::NameTooLong: break;
    }
    return CheckName(sources.name);
}

QString WriteGenealogy(const GenealogySources& sources, GenealogyContent content,
                       const std::vector<PersonDetailsRow>& rows) {
    const QString data = DataFolder(sources.workspace);
    if (!QDir().mkpath(data))
        return QStringLiteral("无法创建文件夹%1").arg(data);
    for (const PersonDetailsRow& row : rows)
        content.records.emplace(row.personId, row.fields);
    const GenealogyCreation creation =
        CreateGenealogy(sources.workspace, codepage::Encode(sources.name), content);
    QString error = CreationError(sources, creation, content.tree);
    if (!error.isEmpty())
        return error;
    const SysConfig config{1, codepage::Encode(sources.name)};
    // The config is written last, once the genealogy exists. If that fails, the new tree and
    // database files are removed again, while the data folder stays.
    if (!WriteSysConfigFile(ConfigFolder(sources.workspace), config)) {
        QFile::remove(creation.treePath);
        QFile::remove(DatabasePathOf(creation.treePath));
        return QStringLiteral("无法写入%1").arg(ConfigFilePath(sources.workspace));
    }
    return {};
}

} // namespace

QString AddGenealogy(const GenealogySources& sources) {
    QString error = CheckName(sources.name);
    if (!error.isEmpty())
        return error;
    GenealogyContent content;
    content.tree = NumberedTree(sources, error);
    if (!error.isEmpty())
        return error;
    const std::vector<PersonDetailsRow> rows =
        ReadDetails(sources.detailsPath, content.tree, error);
    if (!error.isEmpty())
        return error;
    // The content is moved only now, because ReadDetails above still needs its tree.
    return WriteGenealogy(sources, std::move(content), rows);
}
