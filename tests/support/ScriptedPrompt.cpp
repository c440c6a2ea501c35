/*
 * Plays the user for code that asks through Prompt: a call is first recorded, then answered with
 * the oldest entry of the queue for its kind. Messages, file dialogs and text questions have
 * separate queues, so a test fixes the order within a kind but not between kinds. With its queue
 * empty a question fails the test yet still gets a cancelling answer, so the code under test runs
 * on.
 */
#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

PromptAnswer ScriptedPrompt::Ask(const QString& text, const QString& caption, PromptButtons buttons,
                                 PromptIcon icon) {
    m_shown.push_back({text, caption, buttons, icon});
    // A plain message takes the front answer too when one is queued, so queue an answer for it as
    // well if a question follows.
    if (m_answers.empty()) {
        if (buttons != PromptButtons::Ok)
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
    PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompt::ChooseFile(FileChoiceRequest& request) {
    m_filesShown.push_back({request.kind, request.title, request.filters, request.initialFolder,
                            request.defaultSuffix, request.delimiter != nullptr,
                            request.suggestedName});
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    const FileAnswer answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    // The panel is worked even for a dialog that is then cancelled; only Confirmed() depends on
    // there being a path.
    if (request.delimiter) {
        DelimiterPanelModel panel(*request.delimiter, request.delimitedFilter);
        panel.FileTypeChanged(answer.filter);
        for (DelimiterPanelModel::Choice click : answer.clicks)
            panel.ButtonClicked(click);
        if (!answer.typed.isEmpty())
            panel.EditTextChanged(answer.typed);
        if (!answer.path.isEmpty())
            panel.Confirmed();
    }
    if (answer.path.isEmpty())
        return std::nullopt;
    return answer.path;
}

std::vector<QString> ScriptedPrompt::texts() const {
    std::vector<QString> result;
    for (const Shown& s : m_shown)
        result.push_back(s.text);
    return result;
}

// Queued answers go along with the records, so unused() is 0 afterwards.
void ScriptedPrompt::Reset() {
    m_answers.clear();
    m_shown.clear();
    m_fileAnswers.clear();
    m_filesShown.clear();
    m_textAnswers.clear();
    m_textsAsked.clear();
}

std::optional<QString> ScriptedPrompt::AskText(const QString& label, const QString& caption,
                                               const QString& initial) {
    (void)caption;
    (void)initial;
    m_textsAsked.push_back(label);
    if (m_textAnswers.empty()) {
        ADD_FAILURE() << "unexpected text question: " << label.toStdString();
        return std::nullopt;
    }
    const TextAnswer answer = m_textAnswers.front();
    m_textAnswers.pop_front();
    if (!answer.confirmed)
        return std::nullopt;
    return answer.text;
}
