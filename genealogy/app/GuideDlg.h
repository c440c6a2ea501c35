#pragma once

#include <QDialog>

class QTextBrowser;

// 帮助 → 使用说明: the user guide (docs/guide.md, built into the program)
// in a window of its own, modal.
class CGuideDlg : public QDialog {
    Q_OBJECT

public:
    explicit CGuideDlg(QWidget* parent = nullptr);

    // The guide's Markdown text (UTF-8 in the program); empty when the
    // program was built without it.
    [[nodiscard]] static QString GuideText();
    QTextBrowser* Browser() const { return m_pBrowser; }

private:
    QTextBrowser* m_pBrowser;
};
