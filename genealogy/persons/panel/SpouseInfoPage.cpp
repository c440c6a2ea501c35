/*
 * Edits a person's spouses: a list names them, and one set of fields below shows the spouse at
 * m_selected. m_spouses is the working copy that ShowRecord fills and CollectRecord hands back.
 * StoreSelected carries text from the controls through the code page members into m_spouses, and
 * ShowSelected carries it the other way. Where typed text is to be kept, StoreSelected has to run
 * while m_selected still names the spouse the fields show. m_spouses, m_origins and the rows of
 * the list match index for index.
 */
#include "SpouseInfoPage.h"

#include "CodePage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QStringList RoleSuggestions(bool husbands) {
    if (husbands)
        return {QStringLiteral("适"), QStringLiteral("再适")};
    return {QStringLiteral("原配"), QStringLiteral("继配"), QStringLiteral("侧室"),
            QStringLiteral("续娶")};
}

} // namespace

CSpouseInfoPage::CSpouseInfoPage(QWidget* parent)
    : CInfoPage(parent), m_pHeading(new QLabel(this)), m_pList(new QListWidget(this)),
      m_pRole(nullptr) {
    m_pList->setObjectName(QStringLiteral("SPOUSE_LIST"));
    m_pList->installEventFilter(this);
    auto* add = new QPushButton(QStringLiteral("添加"), this);
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    for (QPushButton* button : {add, remove})
        button->setFocusPolicy(Qt::NoFocus); // Enter and Delete in the list do the same
    connect(add, &QPushButton::clicked, this, &CSpouseInfoPage::AddSpouse);
    connect(remove, &QPushButton::clicked, this, &CSpouseInfoPage::RemoveSelectedSpouse);

    auto* grid = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(m_pHeading, 0, 0, 1, 4);
    grid->addWidget(m_pList, 1, 0, 2, 3);
    grid->addWidget(add, 1, 3);
    grid->addWidget(remove, 2, 3);
    m_pList->setMaximumHeight(72);
    grid->addWidget(label("名分"), 3, 0);
    m_pRole = AddSuggestingEdit(IDC_SPOUSE_ROLE, &m_strRole, RoleSuggestions(false));
    grid->addWidget(m_pRole, 3, 1, 1, 3);
    grid->addWidget(label("姓"), 4, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_SURNAME, &m_strSurname), 4, 1);
    grid->addWidget(label("名"), 4, 2);
    grid->addWidget(AddEdit(IDC_SPOUSE_GIVEN_NAME, &m_strGivenName), 4, 3);
    grid->addWidget(label("出身"), 5, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_ORIGIN, &m_strOrigin), 5, 1, 1, 3);
    // As on the first page: each date has the page's width, its reading
    // the line below.
    grid->addWidget(label("诞辰"), 6, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_BIRTH, &m_strSpouseBirth), 6, 1, 1, 3);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_BIRTH), 7, 1, 1, 3);
    grid->addWidget(label("逝辰"), 8, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_DEATH, &m_strSpouseDeath), 8, 1, 1, 3);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_DEATH), 9, 1, 1, 2);
    grid->addWidget(AddAgeAtDeath(IDC_SPOUSE_BIRTH, IDC_SPOUSE_DEATH), 9, 3);
    grid->addWidget(label("卒葬"), 10, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_BURIAL, &m_strSpouseBurial), 10, 1, 1, 3);
    grid->addWidget(AddDateMeaning(IDC_SPOUSE_BURIAL, true), 11, 1, 1, 3);
    grid->addWidget(label("备注"), 12, 0);
    grid->addWidget(AddEdit(IDC_SPOUSE_NOTE, &m_strNote), 12, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(13, 1);
    grid->setVerticalSpacing(2);
    m_fields = {m_pRole};
    for (int id : {IDC_SPOUSE_SURNAME, IDC_SPOUSE_GIVEN_NAME, IDC_SPOUSE_ORIGIN, IDC_SPOUSE_BIRTH,
                   IDC_SPOUSE_DEATH, IDC_SPOUSE_BURIAL, IDC_SPOUSE_NOTE})
        m_fields.push_back(GetDlgItem(id));
    // The list shows what the role and the name say as they are typed.
    for (int id : {IDC_SPOUSE_ROLE, IDC_SPOUSE_SURNAME, IDC_SPOUSE_GIVEN_NAME})
        connect(static_cast<QLineEdit*>(GetDlgItem(id)), &QLineEdit::textEdited, this, [this] {
            // textEdited comes from typing and not from setText, so ShowSelected filling the
            // fields does not get here. item() is null for row -1, which keeps m_spouses from
            // being indexed with it.
            StoreSelected();
            if (QListWidgetItem* item = m_pList->item(m_selected))
                item->setText(SpouseText(m_spouses[m_selected]));
        });
    // The fields still hold the spouse left behind when the signal comes, so they are stored under
    // the old index first: going from row 0 to row 1 stores into 0, then shows 1.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
        StoreSelected();
        m_selected = row;
        ShowSelected();
    });
    ShowHusbands(false);
    ShowSelected();
}

void CSpouseInfoPage::ShowHusbands(bool husbands) {
    m_husbands = husbands;
    m_pHeading->setText(husbands ? QStringLiteral("适（丈夫），先后为序")
                                 : QStringLiteral("配偶，先后为序"));
    static_cast<QLineEdit*>(GetDlgItem(IDC_SPOUSE_ORIGIN))
        ->setPlaceholderText(husbands ? QStringLiteral("某地某公之子")
                                      : QStringLiteral("某地某公之女"));
    // clear() empties the edit text too, and adding items to an empty combo box selects the first,
    // so the role is kept aside and put back.
    const QString role = m_pRole->currentText();
    m_pRole->clear();
    m_pRole->addItems(RoleSuggestions(husbands));
    m_pRole->setCurrentText(role);
}

void CSpouseInfoPage::ShowRecord(const PersonRecord& record, const RecordContext& /*context*/) {
    ShowHusbands(record.sex == PersonSex::Female);
    m_spouses = record.spouses;
    TakeSaved();
    // With -1, the row change that SelectSpouse sets off stores nothing; the old index would write
    // the fields of the record before into the new spouses.
    m_selected = -1;
    ShowList();
    SelectSpouse(m_spouses.empty() ? -1 : 0);
    // With no spouses the row stays -1 and no signal comes, so the fields are emptied and closed
    // here.
    ShowSelected();
}

void CSpouseInfoPage::CollectRecord(PersonRecord& record) {
    StoreSelected();
    record.spouses = m_spouses;
}

void CSpouseInfoPage::ShowList() {
    // Refilling changes the current row; blocking the signal keeps the field texts from being
    // stored under passing indices. A caller that puts another spouse at m_selected shows the
    // fields itself.
    const QSignalBlocker quiet(m_pList);
    m_pList->clear();
    for (const PersonSpouse& spouse : m_spouses)
        m_pList->addItem(SpouseText(spouse));
    m_pList->setCurrentRow(m_selected);
}

QString CSpouseInfoPage::SpouseText(const PersonSpouse& spouse) {
    const QString name =
        spouse.FullName().isEmpty() ? QStringLiteral("（未填姓名）") : spouse.FullName();
    return spouse.role.isEmpty() ? name : spouse.role + QLatin1Char(' ') + name;
}

// Each field of the selected spouse and the member bound to its control.
struct CSpouseInfoPage::FieldMember {
    QString PersonSpouse::*field;
    CodePageText CSpouseInfoPage::*member;
};
// Drives the copy in both directions, so a new field needs its row here besides its control and
// its place in m_fields.
const CSpouseInfoPage::FieldMember CSpouseInfoPage::kFieldMembers[] = {
    {&PersonSpouse::role, &CSpouseInfoPage::m_strRole},
    {&PersonSpouse::surname, &CSpouseInfoPage::m_strSurname},
    {&PersonSpouse::givenName, &CSpouseInfoPage::m_strGivenName},
    {&PersonSpouse::origin, &CSpouseInfoPage::m_strOrigin},
    {&PersonSpouse::birth, &CSpouseInfoPage::m_strSpouseBirth},
    {&PersonSpouse::death, &CSpouseInfoPage::m_strSpouseDeath},
    {&PersonSpouse::burial, &CSpouseInfoPage::m_strSpouseBurial},
    {&PersonSpouse::note, &CSpouseInfoPage::m_strNote},
};

void CSpouseInfoPage::StoreSelected() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_spouses.size()))
        return;
    UpdateData(true);
    for (const FieldMember& field : kFieldMembers)
        m_spouses[m_selected].*field.field = codepage::Decode(this->*field.member);
}

void CSpouseInfoPage::ShowSelected() {
    const bool selected = m_selected >= 0 && m_selected < static_cast<int>(m_spouses.size());
    const PersonSpouse spouse = selected ? m_spouses[m_selected] : PersonSpouse{};
    for (const FieldMember& field : kFieldMembers)
        this->*field.member = codepage::Encode(spouse.*field.field);
    UpdateData(false);
    for (QWidget* field : m_fields)
        field->setEnabled(selected);
}

void CSpouseInfoPage::SelectSpouse(int index) {
    m_pList->setCurrentRow(index);
}

void CSpouseInfoPage::AddSpouse() {
    StoreSelected();
    PersonSpouse spouse;
    if (!m_husbands)
        spouse.role = m_spouses.empty() ? QStringLiteral("原配") : QStringLiteral("继配");
    m_spouses.push_back(spouse);
    // A spouse added here has no index in the record. Origins {0, 1} become {0, 1, none}; removing
    // the first then leaves {1, none}, and moving the last up gives {none, 1}.
    m_origins.emplace_back();
    ShowList();
    // ShowList left the old row current, so this is a real row change, and its handler shows the
    // new spouse's fields.
    SelectSpouse(static_cast<int>(m_spouses.size()) - 1);
    m_pRole->setFocus();
    m_pRole->lineEdit()->selectAll();
}

void CSpouseInfoPage::RemoveSelectedSpouse() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_spouses.size()))
        return;
    // What the fields hold goes with the spouse, so nothing is stored first.
    m_spouses.erase(m_spouses.begin() + m_selected);
    m_origins.erase(m_origins.begin() + m_selected);
    // The next spouse moves into the gap: of three, removing index 0 keeps 0, removing 2 gives 1,
    // and removing the sole one gives -1.
    m_selected = std::min(m_selected, static_cast<int>(m_spouses.size()) - 1);
    ShowList();
    ShowSelected();
}

void CSpouseInfoPage::MoveSelectedSpouse(int by) {
    const int to = m_selected + by;
    // From -1 a step down gives 0, a valid index, so m_selected is tested as well as the target.
    if (m_selected < 0 || to < 0 || to >= static_cast<int>(m_spouses.size()))
        return;
    StoreSelected();
    std::swap(m_spouses[m_selected], m_spouses[to]);
    std::swap(m_origins[m_selected], m_origins[to]);
    m_selected = to;
    // The fields need no refill: they show the same spouse, now under another index.
    ShowList();
}

void CSpouseInfoPage::TakeSaved() {
    m_origins.resize(m_spouses.size());
    for (size_t i = 0; i < m_origins.size(); ++i)
        m_origins[i] = static_cast<int>(i);
}

bool CSpouseInfoPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl alone: with Shift held too, the key goes on to the list. At either end the move
        // does nothing, yet the key is taken, so the list does not act on it.
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveSelectedSpouse(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            AddSpouse();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            RemoveSelectedSpouse();
            return true;
        }
    }
    return CInfoPage::eventFilter(watched, event);
}
