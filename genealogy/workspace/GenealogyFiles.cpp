/*
 * Reads genealogies into memory and writes new ones or whole output files, turning each result
 * into the user's text, empty on success. Names are encoded to the code page before the path
 * helpers get them. The name check, the creation and the cancellation share
 * GenealogyCreationMessage, so the same outcome reads the same wherever it is found.
 */
#include "GenealogyFiles.h"

#include "CodePage.h"
#include "GenealogyCreation.h"
#include "GenealogyCreationMessage.h"
#include "GenealogyReading.h"
#include "OutputFile.h"
#include "TreeFileMessages.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>

QString ReadGenealogy(const QString& workspace, const QString& name, GenealogyContent& content) {
    // Emptied before the existence check, so a missing tree file does not leave an earlier
    // genealogy in `content`.
    content = GenealogyContent();
    const QString treeFile = TreeFilePathOf(workspace, codepage::Encode(name));
    if (!QFile::exists(treeFile))
        return QStringLiteral("族谱「%1」不存在（%2）").arg(name, treeFile);
    return ReadGenealogyFiles(treeFile, content);
}

QString ReadGenealogyFiles(const QString& treeFile, GenealogyContent& content) {
    return GenealogyReadingMessage(ReadGenealogyContent(treeFile, content));
}

QString WriteNewGenealogy(const QString& workspace, const QString& name,
                          const GenealogyContent& content, const WorkProgress& progress) {
    // The name is checked before the folder is made, so a refused name does not create data/.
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
    return OutputFailureMessage(OutputFile::Replace(path, bytes), path);
}
