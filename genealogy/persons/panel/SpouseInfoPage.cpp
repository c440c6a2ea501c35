/*
 * Builds a three-column grid: captions on the left, edits given the address of their member string
 * in the middle, and date-meaning widgets made from the same control ids on the right.
 */
#include "SpouseInfoPage.h"

#include <QGridLayout>
#include <QLabel>

CSpouseInfoPage::CSpouseInfoPage(QWidget* parent) : CInfoPage(parent) {
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("姓名"), 0, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_NAME, &m_strSpouseName, false), 0, 1);
    grid->addWidget(label("诞辰"), 1, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_BIRTH, &m_strSpouseBirth), 1, 1);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_BIRTH), 1, 2);
    grid->addWidget(label("逝辰"), 2, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_DEATH, &m_strSpouseDeath), 2, 1);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_DEATH), 2, 2);
    grid->addWidget(AddAgeAtDeath(IDC_SPOUSE_BIRTH, IDC_SPOUSE_DEATH), 3, 2);
    grid->addWidget(label("卒葬"), 4, 0);
    // The edit spans columns 1 and 2, so its meaning goes below it, in row 5.
    grid->addWidget(AddEdit(IDC_SPOUSE_BURIAL, &m_strSpouseBurial), 4, 1, 1, 2);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_BURIAL, true), 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // Row 6 holds no widget and takes the spare height, which keeps the fields together at the
    // top.
    grid->setRowStretch(6, 1);
}
