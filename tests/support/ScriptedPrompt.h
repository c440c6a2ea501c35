#pragma once

#include "DelimiterPanelModel.h"
#include "Prompt.h"

#include <QString>

#include <deque>
#include <vector>

// The Prompt of the tests: records every message shown and answers from a
// queue.  A question asked with the queue empty fails the test; a plain
// message (OK only) needs no answer.
class ScriptedPrompt : public Prompt {
public:
    struct Shown {
        QString text;
        QString caption;
        PromptButtons buttons;
        PromptIcon icon;
    };

    // What the user does in a file dialog: on the delimiter panel (when the
    // dialog has one) choose the filter, click the buttons, type into the
    // edit box, in this order; then confirm with `path`, or cancel when it
    // is empty.
    struct FileAnswer {
        QString path = {};
        int filter = 0;
        std::vector<DelimiterPanelModel::Choice> clicks = {};
        QString typed = {};
    };
    // A file dialog as shown.
    struct FileShown {
        FileDialogKind kind;
        QString title;
        QStringList filters;
        QString initialFolder;
        QString defaultSuffix;
        bool hasPanel;
        QString suggestedName;
    };

    void Answer(PromptAnswer answer) { m_answers.push_back(answer); }
    void AnswerFile(FileAnswer answer) { m_fileAnswers.push_back(std::move(answer)); }
    // What the user types into the next text question, or that he cancels it.
    void AnswerText(const QString& text) { m_textAnswers.push_back({true, text}); }
    void CancelText() { m_textAnswers.push_back({false, {}}); }

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                     PromptIcon icon) override;
    // Answers from the file queue; a dialog with the queue empty fails the
    // test and is cancelled.
    std::optional<QString> ChooseFile(FileChoiceRequest& request) override;
    const std::vector<FileShown>& filesShown() const { return m_filesShown; }
    // Answers from the text queue; a question with the queue empty fails
    // the test and is cancelled.  The label asked is kept in textsAsked().
    std::optional<QString> AskText(const QString& label, const QString& caption,
                                   const QString& initial) override;
    const std::vector<QString>& textsAsked() const { return m_textsAsked; }

    const std::vector<Shown>& shown() const { return m_shown; }
    // The texts shown, in order.
    std::vector<QString> texts() const;
    // Answers queued but never asked for.
    size_t unused() const { return m_answers.size() + m_fileAnswers.size() + m_textAnswers.size(); }
    void Reset();

private:
    std::deque<PromptAnswer> m_answers;
    std::vector<Shown> m_shown;
    std::deque<FileAnswer> m_fileAnswers;
    std::vector<FileShown> m_filesShown;
    struct TextAnswer {
        bool confirmed;
        QString text;
    };
    std::deque<TextAnswer> m_textAnswers;
    std::vector<QString> m_textsAsked;
};
