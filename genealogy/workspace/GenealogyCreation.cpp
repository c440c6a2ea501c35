#include "GenealogyCreation.h"

#include "GenealogyName.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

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
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd); // nothing was written that closing could lose
    return 0;
}

} // namespace

GenealogyCreation CheckNewGenealogyName(const QString& workspace, const CodePageText& name,
                                        const QList<CodePageText>& alsoTaken) {
    GenealogyCreation result;
    result.treePath = TreeFilePathOf(workspace, name);
    result.outcome = OutcomeOf(CheckGenealogyName(name));
    if (result.ok() && (alsoTaken.contains(name) || QFile::exists(result.treePath)))
        result.outcome = GenealogyCreationOutcome::Exists;
    return result;
}

GenealogyCreation CreateGenealogy(const QString& workspace, const CodePageText& name,
                                  const TreeItemList& tree, const QList<CodePageText>& alsoTaken) {
    GenealogyCreation result = CheckNewGenealogyName(workspace, name, alsoTaken);
    if (!result.ok())
        return result;
    if (const int sysError = CreateExclusively(result.treePath)) {
        result.outcome = GenealogyCreationOutcome::FileNotWritten;
        result.failure = TreeFileStatus::Failure(TTE_OPEN, sysError);
        return result;
    }
    if (tree.count == 0)
        return result;
    // The file claimed is ours to replace with the whole tree.
    if (TreeFileStatus status = WriteTreeFile(result.treePath, tree); !status.ok()) {
        QFile::remove(result.treePath);
        result.outcome = GenealogyCreationOutcome::FileNotWritten;
        result.failure = status;
    }
    return result;
}
