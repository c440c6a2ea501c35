#pragma once

#include "InfoPage.h"

class QPlainTextEdit;

// The "补充描述" page: the life description in one multi-line edit that
// fills the page.  The member is code-page text, empty at start.
class CDescriptionPage : public CInfoPage {
    Q_OBJECT

public:
    static constexpr int IDD = 133;
    static constexpr int IDC_DESCRIPTION = 1017;

    explicit CDescriptionPage(QWidget* parent = nullptr);

    QPlainTextEdit* m_editDescription;
    CodePageText m_strDescription;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
