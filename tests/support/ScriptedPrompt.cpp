#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

PromptAnswer ScriptedPrompt::Ask(const QString& text, const QString& caption,
                                 PromptButtons buttons, PromptIcon icon) {
    m_shown.push_back({text, caption, buttons, icon});
    if (m_answers.empty()) {
        if (buttons != PromptButtons::Ok)
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
    PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::vector<QString> ScriptedPrompt::texts() const {
    std::vector<QString> result;
    for (const Shown& s : m_shown)
        result.push_back(s.text);
    return result;
}

void ScriptedPrompt::Reset() {
    m_answers.clear();
    m_shown.clear();
}
