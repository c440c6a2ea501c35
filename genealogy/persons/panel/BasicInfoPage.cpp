/*
 * Builds the basic page as a grid of labels and edits, each edit bound to a text member, and ends
 * by pushing the members into the controls. The labels that explain dates read the birth, death
 * and burial edits beside or above them.
 */
#include "BasicInfoPage.h"

#include <QGridLayout>
#include <QLabel>

CBasicInfoPage::CBasicInfoPage(QWidget* parent) : CInfoPage(parent) {
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("姓名"), 0, 0);
    grid->addWidget(AddEdit(IDC_PERSON_NAME, &m_strPersonName, false), 0, 1);
    grid->addWidget(AddEdit(IDC_GENERATION, &m_strGeneration, false), 0, 2);
    grid->addWidget(label("ID编号"), 0, 3);
    grid->addWidget(AddEdit(IDC_PERSON_ID, &m_strPersonId, false), 0, 4);
    grid->addWidget(label("配偶"), 1, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_NAME, &m_strSpouseName), 1, 1, 1, 2);
    grid->addWidget(label("诞辰"), 2, 0);
    grid->addWidget(AddEdit(IDC_BIRTH, &m_strBirth), 2, 1, 1, 2);
    // AddDateMeaning looks the edit up by its id to follow the typing, so it must come after the
    // AddEdit of the same id.
    grid->addWidget(AddDateMeaning(IDC_BIRTH), 2, 3, 1, 2);
    grid->addWidget(label("逝辰"), 3, 0);
    grid->addWidget(AddEdit(IDC_DEATH, &m_strDeath), 3, 1, 1, 2);
    grid->addWidget(AddDateMeaning(IDC_DEATH), 3, 3, 1, 2);
    grid->addWidget(AddAgeAtDeath(IDC_BIRTH, IDC_DEATH), 4, 3, 1, 2);
    grid->addWidget(label("卒葬"), 5, 0);
    grid->addWidget(AddEdit(IDC_BURIAL, &m_strBurial), 5, 1, 1, 4);
    grid->addWidget(AddDateMeaning(IDC_BURIAL, true), 6, 1, 1, 4);
    // Row 7 is empty and takes the spare height, which keeps rows 0 to 6 together at the top.
    grid->setRowStretch(7, 1);
    OnInitDialog();
}

void CBasicInfoPage::OnInitDialog() {
    m_strPersonId = "--";
    UpdateData(false);
}
