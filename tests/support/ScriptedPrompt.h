#pragma once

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

    void Answer(PromptAnswer answer) { m_answers.push_back(answer); }

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                     PromptIcon icon) override;

    const std::vector<Shown>& shown() const { return m_shown; }
    // The texts shown, in order.
    std::vector<QString> texts() const;
    // Answers queued but never asked for.
    size_t unused() const { return m_answers.size(); }
    void Reset();

private:
    std::deque<PromptAnswer> m_answers;
    std::vector<Shown> m_shown;
};
