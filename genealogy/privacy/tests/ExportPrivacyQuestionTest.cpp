/*
 * Runs AskExportPrivacy against a scripted prompt, checking both the form it returns and what the
 * prompt was asked to show.
 */
#include "ExportPrivacyQuestion.h"

#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportPrivacyQuestionTest, TheAnswerChoosesTheForm) {
    struct Case {
        PromptAnswer answer;
        std::optional<ExportPrivacy> chosen;
    };
    const Case cases[] = {
        {PromptAnswer::Yes, ExportPrivacy::WithholdLiving},
        {PromptAnswer::No, ExportPrivacy::Everything},
        {PromptAnswer::Cancel, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh prompt for each case, so that exactly one question is on record.
        ScriptedPrompt prompt;
        prompt.Answer(c.answer);
        // Two living and one hidden, which is where the "2 人" expected below comes from.
        EXPECT_EQ(AskExportPrivacy(prompt, {2, 1}), c.chosen);
        ASSERT_EQ(prompt.shown().size(), 1U);
        EXPECT_TRUE(prompt.shown()[0].text.contains(QStringLiteral("在世者 2 人")));
        EXPECT_EQ(prompt.shown()[0].buttons, PromptButtons::YesNoCancel);
    }
}

TEST(ExportPrivacyQuestionTest, NobodyToWithholdAsksNothing) {
    ScriptedPrompt prompt;
    EXPECT_EQ(AskExportPrivacy(prompt, {}), ExportPrivacy::Everything);
    EXPECT_TRUE(prompt.shown().empty());
}

} // namespace
