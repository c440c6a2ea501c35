#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Warning, Question, Error };
enum class PromptAnswer { Ok, Cancel, Yes, No };

enum class FileDialogKind { Open, SaveAs };

// An Open or Save As question.  The Open dialog wants an existing file;
// Save As asks before it overwrites one.  Both start with the first filter.
struct FileChoiceRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QStringList filters; // "Description (*.ext)"
    // Where the dialog starts, with an empty file name; when the folder is
    // missing, the nearest folder above it that exists.
    QString initialFolder;
    // The file name Save As offers at first (an export's "林氏.ged"); none
    // when empty.
    QString suggestedName;
    QString defaultSuffix; // added to a chosen name without an extension
    // The delimiter panel below the dialog works on this one code-page byte
    // (DelimiterPanelModel); no panel when null.
    QByteArray* delimiter = nullptr;
    int delimitedFilter = -1; // the filter that enables the panel
};

// Every message box and question of the programs goes through this seam, so
// the user's answers can be scripted and what the user was shown checked.
class Prompt {
public:
    virtual ~Prompt() = default;

    // Shows `text` modally and returns the button chosen.  An empty caption
    // means the program's own title.
    virtual PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                             PromptIcon icon) = 0;

    // Shows the file dialog; the chosen path, or nothing when cancelled.
    // The delimiter may change in either case, as the panel's rules say.
    // A Prompt that cannot show files answers every question as cancelled.
    virtual std::optional<QString> ChooseFile(FileChoiceRequest& request) {
        (void)request;
        return std::nullopt;
    }

    // Asks for one line of text with `label` above a box holding `initial`;
    // the text typed, or nothing when cancelled.  A Prompt that cannot ask
    // answers as cancelled.
    virtual std::optional<QString> AskText(const QString& label, const QString& caption,
                                           const QString& initial) {
        (void)label;
        (void)caption;
        (void)initial;
        return std::nullopt;
    }

    // A plain message with an OK button only.
    void Tell(const QString& text, const QString& caption = {},
              PromptIcon icon = PromptIcon::Warning) {
        Ask(text, caption, PromptButtons::Ok, icon);
    }
};
