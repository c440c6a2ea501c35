/*
 * Turns the outcome of making a genealogy into the Chinese text shown to the user. Created gives
 * an empty string, so a caller can tell success by isEmpty(). FileNotWritten goes through a helper
 * that picks its wording by the error code of the tree file.
 */
#include "GenealogyCreationMessage.h"

#include "TreeFileMessages.h"

namespace {

// A name too long for the tree file is told as such; any other failure
// with its cause, when the system gave one.
QString FileNotWrittenMessage(const GenealogyCreation& creation) {
    const TreeFileStatus& failure = creation.failure;
    if (failure.error() == TTE_NAME_TOO_LONG)
        return SaveFailureMessage(TREE_TYPE_TRE, failure, creation.treePath, 0, 0);
    // Without a system error there is no cause to put in brackets; TTE_NOT_A_FILE is the exception
    // and still goes to FileFailureCause.
    if (failure.sysError() == 0 && failure.error() != TTE_NOT_A_FILE)
        return QStringLiteral("无法创建文件%1！").arg(creation.treePath);
    // Both texts go into one arg call, so a "%2" inside the path is not replaced by the cause.
    return QStringLiteral("无法创建文件%1！（%2）")
        .arg(creation.treePath, FileFailureCause(failure));
}

} // namespace

QString GenealogyCreationMessage(const GenealogyCreation& creation) {
    switch (creation.outcome) {
    case GenealogyCreationOutcome::EmptyName: return QStringLiteral("请先在上面文本框输入文件名!");
    case GenealogyCreationOutcome::IllegalCharacter:
        return QStringLiteral("文件名包括非法字符，请核对!");
    case GenealogyCreationOutcome::NameTooLong: return QStringLiteral("文件名太长，请缩短后重试!");
    case GenealogyCreationOutcome::Exists: return QStringLiteral("文件已经存在，请重新命名!");
    case GenealogyCreationOutcome::FileNotWritten: return FileNotWrittenMessage(creation);
    case GenealogyCreationOutcome::DatabaseNotOpened:
        return QStringLiteral("连接数据库失败！（%1）").arg(DatabasePathOf(creation.treePath));
    case GenealogyCreationOutcome::DetailsNotWritten:
        return QStringLiteral("人物资料无法写入数据库（%1）")
            .arg(DatabasePathOf(creation.treePath));
    case GenealogyCreationOutcome::Cancelled: return QStringLiteral("已取消：没有创建新族谱。");
    case GenealogyCreationOutcome::Created: break;
    }
    return {};
}
