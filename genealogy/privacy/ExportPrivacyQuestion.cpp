/*
 * Turns a withholding count into the user's choice of export form, putting the counts into the
 * question.
 */
#include "ExportPrivacyQuestion.h"

#include "Prompt.h"

std::optional<ExportPrivacy> AskExportPrivacy(Prompt& prompt, const Withholding& withholding) {
    if (withholding.Total() == 0)
        return ExportPrivacy::Everything;
    const QString text = QStringLiteral("要为族外的读者隐去在世者和私密者吗？\n%1\n"
                                        "选“否”则导出全部内容。")
                             .arg(WithholdingSummary(withholding));
    switch (prompt.Ask(text, QStringLiteral("导出"), PromptButtons::YesNoCancel,
                       PromptIcon::Question)) {
    case PromptAnswer::Yes: return ExportPrivacy::WithholdLiving;
    case PromptAnswer::No: return ExportPrivacy::Everything;
    // Both leave without a choice; the empty result stays distinct from Everything, so a caller
    // can tell a cancelled export from a full one.
    case PromptAnswer::Ok:
    case PromptAnswer::Cancel: break;
    }
    return std::nullopt;
}
