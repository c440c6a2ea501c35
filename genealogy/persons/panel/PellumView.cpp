#include "PellumView.h"

#include "CodePage.h"
#include "GenealogyDatabase.h"
#include "GenealogyHistory.h"
#include "PersonColumn.h"
#include "PersonDatabaseMessages.h"
#include "PersonSelection.h"
#include "Prompt.h"
#include "TreeWalk.h"

#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStringList>

#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using B = CBasicInfoPage;
using S = CSpouseInfoPage;

// Where the panel shows each person field and keeps its memory of it.
constexpr CPellumView::FieldControl kFieldControls[] = {
    {&PersonFields::personName, CPellumView::FieldPage::Basic, B::IDC_PERSON_NAME},
    {&PersonFields::spouseName, CPellumView::FieldPage::Basic, B::IDC_SPOUSE_NAME},
    {&PersonFields::death, CPellumView::FieldPage::Basic, B::IDC_DEATH},
    {&PersonFields::birth, CPellumView::FieldPage::Basic, B::IDC_BIRTH},
    {&PersonFields::burial, CPellumView::FieldPage::Basic, B::IDC_BURIAL},
    {&PersonFields::spouseDeath, CPellumView::FieldPage::Spouse, S::IDC_SPOUSE_DEATH},
    {&PersonFields::spouseBirth, CPellumView::FieldPage::Spouse, S::IDC_SPOUSE_BIRTH},
    {&PersonFields::spouseBurial, CPellumView::FieldPage::Spouse, S::IDC_SPOUSE_BURIAL},
    {&PersonFields::description, CPellumView::FieldPage::Description,
     CDescriptionPage::IDC_DESCRIPTION},
};
static_assert(std::size(kFieldControls) == std::size(kPersonColumns),
              "every column of a person is shown by the panel");

} // namespace

CPellumView::CPellumView(Prompt* prompt, QWidget* parent)
    : QWidget(parent), m_editSummary(this), m_tabPages(this), m_pageBasic(this),
      m_pageDescription(this), m_pageSpouse(this), m_pPrompt(prompt) {
    m_editSummary.setObjectName(QStringLiteral("IDC_SUMMARY"));
    m_editSummary.setReadOnly(true);
    m_editSummary.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabPages.setObjectName(QStringLiteral("IDC_TAB_PAGES"));
    m_tabPages.setExpanding(false);
    connect(&m_tabPages, &QTabBar::currentChanged, this, [this] { OnTabSelChange(); });
    m_autoSaveTimer.setInterval(kAutoSavePeriodMs);
    connect(&m_autoSaveTimer, &QTimer::timeout, this, [this] { OnTimer(); });
    OnCreate();
}

void CPellumView::OnCreate() {
    m_pageBasic.show();
    m_pageDescription.hide();
    m_pageSpouse.hide();
}

void CPellumView::OnInitialUpdate(QWidget* frame, CGenealogyDatabase* database,
                                  PersonSelection* tree) {
    if (m_tabPages.count() == 0) {
        for (const char* text : {"基本信息", "配偶信息", "补充描述"})
            m_tabPages.addTab(QString::fromUtf8(text));
    }
    m_pFrame = frame;
    if (m_pFrame) {
        m_pDatabase = database;
        m_pSelection = tree;
    }
    m_autoSaveTimer.start();
}

void CPellumView::SetRecordDates(const RecordDateReading& reading) {
    m_pageBasic.SetRecordDates(reading);
    m_pageSpouse.SetRecordDates(reading);
}

void CPellumView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CPellumView::OnSize(int cx, int cy) {
    // The pages lie over the tab control's client area, below the tabs.
    const int tabsHeight = m_tabPages.sizeHint().height();
    m_tabPages.setGeometry(2, 2, cx - 4, tabsHeight);
    m_editSummary.setGeometry(2, 355, cx - 4, cy - 360);
    for (QWidget* page : {static_cast<QWidget*>(&m_pageBasic), static_cast<QWidget*>(&m_pageSpouse),
                          static_cast<QWidget*>(&m_pageDescription)})
        page->setGeometry(4, 2 + tabsHeight, cx - 8, 348 - tabsHeight);
}

void CPellumView::OnTabSelChange() {
    const int selected = m_tabPages.currentIndex();
    m_pageBasic.setVisible(selected == 0);
    m_pageSpouse.setVisible(selected == 1);
    m_pageDescription.setVisible(selected == 2);
}

void CPellumView::OnTimer() {
    // A message box of a save runs the event loop, and so this timer: in
    // the middle of a selection change it would write the fields of the
    // person left under the id of the one selected.
    if (m_bSaving || !m_pSelection)
        return;
    SavePerson(m_pSelection->SelectedPersonId());
    SavePendingEdits();
}

void CPellumView::OnPersonSelChanged(const PersonSelChange& change) {
    const QScopedValueRollback saving(m_bSaving, true);
    SavePendingEdits();
    SaveLeavingPerson(change.oldPersonId);
    if (change.newPersonId == 0) {
        ShowNobody();
        return;
    }
    ShowNodeIdentity();
    LoadPerson(change.newPersonId);
}

void CPellumView::ShowNobody() {
    ShowFields({}, {});
    ShowNodeIdentity();
    SetPagesOpen(false);
}

void CPellumView::SetPagesOpen(bool open) {
    for (QWidget* page : {static_cast<QWidget*>(&m_pageBasic), static_cast<QWidget*>(&m_pageSpouse),
                          static_cast<QWidget*>(&m_pageDescription)})
        page->setEnabled(open);
}

void CPellumView::SaveLeavingPerson(qint32 personId, bool mayInsert) {
    const CPersonStore::SaveOutcome outcome = SavePerson(personId, mayInsert);
    if (PendingPersonEdits::Refused(outcome))
        m_pendingEdits.Keep(personId, {MemberFields(), ControlFields(),
                                       outcome == CPersonStore::SaveOutcome::InsertRefused});
}

void CPellumView::SavePendingEdits() {
    if (!m_pDatabase)
        return;
    for (CPersonStore::SaveOutcome outcome : m_pendingEdits.SaveAll(m_pDatabase->m_connection))
        TellUpdateOutcome(outcome);
}

bool CPellumView::SaveBeforeClosing(qint32 selectedPersonId) {
    // The question tells what is refused now, however often it was before.
    const QByteArrayList refused = SaveUntold(selectedPersonId);
    return refused.isEmpty() || AskCloseGivingUpPersons(*m_pPrompt, DecodedNames(refused));
}

QByteArrayList CPellumView::SaveUntold(qint32 selectedPersonId) {
    const QScopedValueRollback saving(m_bSaving, true);
    QByteArrayList refused;
    if (PendingPersonEdits::Refused(WritePerson(selectedPersonId, true)))
        refused << ControlFields().personName;
    if (m_pDatabase)
        std::ignore = m_pendingEdits.SaveAll(m_pDatabase->m_connection);
    refused << m_pendingEdits.Names();
    return refused;
}

void CPellumView::LeaveGenealogy() {
    if (m_pDatabase)
        std::ignore = m_pendingEdits.SaveAll(m_pDatabase->m_connection);
    if (m_pendingEdits.IsEmpty())
        return;
    // Their ids would name other persons in the next genealogy's database.
    const QStringList names = DecodedNames(m_pendingEdits.Names());
    m_pendingEdits.Clear();
    TellPersonEditsGivenUp(*m_pPrompt, names);
}

void CPellumView::ShowNodeIdentity() {
    if (!m_pSelection)
        return;
    const TreeNode* node = m_pSelection->SelectedNode();
    const NodeIdentity identity = SplitNodeLabel(node ? node->Label() : QByteArray());
    m_pageBasic.m_strGeneration = identity.generation;
    m_pageBasic.m_strPersonName = identity.name;
    m_pageBasic.m_strPersonId = QByteArray::number(node ? node->personId : 0);
    m_pageBasic.UpdateData(false);
    m_pageBasic.ShowSharedRecord(node && IsSharedElsewhere(node));
}

bool CPellumView::IsSharedElsewhere(const TreeNode* node) const {
    const TreeNode* root = m_pSelection->TreeRoot();
    if (node->personId == 0 || !root)
        return false;
    for (const TreeNode* other = NextInPreOrder(root, root); other;
         other = NextInPreOrder(other, root)) {
        if (other != node && other->personId == node->personId)
            return true;
    }
    return false;
}

void CPellumView::LoadPerson(qint32 personId) {
    if (personId == 0 || !m_pDatabase)
        return;
    SetPagesOpen(true);
    if (std::optional<PendingPersonEdits::Edit> kept = m_pendingEdits.Take(personId)) {
        kept->shown.personName = m_pageBasic.m_strPersonName; // as his label names him now
        ShowFields(kept->baseline, kept->shown);
        return;
    }
    PersonFields fields = MemberFields();
    const CPersonStore::LoadOutcome outcome =
        CPersonStore::Load(m_pDatabase->m_connection, personId, fields);
    if (outcome == CPersonStore::LoadOutcome::Failed)
        TellDisconnected(*m_pPrompt);
    ShowFields(fields, fields);
}

void CPellumView::ShowFields(const PersonFields& memory, const PersonFields& shown) {
    SetMemberFields(shown);
    m_pageSpouse.m_strSpouseName = shown.spouseName;
    m_editSummary.setPlainText(shown.description.isEmpty() ? QString::fromUtf8(kNoDescriptionNotice)
                                                           : codepage::Decode(shown.description));
    m_pageSpouse.UpdateData(false);
    m_pageBasic.UpdateData(false);
    m_pageDescription.UpdateData(false);
    SetMemberFields(memory);
}

CPersonStore::SaveOutcome CPellumView::SavePerson(qint32 personId, bool mayInsert) {
    const QScopedValueRollback saving(m_bSaving, true);
    const CPersonStore::SaveOutcome outcome = WritePerson(personId, mayInsert);
    TellUpdateOutcome(outcome);
    return outcome;
}

CPersonStore::SaveOutcome CPellumView::WritePerson(qint32 personId, bool mayInsert) {
    using Outcome = CPersonStore::SaveOutcome;
    if (!m_pDatabase)
        return Outcome::NothingSaved;
    PersonFields kept = MemberFields();
    const PersonFields before = kept;
    const PersonFields shown = ControlFields();
    std::ignore = m_pDatabase->m_connection.ReopenIfWritable(); // a refused save is retried so
    const Outcome outcome =
        CPersonStore::Save(m_pDatabase->m_connection, personId, kept, shown, mayInsert);
    if (m_pHistory && (outcome == Outcome::Inserted || outcome == Outcome::Updated))
        m_pHistory->NoteDetailsSaved(personId, before, shown, outcome == Outcome::Inserted);
    // A row is there now: the controls become the memory, as far as written.
    if (outcome == Outcome::Inserted || outcome == Outcome::Unchanged ||
        outcome == Outcome::Updated || outcome == Outcome::UpdateRefused)
        AdoptControls(kept);
    return outcome;
}

void CPellumView::UpdatePerson(qint32 personId) {
    if (personId == 0 || !m_pDatabase)
        return;
    PersonFields kept = MemberFields();
    TellUpdateOutcome(
        CPersonStore::Update(m_pDatabase->m_connection, personId, kept, ControlFields()));
    AdoptControls(kept);
}

void CPellumView::TellUpdateOutcome(CPersonStore::SaveOutcome outcome) {
    using Outcome = CPersonStore::SaveOutcome;
    if (outcome == Outcome::Updated || outcome == Outcome::Inserted) {
        // The run goes on while a refused edit of another person waits.
        if (m_pendingEdits.IsEmpty())
            m_bUpdateFailureTold = false;
    } else if (PendingPersonEdits::Refused(outcome) && !m_bUpdateFailureTold) {
        m_bUpdateFailureTold = true; // first: the message box runs the event loop
        m_pPrompt->Tell(
            QString::fromUtf8(kUpdateFailedText)
                .arg(m_pDatabase ? PersonSaveFailureCause(m_pDatabase->m_connection) : QString()));
    }
}

QStringList CPellumView::DecodedNames(const QByteArrayList& names) {
    QStringList decoded;
    for (const CodePageText& name : names)
        decoded << codepage::Decode(name);
    return decoded;
}

PersonFields CPellumView::MemberFields() const {
    PersonFields fields;
    for (const FieldControl& control : kFieldControls)
        fields.*control.field = *Page(control.page).BoundMember(control.controlId);
    return fields;
}

void CPellumView::SetMemberFields(const PersonFields& fields) {
    for (const FieldControl& control : kFieldControls)
        *Page(control.page).BoundMember(control.controlId) = fields.*control.field;
}

PersonFields CPellumView::ControlFields() const {
    PersonFields fields;
    for (const FieldControl& control : kFieldControls)
        fields.*control.field = Page(control.page).GetDlgItemText(control.controlId);
    return fields;
}

const CInfoPage& CPellumView::Page(FieldPage page) const {
    switch (page) {
    case FieldPage::Basic: return m_pageBasic;
    case FieldPage::Spouse: return m_pageSpouse;
    case FieldPage::Description: return m_pageDescription;
    }
    return m_pageBasic;
}

CInfoPage& CPellumView::Page(FieldPage page) {
    return const_cast<CInfoPage&>(std::as_const(*this).Page(page));
}

void CPellumView::AdoptControls(const PersonFields& kept) {
    m_pageBasic.UpdateData(true);
    m_pageSpouse.UpdateData(true);
    m_pageDescription.UpdateData(true);
    SetMemberFields(kept);
}
