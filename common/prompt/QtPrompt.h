#pragma once

#include "Prompt.h"

class QWidget;

// The Prompt of the running programs: a modal QMessageBox over `parent`.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParent(QWidget* parent) { m_parent = parent; }

    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                     PromptIcon icon) override;
    // A non-native QFileDialog, with the delimiter panel below it when asked.
    std::optional<QString> ChooseFile(FileChoiceRequest& request) override;
    // A QInputDialog over `parent`.
    std::optional<QString> AskText(const QString& label, const QString& caption,
                                   const QString& initial) override;

private:
    QWidget* m_parent;
};
