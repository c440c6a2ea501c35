#pragma once

#include "LinkLabel.h"

#include <QDialog>

class Prompt;

enum class AboutBox { Keldo, Convert };

// The modal about box of Keldo or of Convert: program name, notice line and
// three links (the other program, the web log, the maker's mail address),
// whose texts and targets are settings of the build.  The window icon of
// `parent` (or of the application) is the program icon shown.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    CAboutDlg(AboutBox which, Prompt& prompt, QWidget* parent = nullptr);

    CLinkLabel& mailLink() { return m_linkMail; }
    CLinkLabel& blogLink() { return m_linkBlog; }
    CLinkLabel& otherLink() { return m_linkOther; }

private:
    void BuildKeldoBox();
    void BuildConvertBox();
    void OnInitDialog();

    CLinkLabel m_linkMail;  // IDC_LINK_MAIL 1031
    CLinkLabel m_linkBlog;  // IDC_LINK_BLOG 1032
    CLinkLabel m_linkOther; // IDC_LINK_OTHER 1033
};
