/*
 * Prints the text and answers at once, without reading input; caption and icon are dropped.
 */
#include "ConsolePrompt.h"

PromptAnswer ConsolePrompt::Ask(const QString& text, const QString& /*caption*/,
                                PromptButtons buttons, PromptIcon /*icon*/) {
    std::fprintf(m_stream, "%s\n", text.toUtf8().constData());
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
}
