#pragma once

#include <QString>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Warning, Question, Error };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// Every message box and question of the programs goes through this seam, so
// the user's answers can be scripted and what the user was shown checked.
class Prompt {
public:
    virtual ~Prompt() = default;

    // Shows `text` modally and returns the button chosen.  An empty caption
    // means the program's own title.
    virtual PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                             PromptIcon icon) = 0;

    // A plain message with an OK button only.
    void Tell(const QString& text, const QString& caption = {},
              PromptIcon icon = PromptIcon::Warning) {
        Ask(text, caption, PromptButtons::Ok, icon);
    }
};
