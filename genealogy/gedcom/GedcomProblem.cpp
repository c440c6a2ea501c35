/*
 * Turns a GedcomProblem into the Chinese sentence the user reads. A switch over the kind picks the
 * sentence and fills in the problem's detail where it has a place for it; the exported function
 * then puts the line number in front when there is one. A problem of kind None gives an empty
 * string.
 */
#include "GedcomProblem.h"

#include "WritableList.h"

namespace {

// No default case, so a compiler that warns of unhandled enum values points at a kind added
// without a message.
QString Text(const GedcomProblem& problem) {
    switch (problem.kind) {
    case GedcomProblemKind::None: return {};
    case GedcomProblemKind::Empty: return QStringLiteral("文件是空的，没有可导入的内容。");
    case GedcomProblemKind::NotGedcom:
        return QStringLiteral("这不是 GEDCOM 文件：文件没有以 0 HEAD 开头。");
    case GedcomProblemKind::Version7:
        return QStringLiteral("这是 GEDCOM 7 文件，本程序只能导入 GEDCOM 5.5.1 和 5.5。"
                              "请在原程序中以 GEDCOM 5.5.1 格式重新导出。");
    case GedcomProblemKind::UnknownVersion:
        return QStringLiteral("不支持的 GEDCOM 版本「%1」，本程序只能导入 GEDCOM 5.5.1 和 5.5。")
            .arg(problem.detail);
    case GedcomProblemKind::UnknownEncoding:
        return QStringLiteral("不支持的字符编码「%1」（CHAR），为免文字乱码，没有导入。"
                              "请以 UTF-8 重新导出。")
            .arg(problem.detail);
    case GedcomProblemKind::BadEncoding:
        return QStringLiteral("文件中的字节不是有效的 %1 文字，为免文字乱码，没有导入。")
            .arg(problem.detail);
    case GedcomProblemKind::LineWithoutLevel: return QStringLiteral("此行没有以层级数字开头。");
    case GedcomProblemKind::BadLine:
        return QStringLiteral("此行格式不对：%1。").arg(problem.detail);
    case GedcomProblemKind::Cut:
        return QStringLiteral("文件不完整：结尾没有 0 TRLR，文件可能被截断了。");
    case GedcomProblemKind::DuplicateXref:
        return QStringLiteral("记录 %1 出现了两次。").arg(problem.detail);
    case GedcomProblemKind::FamilyLoop:
        return QStringLiteral("家庭关系成环：%1 成了自己的祖先。").arg(problem.detail);
    case GedcomProblemKind::TooLarge:
        return QStringLiteral("族谱太大：族谱树最多容纳 %1。").arg(problem.detail);
    case GedcomProblemKind::Oversized:
        return QStringLiteral("%1，远远超过任何真实的族谱文件，文件可能已损坏，没有导入。")
            .arg(problem.detail);
    case GedcomProblemKind::NameTooLong:
        // Each arg fills the lowest-numbered place left, so the detail must come before the limit.
        return QStringLiteral("名字长达 %1 字节，族谱树中的名字最多 %2 字节，没有导入。")
            .arg(problem.detail)
            .arg(kMaxNameBytes);
    case GedcomProblemKind::Cancelled: return QStringLiteral("导入已取消。");
    }
    return {};
}

} // namespace

QString GedcomProblemMessage(const GedcomProblem& problem) {
    QString text = Text(problem);
    if (problem.line <= 0 || text.isEmpty())
        return text;
    return QStringLiteral("第 %1 行：%2").arg(problem.line).arg(text);
}
