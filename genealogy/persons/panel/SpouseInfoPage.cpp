#include "SpouseInfoPage.h"

#include <QGridLayout>
#include <QLabel>

CSpouseInfoPage::CSpouseInfoPage(QWidget* parent) : CInfoPage(parent) {
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("姓名"), 0, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_NAME, &m_strSpouseName, false), 0, 1);
    // As on the first page: each date has the page's width, its reading
    // the line below.
    grid->addWidget(label("诞辰"), 1, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_BIRTH, &m_strSpouseBirth), 1, 1);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_BIRTH), 2, 1);
    grid->addWidget(label("逝辰"), 3, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_DEATH, &m_strSpouseDeath), 3, 1);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_DEATH), 4, 1);
    grid->addWidget(AddAgeAtDeath(IDC_SPOUSE_BIRTH, IDC_SPOUSE_DEATH), 5, 1);
    grid->addWidget(label("卒葬"), 6, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_BURIAL, &m_strSpouseBurial), 6, 1);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_BURIAL, true), 7, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
}
