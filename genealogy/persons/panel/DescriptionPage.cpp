/*
 * Shows the description in a multi-line edit that is resized with the page, leaving a margin of 5
 * pixels on each side.
 */
#include "DescriptionPage.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

// AddEdit runs before m_strDescription is constructed, which works because it stores only the
// member's address and reads nothing from it.
CDescriptionPage::CDescriptionPage(QWidget* parent)
    : CInfoPage(parent), m_editDescription(static_cast<QPlainTextEdit*>(
                             AddEdit(IDC_DESCRIPTION, &m_strDescription, true, true))) {}

void CDescriptionPage::resizeEvent(QResizeEvent* event) {
    CInfoPage::resizeEvent(event);
    m_editDescription->setGeometry(5, 5, width() - 10, height() - 10);
}
