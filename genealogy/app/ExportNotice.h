#pragma once

#include <QWidget>

class Prompt;
class QLabel;
class QPushButton;

// The status bar's word on the last export: where the file went, and a
// button that opens its folder with the desktop's file manager.  Hidden
// until an export has written a file.
class ExportNotice : public QWidget {
    Q_OBJECT

public:
    explicit ExportNotice(Prompt& prompt, QWidget* parent = nullptr);

    // `path` was written: shown, and its folder is the button's.
    void ShowWritten(const QString& path);
    [[nodiscard]] QString Text() const;
    [[nodiscard]] QPushButton* OpenButton() const { return m_pOpen; }
    [[nodiscard]] const QString& Folder() const { return m_folder; }

private:
    void OpenFolder();

    Prompt& m_prompt;
    QLabel* m_pText;
    QPushButton* m_pOpen;
    QString m_folder;
};
