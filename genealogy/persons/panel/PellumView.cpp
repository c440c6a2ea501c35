/*
 * Runs the person panel: it shows the selected person on seven tabbed pages and writes edits back
 * on a timer, on a change of selection and before closing. A person has two parts, the database
 * row and the record, and for each the panel keeps the last known state as a memory to compare the
 * controls with: the pages' bound members for the row, m_record for the record. Refused edits wait
 * in m_pendingEdits and m_pendingRecords under the person's id and are retried. On a selection
 * change the old person must be saved before the controls are refilled.
 */
#include "PellumView.h"

#include "ChildrenByMother.h"
#include "CodePage.h"
#include "FirstSpouse.h"
#include "Genealogy.h"
#include "GenealogyDatabase.h"
#include "GenealogyHistory.h"
#include "PersonColumn.h"
#include "PersonDatabaseMessages.h"
#include "PersonLiving.h"
#include "PersonSelection.h"
#include "Prompt.h"
#include "TreeNodeKeys.h"

#include <QDate>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace {

using B = CBasicInfoPage;

// Where the panel shows each person field and keeps its memory of it.  The
// four spouse fields are the record's first spouse, shown and saved with
// the record (FirstSpouse.h): the row's side never writes them.
constexpr CPellumView::FieldControl kFieldControls[] = {
    {&PersonFields::personName, CPellumView::FieldPage::Basic, B::IDC_PERSON_NAME},
    {&PersonFields::death, CPellumView::FieldPage::Basic, B::IDC_DEATH},
    {&PersonFields::birth, CPellumView::FieldPage::Basic, B::IDC_BIRTH},
    {&PersonFields::burial, CPellumView::FieldPage::Basic, B::IDC_BURIAL},
    {&PersonFields::description, CPellumView::FieldPage::Description,
     CDescriptionPage::IDC_DESCRIPTION},
};
// The five controls above and these four columns must add up to the columns of a person, so a
// column added to the table without a place here stops the build.
constexpr size_t kFirstSpouseColumns = 4;
static_assert(std::size(kFieldControls) + kFirstSpouseColumns == std::size(kPersonColumns),
              "every column of a person is shown by the panel");

} // namespace

CPellumView::CPellumView(Prompt* prompt, QWidget* parent)
    : QWidget(parent), m_editSummary(this), m_tabPages(this), m_pageBasic(this),
      m_pageDescription(this), m_pageSpouse(this), m_pageNames(this), m_pageChildren(this),
      m_pageEvents(this), m_pageCitations(this), m_pPrompt(prompt) {
    m_editSummary.setObjectName(QStringLiteral("IDC_SUMMARY"));
    m_editSummary.setReadOnly(true);
    m_editSummary.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabPages.setObjectName(QStringLiteral("IDC_TAB_PAGES"));
    m_tabPages.setExpanding(false);
    connect(&m_tabPages, &QTabBar::currentChanged, this, [this] { OnTabSelChange(); });
    m_autoSaveTimer.setInterval(kAutoSavePeriodMs);
    connect(&m_autoSaveTimer, &QTimer::timeout, this, [this] { OnTimer(); });
    // The spouse page follows the sex as it is chosen, before anything is saved.
    connect(&m_pageNames, &CNamesPage::SexChanged, this,
            [this](PersonSex sex) { m_pageSpouse.ShowHusbands(sex == PersonSex::Female); });
    connect(&m_pageChildren, &CChildrenPage::MotherChosen, this, &CPellumView::SetMotherOf);
    connect(&m_pageCitations, &CCitationsPage::SourceAdded, this, &CPellumView::AddSource);
    // Typing a date renews the derived living status at once, since ShowDerivedLiving reads the
    // controls and not the members.
    for (int id : {B::IDC_BIRTH, B::IDC_DEATH})
        connect(static_cast<QLineEdit*>(m_pageBasic.GetDlgItem(id)), &QLineEdit::textChanged, this,
                [this] { ShowDerivedLiving(); });
    OnCreate();
}

void CPellumView::OnCreate() {
    for (QWidget* page : Pages())
        page->setVisible(page == &m_pageBasic);
}

// The order is that of the tab texts in OnInitialUpdate; a tab index is used directly as an index
// into this list, so both must change together.
std::vector<QWidget*> CPellumView::Pages() {
    return {&m_pageBasic,  &m_pageNames,     &m_pageSpouse,     &m_pageChildren,
            &m_pageEvents, &m_pageCitations, &m_pageDescription};
}

void CPellumView::ShowPage(QWidget* page) {
    const std::vector<QWidget*> pages = Pages();
    m_tabPages.setCurrentIndex(
        static_cast<int>(std::find(pages.begin(), pages.end(), page) - pages.begin()));
}

// May be called again: the tabs are added just once, and a null frame leaves the database and
// selection as they were. Saving by timer starts here, not in the constructor.
void CPellumView::OnInitialUpdate(QWidget* frame, CGenealogyDatabase* database,
                                  PersonSelection* tree) {
    if (m_tabPages.count() == 0) {
        for (const char* text : {"基本信息", "名号", "配偶", "子女", "事迹", "出处", "补充描述"})
            m_tabPages.addTab(QString::fromUtf8(text));
    }
    m_pFrame = frame;
    if (m_pFrame) {
        m_pDatabase = database;
        m_pSelection = tree;
    }
    m_autoSaveTimer.start();
}

// The dates go to the pages first, then the living status is derived anew, as another reading can
// change it.
void CPellumView::SetRecordDates(const RecordDates* dates, const RecordDateReading& reading) {
    m_pDates = dates;
    m_pageBasic.SetRecordDates(reading);
    m_pageSpouse.SetRecordDates(reading);
    m_pageEvents.SetRecordDates(dates);
    ShowDerivedLiving();
}

void CPellumView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CPellumView::OnSize(int cx, int cy) {
    // The pages lie over the tab control's client area, below the tabs; a
    // tall panel gives them the height its record pages use, the preview
    // keeping what is left.
    const int tabsHeight = m_tabPages.sizeHint().height();
    // The pages end 125 pixels above the bottom but not higher than 350. At a height of 600 they
    // end at 475 and the summary gets 600 - 475 - 10 = 115; at 400 the minimum applies and leaves
    // it 40.
    const int pagesBottom = std::max(350, cy - 125);
    m_tabPages.setGeometry(2, 2, cx - 4, tabsHeight);
    m_editSummary.setGeometry(2, pagesBottom + 5, cx - 4, cy - pagesBottom - 10);
    for (QWidget* page : Pages())
        page->setGeometry(4, 2 + tabsHeight, cx - 8, pagesBottom - 2 - tabsHeight);
}

void CPellumView::OnTabSelChange() {
    const std::vector<QWidget*> pages = Pages();
    const int selected = m_tabPages.currentIndex();
    // The children are grouped under the wives as the spouse page has them now.
    if (selected >= 0 && pages[selected] == &m_pageChildren && m_recordPersonId != 0)
        m_pageChildren.ShowRecord(ShownRecord(), Context());
    // With no tab selected the index is -1, which matches no page and hides them all.
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->setVisible(static_cast<int>(i) == selected);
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

// Saves the old person while the controls still hold him, then shows the new one. m_bSaving is
// held throughout, so a timer tick during a message box cannot pair one person's fields with
// another's id.
void CPellumView::OnPersonSelChanged(const PersonSelChange& change) {
    const QScopedValueRollback saving(m_bSaving, true);
    SavePendingEdits();
    SaveLeavingPerson(change.oldPersonId);
    if (change.newPersonId == 0) {
        ShowNobody();
        return;
    }
    // Must come before LoadPerson, which takes the name from the member set here.
    ShowNodeIdentity();
    LoadPerson(change.newPersonId);
}

// Clears the record id before the pages are emptied, so that SaveRecord and ShowDerivedLiving
// treat the panel as holding no record, and then disables the pages.
void CPellumView::ShowNobody() {
    m_record = {};
    m_recordPersonId = 0;
    for (RecordPage* page : RecordPages())
        page->ShowRecord({}, {});
    ShowFields({}, {});
    ShowNodeIdentity();
    SetPagesOpen(false);
}

void CPellumView::SetPagesOpen(bool open) {
    for (QWidget* page : Pages())
        page->setEnabled(open);
}

// Saves the person being left and keeps what was refused, since the controls are about to be
// refilled. Record and row are kept separately because either can be refused alone.
void CPellumView::SaveLeavingPerson(qint32 personId, bool mayInsert) {
    const CPersonStore::SaveOutcome outcome = SavePerson(personId, mayInsert);
    if (m_bRecordRefused)
        m_pendingRecords[personId] = {ShownRecord(), ControlFields().personName};
    // The baseline is kept along with the typed texts, so a later retry can still tell which
    // fields were changed. The last value remembers that the row was missing and its insertion
    // refused.
    if (PendingPersonEdits::Refused(outcome))
        m_pendingEdits.Keep(personId, {MemberFields(), ControlFields(),
                                       outcome == CPersonStore::SaveOutcome::InsertRefused});
}

// Retries the waiting edits of persons no longer shown, records first, and reports each outcome;
// TellUpdateOutcome keeps repeated refusals to one message.
void CPellumView::SavePendingEdits() {
    if (!m_pDatabase)
        return;
    SavePendingRecords(true);
    for (CPersonStore::SaveOutcome outcome : m_pendingEdits.SaveAll(m_pDatabase->m_connection))
        TellUpdateOutcome(outcome);
}

// True means closing may go on: either nothing was refused, or the user agreed to give up the
// persons named in the question.
bool CPellumView::SaveBeforeClosing(qint32 selectedPersonId) {
    // The question tells what is refused now, however often it was before.
    const QByteArrayList refused = SaveUntold(selectedPersonId);
    return refused.isEmpty() || AskCloseGivingUpPersons(*m_pPrompt, DecodedNames(refused));
}

// Tries to save everything without a message and returns the names still refused, each once, with
// the selected person first if he is among them.
QByteArrayList CPellumView::SaveUntold(qint32 selectedPersonId) {
    const QScopedValueRollback saving(m_bSaving, true);
    QByteArrayList refused;
    // WritePerson has to be the left operand: it sets m_bRecordRefused, which is read after it. If
    // the row itself is refused, the name is added without looking at the record.
    if (PendingPersonEdits::Refused(WritePerson(selectedPersonId, true)) || m_bRecordRefused)
        refused << ControlFields().personName;
    if (m_pDatabase)
        std::ignore = m_pendingEdits.SaveAll(m_pDatabase->m_connection);
    SavePendingRecords(false);
    for (const CodePageText& name : m_pendingEdits.Names() + PendingRecordNames()) {
        if (!refused.contains(name))
            refused << name;
    }
    return refused;
}

// Writes each kept record and drops the ones that succeed; the others stay for the next attempt.
// Without a genealogy the loop does not start and the records are kept.
void CPellumView::SavePendingRecords(bool tell) {
    for (auto kept = m_pendingRecords.begin(); m_pGenealogy && kept != m_pendingRecords.end();) {
        const bool saved = m_pGenealogy->SavePersonRecordUntold(kept->first, kept->second.record);
        if (saved)
            emit RecordSaved(kept->first);
        // erase returns the following entry, so the iterator stays valid whether the record goes
        // or stays.
        kept = saved ? m_pendingRecords.erase(kept) : std::next(kept);
        // Told after the erase: TellUpdateOutcome looks at whether any edits still wait, and the
        // saved one must not count.
        if (tell)
            TellUpdateOutcome(saved ? CPersonStore::SaveOutcome::Updated
                                    : CPersonStore::SaveOutcome::UpdateRefused);
    }
}

QByteArrayList CPellumView::PendingRecordNames() const {
    QByteArrayList names;
    for (const auto& [personId, kept] : m_pendingRecords)
        names << kept.name;
    return names;
}

// Makes a last attempt to save what waits, then discards the rest and tells the user whose edits
// were lost. It handles waiting edits, not what the controls hold now.
void CPellumView::LeaveGenealogy() {
    if (m_pDatabase)
        std::ignore = m_pendingEdits.SaveAll(m_pDatabase->m_connection);
    SavePendingRecords(false);
    if (m_pendingEdits.IsEmpty() && m_pendingRecords.empty())
        return;
    // Their ids would name other persons in the next genealogy's database.
    QStringList names = DecodedNames(m_pendingEdits.Names() + PendingRecordNames());
    // A person with both a refused row and a refused record appears in both lists, but is named
    // once.
    names.removeDuplicates();
    m_pendingEdits.Clear();
    m_pendingRecords.clear();
    TellPersonEditsGivenUp(*m_pPrompt, names);
}

// Renews what the pages take from the genealogy's own record. If that does not read, the sources
// shown so far stay.
void CPellumView::ShowGenealogyRecord() {
    m_pageNames.ShowGenerationCharacter();
    if (const std::optional<GenealogyRecord> genealogy =
            m_pGenealogy ? m_pGenealogy->GenealogyRecordOf() : std::nullopt)
        m_pageCitations.ShowSources(genealogy->sources);
}

// Splits the node's label into generation and name and puts them into both members and controls.
// Without a node the texts come from an empty label and the id reads 0.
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

// The id 0 stands for no person, so nodes carrying it are not counted as places of one person.
bool CPellumView::IsSharedElsewhere(const TreeNode* node) const {
    const TreeNode* root = m_pSelection->TreeRoot();
    return node->personId != 0 && root && NodesOfPerson(root, node->personId).size() > 1;
}

// Shows the record before the row, because MemberFields and ControlFields take the first spouse
// from m_record, which ShowRecord replaces.
void CPellumView::LoadPerson(qint32 personId) {
    if (personId == 0 || !m_pDatabase)
        return;
    SetPagesOpen(true);
    ShowRecord(personId);
    // Take hands the waiting edit over to the controls. Its baseline becomes the memory again, so
    // the next save still sees the difference and tries once more; the row is not loaded in this
    // case.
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

// Shows one set of fields while remembering another. UpdateData copies members into controls, so
// the members first get the shown texts and afterwards the memory. For a loaded person both are
// the same; for a refused edit their difference is what remains to be saved.
void CPellumView::ShowFields(const PersonFields& memory, const PersonFields& shown) {
    SetMemberFields(shown);
    m_editSummary.setPlainText(shown.description.isEmpty() ? QString::fromUtf8(kNoDescriptionNotice)
                                                           : codepage::Decode(shown.description));
    m_pageSpouse.UpdateData(false);
    m_pageBasic.UpdateData(false);
    m_pageDescription.UpdateData(false);
    SetMemberFields(memory);
    ShowDerivedLiving();
}

// Saves and reports, where WritePerson stays silent. The return value concerns the row alone; a
// refused record is found in m_bRecordRefused.
CPersonStore::SaveOutcome CPellumView::SavePerson(qint32 personId, bool mayInsert) {
    const QScopedValueRollback saving(m_bSaving, true);
    const CPersonStore::SaveOutcome outcome = WritePerson(personId, mayInsert);
    TellUpdateOutcome(outcome);
    if (m_bRecordRefused)
        TellUpdateOutcome(CPersonStore::SaveOutcome::UpdateRefused);
    return outcome;
}

// Writes the row and then the record of one person, with the members as the old state and the
// controls as the new. The row's memory advances as far as the save got, so a refused field still
// differs and is tried again. The order matters because the record's first spouse lives in columns
// of the row, which an insertion has to create first.
CPersonStore::SaveOutcome CPellumView::WritePerson(qint32 personId, bool mayInsert) {
    using Outcome = CPersonStore::SaveOutcome;
    // Reset before the early return, so that callers do not read the refusal of an earlier save.
    m_bRecordRefused = false;
    if (!m_pDatabase)
        return Outcome::NothingSaved;
    PersonFields kept = MemberFields();
    const PersonFields before = kept;
    const PersonFields shown = ControlFields();
    std::ignore = m_pDatabase->m_connection.ReopenIfWritable(); // a refused save is retried so
    // What was typed into both the row's fields and the record is one step.
    PersonFields shownDetails = shown;
    shownDetails.personName = before.personName; // the label has a history of its own
    // Two undo entries are joined only if both parts really changed and the shown record belongs
    // to this person. A changed name alone does not count as a change of the row here.
    const bool oneStep = m_pHistory && shownDetails != before && personId != 0 &&
                         personId == m_recordPersonId && ShownRecord() != m_record;
    if (oneStep)
        m_pHistory->Stack().beginMacro(QStringLiteral("修改人员信息"));
    const Outcome outcome =
        CPersonStore::Save(m_pDatabase->m_connection, personId, kept, shown, mayInsert);
    // before was copied ahead of the save because Save may alter kept; the history needs the state
    // from before the write.
    if (m_pHistory && (outcome == Outcome::Inserted || outcome == Outcome::Updated))
        m_pHistory->NoteDetailsSaved(personId, before, shown, outcome == Outcome::Inserted);
    // A row is there now: the controls become the memory, as far as written.
    if (outcome == Outcome::Inserted || outcome == Outcome::Unchanged ||
        outcome == Outcome::Updated || outcome == Outcome::UpdateRefused)
        AdoptControls(kept);
    // After the row: a record's first spouse then updates the row made.
    m_bRecordRefused = !SaveRecord(personId, false);
    if (oneStep)
        m_pHistory->Stack().endMacro();
    return outcome;
}

// Uses Update in place of Save, so the row is written without the choice between inserting and
// updating, and reports row and record separately.
void CPellumView::UpdatePerson(qint32 personId) {
    if (personId == 0 || !m_pDatabase)
        return;
    PersonFields kept = MemberFields();
    TellUpdateOutcome(
        CPersonStore::Update(m_pDatabase->m_connection, personId, kept, ControlFields()));
    AdoptControls(kept);
    SaveRecord(personId, true);
}

// Tells a failure once per run of refusals; without this the timer would bring up the same message
// at every period. A success ends the run only when no refused edit is waiting.
void CPellumView::TellUpdateOutcome(CPersonStore::SaveOutcome outcome) {
    using Outcome = CPersonStore::SaveOutcome;
    if (outcome == Outcome::Updated || outcome == Outcome::Inserted) {
        // The run goes on while a refused edit of another person waits.
        if (m_pendingEdits.IsEmpty() && m_pendingRecords.empty())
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

// The row as last known: the members bound to the controls, and the first spouse from m_record.
PersonFields CPellumView::MemberFields() const {
    PersonFields fields;
    PutFirstSpouse(m_record, fields);
    for (const FieldControl& control : kFieldControls)
        fields.*control.field = *Page(control.page).BoundMember(control.controlId);
    return fields;
}

void CPellumView::SetMemberFields(const PersonFields& fields) {
    for (const FieldControl& control : kFieldControls)
        *Page(control.page).BoundMember(control.controlId) = fields.*control.field;
}

// The row as typed. The spouse columns equal those of MemberFields, so comparing the two never
// reports a change of spouse as a change of the row.
PersonFields CPellumView::ControlFields() const {
    PersonFields fields;
    PutFirstSpouse(m_record, fields); // as stored: the record saves her
    for (const FieldControl& control : kFieldControls)
        fields.*control.field = Page(control.page).GetDlgItemText(control.controlId);
    return fields;
}

const CInfoPage& CPellumView::Page(FieldPage page) const {
    switch (page) {
    case FieldPage::Basic: return m_pageBasic;
    case FieldPage::Description: return m_pageDescription;
    }
    return m_pageBasic;
}

// The cast back is sound because the object is not const here; it lets both overloads share one
// switch.
CInfoPage& CPellumView::Page(FieldPage page) {
    return const_cast<CInfoPage&>(std::as_const(*this).Page(page));
}

// Pulls the texts of both pages into their members, then sets the fields of the table to kept. A
// field that could not be written thus keeps its old memory and still counts as changed.
void CPellumView::AdoptControls(const PersonFields& kept) {
    m_pageBasic.UpdateData(true);
    m_pageDescription.UpdateData(true);
    SetMemberFields(kept);
}

// Built anew for each use, so the pages get the node selected now; node and root are null without
// a selection.
RecordContext CPellumView::Context() const {
    const TreeNode* node = m_pSelection ? m_pSelection->SelectedNode() : nullptr;
    return {m_pGenealogy, node, m_pSelection ? m_pSelection->TreeRoot() : nullptr, m_pDates};
}

std::vector<RecordPage*> CPellumView::RecordPages() {
    return {&m_pageNames, &m_pageSpouse, &m_pageChildren, &m_pageEvents, &m_pageCitations};
}

// Sets m_record to what is stored, but lets the pages show a waiting edit of this person if there
// is one. The two then differ, which makes the next SaveRecord try it again.
void CPellumView::ShowRecord(qint32 personId) {
    // A record that does not read (the row's load tells the user why) is
    // closed to typing: nothing typed there could be saved over it.
    std::optional<PersonRecord> stored =
        m_pGenealogy ? m_pGenealogy->PersonRecordOf(personId) : std::nullopt;
    for (RecordPage* page : RecordPages())
        dynamic_cast<QWidget&>(*page).setEnabled(stored.has_value());
    m_record = stored.value_or(PersonRecord{});
    m_recordPersonId = stored ? personId : 0; // nothing to save over what was not read
    PersonRecord shown = m_record;
    // The waiting edit is taken up only if the stored record was read; otherwise it stays in the
    // map, as the closed pages could not save it.
    if (const auto kept = m_pendingRecords.find(personId);
        stored && kept != m_pendingRecords.end()) {
        shown = kept->second.record;
        m_pendingRecords.erase(kept); // the pages hold it now
    }
    const RecordContext context = Context();
    for (RecordPage* page : RecordPages())
        page->ShowRecord(shown, context);
}

// Starts from m_record so that whatever no page collects keeps its stored value. The result is
// unsaved and can be compared with m_record to find changes.
PersonRecord CPellumView::ShownRecord() {
    PersonRecord record = m_record;
    for (RecordPage* page : RecordPages())
        page->CollectRecord(record);
    return record;
}

// Returns false only when a write was refused. No genealogy, another person's id or an unchanged
// record counts as success, since nothing is left to save.
bool CPellumView::SaveRecord(qint32 personId, bool tell) {
    if (!m_pGenealogy || personId == 0 || personId != m_recordPersonId)
        return true;
    const PersonRecord shown = ShownRecord();
    if (shown == m_record)
        return true;
    // Wives reordered or removed: the children's mothers follow, in the same step.
    const std::vector<std::optional<int>>& origins = m_pageSpouse.SpouseOrigins();
    bool renumbered = false;
    // Entry i holds the earlier position of the wife now at i. Two wives swapped give 1, 0 and
    // differ at once; an entry without an earlier position differs too.
    for (size_t i = 0; i < origins.size(); ++i)
        renumbered = renumbered || origins[i] != static_cast<int>(i);
    // Removing the last wife leaves 0 out of 0, 1: every entry matches its position, so only the
    // shorter length reveals it.
    renumbered = renumbered || origins.size() < m_record.spouses.size();
    const bool oneStep = renumbered && m_pHistory;
    if (oneStep)
        m_pHistory->Stack().beginMacro(QStringLiteral("修改人员记录"));
    const bool saved = m_pGenealogy->SavePersonRecordUntold(personId, shown);
    if (saved && renumbered)
        RenumberMothers(personId, origins);
    if (oneStep)
        m_pHistory->Stack().endMacro();
    if (tell)
        TellUpdateOutcome(saved ? CPersonStore::SaveOutcome::Updated
                                : CPersonStore::SaveOutcome::UpdateRefused);
    if (!saved)
        return false;
    // From here on the saved record is the memory. The spouse page is told after RenumberMothers
    // has run, because origins is a reference obtained from that page.
    m_record = shown;
    m_pageSpouse.TakeSaved();
    emit RecordSaved(personId);
    return true;
}

// A child's record names the mother by her position among the wives, so a new order has to be
// carried into each child's record. Children are gathered from every node of the person, as he may
// stand at several places. A child that cannot be saved is reported and the others go on.
void CPellumView::RenumberMothers(qint32 personId, const std::vector<std::optional<int>>& origins) {
    const TreeNode* root = m_pSelection ? m_pSelection->TreeRoot() : nullptr;
    std::set<qint32> renumbered; // a child standing twice under him counts once
    for (const TreeNode* node : NodesOfPerson(root, personId)) {
        for (const TreeNode* child : node->children) {
            if (!renumbered.insert(child->personId).second)
                continue;
            std::optional<PersonRecord> record = m_pGenealogy->PersonRecordOf(child->personId);
            // A child without a mother has no position to translate and is not written.
            if (!record || !record->mother)
                continue;
            record->mother = RenumberedMother(record->mother, origins);
            if (m_pGenealogy->SavePersonRecordUntold(child->personId, *record))
                emit RecordSaved(child->personId);
            else
                TellUpdateOutcome(CPersonStore::SaveOutcome::UpdateRefused);
        }
    }
}

// Derives the status from the dates as typed, not as saved. Without date settings or a record it
// passes no value, which brings back the plain label.
void CPellumView::ShowDerivedLiving() {
    if (!m_pDates || m_recordPersonId == 0) {
        m_pageNames.ShowDerivedLiving(std::nullopt);
        return;
    }
    PersonRecord derived = m_record;
    derived.living.reset(); // what the dates say, whatever the user set
    m_pageNames.ShowDerivedLiving(
        IsLiving(derived, ControlFields(), *m_pDates, QDate::currentDate()));
}

// Saves the shown person's record first, so that the position stored in the child refers to the
// stored wives; if that is refused, the child is left alone.
void CPellumView::SetMotherOf(qint32 childId, std::optional<int> mother) {
    // The mother is one of the wives the spouse page shows: they are saved first.
    if (!m_pGenealogy || !SaveRecord(m_recordPersonId, true))
        return;
    std::optional<PersonRecord> child = m_pGenealogy->PersonRecordOf(childId);
    if (!child) {
        TellDisconnected(*m_pPrompt);
        return;
    }
    child->mother = mother;
    if (m_pGenealogy->SavePersonRecord(childId, *child))
        emit RecordSaved(childId);
    // Filled from m_record, which is up to date after the save above. Refilling loses the
    // selection, so the child is selected again.
    m_pageChildren.ShowRecord(m_record, Context());
    m_pageChildren.SelectChild(childId);
}

// Reads the genealogy's record afresh, appends the source and writes the whole record back. The
// page gets the new list only if the save succeeds.
void CPellumView::AddSource(const QString& title, const QString& note) {
    if (!m_pGenealogy)
        return;
    std::optional<GenealogyRecord> genealogy = m_pGenealogy->GenealogyRecordOf();
    if (!genealogy) {
        TellDisconnected(*m_pPrompt);
        return;
    }
    // The new id is one above the largest in use: ids 1 and 4 give 5, and an empty list gives 1.
    // Counting the entries could hit an id still in use, here 3 for two entries but 4 for three.
    qint32 largest = 0;
    for (const GenealogySource& source : genealogy->sources)
        largest = std::max(largest, source.id);
    genealogy->sources.push_back({largest + 1, title, note});
    if (m_pGenealogy->SaveGenealogyRecord(*genealogy))
        m_pageCitations.ShowSources(genealogy->sources);
}
