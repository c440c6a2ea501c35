#include "GenealogyFiles.h"

#include "AtomicFileWriter.h"
#include "CodePage.h"
#include "DatabaseWithTable.h"
#include "GenealogyCreation.h"
#include "GenealogyCreationMessage.h"
#include "GenealogyDatabase.h"
#include "PersonStore.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <unordered_set>

namespace {

QString ReadDetails(const QString& databaseFile, GenealogyContent& content) {
    CGenealogyDatabase db;
    if (!OpenDatabaseWithTable(db, databaseFile))
        return QStringLiteral("连接数据库失败！（%1）").arg(databaseFile);
    std::unordered_set<qint32> seen;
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
        if (outcome == CPersonStore::LoadOutcome::Found) {
            fields.personName = entry.text;
            content.records.emplace(entry.personId, std::move(fields));
        }
    }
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
    content = GenealogyContent();
    quint32 largestId = 0;
    if (const TreeFileStatus status = ReadTreeFile(treeFile, content.tree, largestId);
        !status.ok()) {
        content = GenealogyContent();
        return LoadFailureMessage(TREE_TYPE_TRE, status, treeFile);
    }
    const QString databaseFile = DatabasePathOf(treeFile);
    if (!QFile::exists(databaseFile))
        return {};
    QString error = ReadDetails(databaseFile, content);
    if (!error.isEmpty())
        content = GenealogyContent();
    return error;
}

QString WriteNewGenealogy(const QString& workspace, const QString& name,
                          const GenealogyContent& content, const WorkProgress& progress) {
    if (QString problem = NewGenealogyNameProblem(workspace, name); !problem.isEmpty())
        return problem;
    if (!QDir().mkpath(DataFolder(workspace)))
        return QStringLiteral("无法创建文件夹%1！").arg(DataFolder(workspace));
    return GenealogyCreationMessage(
        CreateGenealogy(workspace, codepage::Encode(name), content, progress));
}

QString NewGenealogyCancelled() {
    GenealogyCreation cancelled;
    cancelled.outcome = GenealogyCreationOutcome::Cancelled;
    return GenealogyCreationMessage(cancelled);
}

QString NewGenealogyNameProblem(const QString& workspace, const QString& name) {
    return GenealogyCreationMessage(CheckNewGenealogyFiles(workspace, codepage::Encode(name)));
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    const TreeFileStatus status = AtomicFileWriter::Replace(path, bytes);
    if (status.ok())
        return {};
    return QStringLiteral("无法写入文件%1！（%2）")
        .arg(path, QString::fromLocal8Bit(std::strerror(status.sysError())));
}
