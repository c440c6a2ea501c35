#pragma once

#include <QByteArray>
#include <QString>

// The delimiter panel of the Open and Save As dialogs, without a window:
// which controls are enabled, which button is checked, and what becomes of
// the delimiter (one code-page byte).  The dialog's widgets follow it, and
// the tests' scripted dialog drives it the same way.
class DelimiterPanelModel {
public:
    enum class Choice { Tab, Comma, Other };

    // The panel as it opens: every control disabled, "Comma" checked, the
    // edit box showing `delimiter`, which must outlive the model.
    explicit DelimiterPanelModel(QByteArray& delimiter, int delimitedFilter);

    // The group box and its three buttons are enabled while the delimited
    // filter is chosen; the edit box is not touched.
    void FileTypeChanged(int filterIndex);
    // A click on an enabled button checks it; the edit box is enabled for
    // "Other" only.  A click on a disabled button does nothing.
    void ButtonClicked(Choice choice);
    // The edit box's first character becomes the delimiter at once, even if
    // the dialog is cancelled later; an empty box, or a character that is
    // not one byte in the code page, keeps the previous one.  Ignored while
    // the box is disabled.
    void EditTextChanged(const QString& text);
    // On confirming, for every file type: Tab gives "\t", Comma ",", Other
    // keeps the typed character.
    void Confirmed();

    bool GroupEnabled() const { return m_bGroupEnabled; }
    bool EditEnabled() const { return m_bEditEnabled; }
    Choice Checked() const { return m_checked; }
    QString EditText() const { return m_strEdit; }

private:
    QByteArray& m_delimiter;
    int m_nDelimitedFilter;
    bool m_bGroupEnabled = false;
    bool m_bEditEnabled = false;
    Choice m_checked = Choice::Comma;
    QString m_strEdit;
};
