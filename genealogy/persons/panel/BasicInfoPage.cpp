/*
 * Lays out a person's basic fields and binds each edit to a code-page member through CInfoPage.
 * The constructor builds the controls and then has OnInitDialog copy the members into them, so the
 * edits must be bound by that point. A date's edit also has to be added before its meaning label,
 * because AddDateMeaning looks the edit up by id to follow its changes.
 */
#include "BasicInfoPage.h"

#include <QGridLayout>
#include <QLabel>

CBasicInfoPage::CBasicInfoPage(QWidget* parent)
    : CInfoPage(parent), m_pShared(new QLabel(QString::fromUtf8(kSharedRecordText), this)) {
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("姓名"), 0, 0);
    grid->addWidget(AddEdit(IDC_PERSON_NAME, &m_strPersonName, false), 0, 1);
    grid->addWidget(AddEdit(IDC_GENERATION, &m_strGeneration, false), 0, 2);
    grid->addWidget(label("ID编号"), 0, 3);
    grid->addWidget(AddEdit(IDC_PERSON_ID, &m_strPersonId, false), 0, 4);
    m_pShared->setObjectName(QStringLiteral("SHARED_RECORD"));
    m_pShared->setWordWrap(true);
    m_pShared->hide();
    grid->addWidget(m_pShared, 1, 1, 1, 4);
    // Dates as genealogies write them are long ("光绪二十六年十二月二十九日"),
    // and so are their readings: each field has the page's width, and its
    // reading the line below.
    grid->addWidget(label("诞辰"), 2, 0);
    grid->addWidget(AddEdit(IDC_BIRTH, &m_strBirth), 2, 1, 1, 4);
    grid->addWidget(AddDateMeaning(IDC_BIRTH), 3, 1, 1, 4);
    grid->addWidget(label("逝辰"), 4, 0);
    grid->addWidget(AddEdit(IDC_DEATH, &m_strDeath), 4, 1, 1, 4);
    grid->addWidget(AddDateMeaning(IDC_DEATH), 5, 1, 1, 4);
    // Both dates already have meaning labels, whose connections also refresh the age;
    // AddAgeAtDeath makes none itself.
    grid->addWidget(AddAgeAtDeath(IDC_BIRTH, IDC_DEATH), 6, 1, 1, 4);
    grid->addWidget(label("卒葬"), 7, 0);
    grid->addWidget(AddEdit(IDC_BURIAL, &m_strBurial), 7, 1, 1, 4);
    // The true allows the burial text to be just a place: text that cannot be read as a date then
    // brings no red warning.
    grid->addWidget(AddDateMeaning(IDC_BURIAL, true), 8, 1, 1, 4);
    grid->setRowStretch(9, 1);
    OnInitDialog();
}

void CBasicInfoPage::ShowSharedRecord(bool shared) {
    m_pShared->setVisible(shared);
}

void CBasicInfoPage::OnInitDialog() {
    m_strPersonId = "--";
    UpdateData(false);
}
