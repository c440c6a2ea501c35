#pragma once

#include "BasicInfoPage.h"
#include "ChildrenPage.h"
#include "CitationsPage.h"
#include "DescriptionPage.h"
#include "EventsPage.h"
#include "NamesPage.h"
#include "PendingPersonEdits.h"
#include "PersonStore.h"
#include "SpouseInfoPage.h"

#include <QByteArrayList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <map>
#include <vector>

class Genealogy;
class PersonSelection;
class CGenealogyDatabase;
class GenealogyHistory;
class Prompt;
class RecordDates;
struct TreeNode;

// What the tree view tells the panel when its selection moves: the person
// ids of the node left and of the node selected (0 for none).
struct PersonSelChange {
    qint32 oldPersonId = 0;
    qint32 newPersonId = 0;
};

// The information panel beside the tree: the selected person's details on
// its pages, a preview of the life description below them, and the
// writing back of what the user changed.  The name, generation and id come
// from the selected node's label; birth, death, burial and the life story
// from the person's row (PersonStore.h), the rest from the person's record
// (PersonRecord.h: names, spouses, children's mothers, events, citations),
// saved through the genealogy as a step of its history at the moments the
// row is, its first spouse going into the row's spouse fields there.  What
// a refused save could not write of a person left is kept
// (PendingPersonEdits, and the records beside them), shown again when he
// is, and tried at every save until it is written, or given up: at closing
// when the user says so, or with its genealogy.  Messages go through the
// Prompt given at construction, which must outlive the panel; so must the
// database and tree of OnInitialUpdate.
class CPellumView : public QWidget {
    Q_OBJECT

public:
    static constexpr int IDD = 111;
    static constexpr int IDC_SUMMARY = 1001;
    static constexpr int IDC_TAB_PAGES = 1004;
    static constexpr int TIMER_AUTOSAVE = 1;
    static constexpr int kAutoSavePeriodMs = 30000;
    static constexpr char kNoDescriptionNotice[] = // UTF-8
        "请点击“补充描述”标签输入生平描述，注意不要超过1000个汉字！";
    // Told when the engine refuses an update or an insert, %1 naming why
    // (PersonSaveFailureCause); UTF-8.
    static constexpr char kUpdateFailedText[] = "人员信息保存失败（%1）！下次保存时将再试。";

    // The page that shows a person field, and the control on it bound to
    // the page's member for that field.
    enum class FieldPage { Basic, Description };
    struct FieldControl {
        CodePageText PersonFields::*field;
        FieldPage page;
        int controlId;
    };

    explicit CPellumView(Prompt* prompt, QWidget* parent = nullptr);

    // Adds the tabs the first time, takes the main window, the genealogy's
    // database and the tree, and (re)starts the autosave timer.
    void OnInitialUpdate(QWidget* frame, CGenealogyDatabase* database, PersonSelection* tree);
    // The genealogy whose records the record pages show and save; null
    // shows none.  It must outlive the panel or be unset first.
    void SetGenealogy(Genealogy* genealogy) { m_pGenealogy = genealogy; }
    // Where each saved change of a person's details goes to be undone;
    // null for nowhere.  It must outlive the panel or be unset first.
    void SetHistory(GenealogyHistory* history) { m_pHistory = history; }
    // How the date fields are read for the meanings shown beside them;
    // null shows none.  It must outlive the panel or be unset first.
    void SetRecordDates(const RecordDates* dates);
    void OnSize(int cx, int cy);
    void OnTabSelChange();
    // The pages in the order of their tabs, and the one in front.
    [[nodiscard]] std::vector<QWidget*> Pages();
    void ShowPage(QWidget* page);
    // Saves the selected node's person (none: nothing) and what is kept of
    // others.  Nothing while a save or a selection change is under way.
    void OnTimer();
    // Saves what is kept and the person left, shows the node selected and
    // loads its person.
    void OnPersonSelChanged(const PersonSelChange& change);
    // SavePerson of a person the panel is leaving: what the engine refuses
    // is kept for him, to be shown when he is and tried at the next save.
    void SaveLeavingPerson(qint32 personId, bool mayInsert = true);
    // Tries again what is kept of persons left; refusals are told as
    // SavePerson tells them.
    void SavePendingEdits();
    // At closing: saves the selected person and what is kept, telling
    // nothing.  When a save is still refused, asks whether to close and
    // give it up, however often it was told before.  True: the window may
    // close; false: it stays, and so do the edits.
    [[nodiscard]] bool SaveBeforeClosing(qint32 selectedPersonId);
    // Saves the selected person and what is kept, telling nothing; the
    // names of those whose details are still refused (code-page text).
    [[nodiscard]] QByteArrayList SaveUntold(qint32 selectedPersonId);
    // The genealogy is going (its database with it): what is kept is tried
    // once more, and what is still refused is given up and told, as its ids
    // would name other persons in the next one.
    void LeaveGenealogy();
    // The genealogy's own record changed elsewhere (工具 → 族谱设置): the
    // generation's character and the sources offered follow it.
    void ShowGenealogyRecord();
    // Name, generation and id of the selected node onto the basic page.
    void ShowNodeIdentity();
    // Another node of the tree carries `node`'s person id.
    [[nodiscard]] bool IsSharedElsewhere(const TreeNode* node) const;
    // No person is shown (the nodes were replaced, nothing is selected):
    // the pages are empty and closed to typing until a person is loaded,
    // so nothing can be typed for a person who is not there.
    void ShowNobody();
    // The person's row into the pages and the preview; a person without a
    // row shows empty fields, and a read that finds the database
    // disconnected tells the user so.  What is kept of him is shown instead
    // of his row, and no longer kept (the panel holds it).  Id 0 does nothing.
    void LoadPerson(qint32 personId);
    // CPersonStore::Save of what the pages show; without `mayInsert` a
    // person without a row stays without one.  A refused update or insert
    // is told (see UpdatePerson) and stays in the pages for the next save.
    CPersonStore::SaveOutcome SavePerson(qint32 personId, bool mayInsert = true);
    // Writes the fields changed since the last load or save, then the
    // record when it changed.  When the
    // engine refuses, the user is told; a run of refusals is told once,
    // until a write succeeds with nothing kept of other persons.
    void UpdatePerson(qint32 personId);

    QPlainTextEdit m_editSummary;
    QTabBar m_tabPages;
    CBasicInfoPage m_pageBasic;
    CDescriptionPage m_pageDescription;
    CSpouseInfoPage m_pageSpouse;
    CNamesPage m_pageNames;
    CChildrenPage m_pageChildren;
    CEventsPage m_pageEvents;
    CCitationsPage m_pageCitations;
    QWidget* m_pFrame = nullptr;
    CGenealogyDatabase* m_pDatabase = nullptr;
    PersonSelection* m_pSelection = nullptr;
    QTimer m_autoSaveTimer;

signals:
    // A person's record was saved from the panel: the tree may show his
    // sex anew.
    void RecordSaved(qint32 personId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCreate();
    // The compared members as fields, and back.
    void SetPagesOpen(bool open);
    PersonFields MemberFields() const;
    void SetMemberFields(const PersonFields& fields);
    PersonFields ControlFields() const;
    const CInfoPage& Page(FieldPage page) const;
    CInfoPage& Page(FieldPage page);
    // After a save: the controls into the members, the compared ones as
    // the store left `kept`.
    void AdoptControls(const PersonFields& kept);
    // Tells a refused update or insert once per run of refusals.
    void TellUpdateOutcome(CPersonStore::SaveOutcome outcome);
    // SavePerson without a word.
    CPersonStore::SaveOutcome WritePerson(qint32 personId, bool mayInsert);
    // `shown` into the pages and the preview, `memory` as what the row holds.
    void ShowFields(const PersonFields& memory, const PersonFields& shown);
    static QStringList DecodedNames(const QByteArrayList& names);
    // The record pages: what the selected node's record pages see, the
    // person's record into them (or what is kept of it), and the record as
    // they show it now.
    [[nodiscard]] RecordContext Context() const;
    [[nodiscard]] std::vector<RecordPage*> RecordPages();
    void ShowRecord(qint32 personId);
    [[nodiscard]] PersonRecord ShownRecord();
    // Saves the record the pages show when it is `personId`'s and changed;
    // false when the genealogy refused it (the pages keep it).  A refusal
    // is told with `tell`, once a run as the row's are.
    bool SaveRecord(qint32 personId, bool tell);
    // Tries again the records kept of persons left (`tell`: a refusal is
    // told once a run), and the names of those still refused.
    void SavePendingRecords(bool tell);
    // The mothers of `personId`'s children as his spouses now stand, each
    // `origins` (CSpouseInfoPage::SpouseOrigins) telling where she stood.
    void RenumberMothers(qint32 personId, const std::vector<std::optional<int>>& origins);
    [[nodiscard]] QByteArrayList PendingRecordNames() const;
    void ShowDerivedLiving();
    void SetMotherOf(qint32 childId, std::optional<int> mother);
    void AddSource(const QString& title, const QString& note);

    Prompt* m_pPrompt;
    GenealogyHistory* m_pHistory = nullptr;
    Genealogy* m_pGenealogy = nullptr;
    const RecordDates* m_pDates = nullptr;
    PersonRecord m_record;         // as stored, of the person the record pages show
    qint32 m_recordPersonId = 0;   // 0: they show nobody
    bool m_bRecordRefused = false; // the last WritePerson's record was refused
    // Records the genealogy refused for persons left, shown when they are
    // and tried at every save until written.
    struct PendingRecord {
        PersonRecord record;
        CodePageText name; // as his label named him, for the messages
    };
    std::map<qint32, PendingRecord> m_pendingRecords;
    PendingPersonEdits m_pendingEdits;
    bool m_bUpdateFailureTold = false;
    bool m_bSaving = false; // a save or a selection change is under way
};
