/*
 * Keeps the panel's state and writes the caller's delimiter at two moments: at once when a
 * character is typed, and on confirming for Tab or Comma.
 */
#include "DelimiterPanelModel.h"

DelimiterPanelModel::DelimiterPanelModel(QByteArray& delimiter, int delimitedFilter)
    : m_delimiter(delimiter), m_nDelimitedFilter(delimitedFilter),
      m_strEdit(QString::fromLatin1(delimiter.left(1))) {}

void DelimiterPanelModel::FileTypeChanged(int filterIndex) {
    m_bGroupEnabled = filterIndex == m_nDelimitedFilter;
}

void DelimiterPanelModel::ButtonClicked(Choice choice) {
    if (!m_bGroupEnabled)
        return;
    m_checked = choice;
    m_bEditEnabled = choice == Choice::Other;
}

void DelimiterPanelModel::EditTextChanged(const QString& text) {
    if (!m_bEditEnabled)
        return;
    m_strEdit = text.left(1);
    // Only ASCII is one byte in the code page.
    if (!m_strEdit.isEmpty() && m_strEdit[0].unicode() < 0x80)
        m_delimiter = m_strEdit.toLatin1();
}

void DelimiterPanelModel::Confirmed() {
    // Does not look at m_bGroupEnabled: with "|" and an untouched panel, Comma is still checked
    // and the delimiter becomes ",".
    if (m_checked == Choice::Tab)
        m_delimiter = "\t";
    else if (m_checked == Choice::Comma)
        m_delimiter = ",";
}
