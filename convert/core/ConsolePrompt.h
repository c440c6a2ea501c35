#pragma once

#include "Prompt.h"

#include <cstdio>

// The Prompt of the command-line uses: writes every message as a UTF-8 line
// to `stream` and answers OK (or Cancel to a question, which nothing asks).
class ConsolePrompt : public Prompt {
public:
    explicit ConsolePrompt(std::FILE* stream) : m_stream(stream) {}

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                     PromptIcon icon) override;

private:
    std::FILE* m_stream;
};
