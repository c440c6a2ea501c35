/*
 * Drives a real CPellumView against an open genealogy: a tree file, its database and the tree
 * control are live, while the prompt only records messages and gives queued answers. Each test
 * fills PersonInfo directly, selects nodes, types into the panel's pages and triggers a save
 * through the timer, a selection change, a rename or a direct call, then reads back both the row
 * and the fields. Database triggers simulate refused writes, so edits that could not be saved can
 * be followed across later selections and saves. Selecting loads a person and leaving one saves
 * them, so the order of selecting, typing and refusing matters in nearly every test.
 */
#include "PellumView.h"

#include "AppWorkspace.h"
#include "CodePage.h"
#include "GenerationLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using B = CBasicInfoPage;
using S = CSpouseInfoPage;
constexpr int kDescription = CDescriptionPage::IDC_DESCRIPTION;
const QString kNotice = QString::fromUtf8(CPellumView::kNoDescriptionNotice);
// Compared character for character with the message the panel shows, line break and punctuation
// included.
const QString kDisconnected = QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试.");
// Serves both the select and the insert, so its order fixes the indexes used on rows below: 0 is
// the id, 1 the name, 2 to 4 the basic page, 5 to 8 the spouse, 9 the description. A column added
// here also needs another question mark in InsertRow and another value in each row helper.
const char kColumns[] = "idd, name, birthdate, deathdate, deathaddr, name_w, birthdate_w, "
                        "deathdate_w, deathaddr_w, description";

// A genealogy of two top-level persons, 甲 (id 1) and 乙 (id 2), open in a
// document whose tree view keeps the panel in step.
class PellumViewTest : public DocumentWorkspace {
protected:
    // The genealogy is opened before the panel is built, because the panel takes pointers to its
    // database and tree. The view learns of the panel last, once it can handle a selection.
    void SetUp() override {
        DocumentWorkspace::SetUp();
        WriteFile(DataPath(QStringLiteral("g.tre")), TreBytes({"甲", "乙"}));
        doc->SetTreePath(DataPath(QStringLiteral("g.tre")));
        doc->OpenGenealogy();
        ASSERT_TRUE(doc->Database().m_connection.IsOpen());
        panel = std::make_unique<CPellumView>(&prompt);
        panel->OnInitialUpdate(&window, &doc->Database(), &Tree());
        panel->SetGenealogy(&doc->GetGenealogy());
        view->SetInfoView(panel.get());
    }
    // The view holds a plain pointer to the panel, so it is cleared before the panel goes. The
    // panel in turn points into the document and the tree, so it must go before the workspace
    // does.
    void TearDown() override {
        view->SetInfoView(nullptr);
        panel.reset();
        DocumentWorkspace::TearDown();
    }
    CFamilyTreeCtrl& Tree() { return view->TreeCtrl(); }
    // Looked up afresh at each call: once 甲's node is removed, TopLevel(0) is 乙.
    TreeNode* TopLevel(int row) { return Tree().Root()->children.at(row); }
    void Select(TreeNode* node) { Tree().SelectAndShow(node); }
    // Builds the label from the node's level and the name, updates the model, then emits the
    // signal by hand, which makes the panel save and reload without the timer.
    void Rename(TreeNode* node, const char* name) {
        node->SetLabel(GenerationLabel(CFamilyTreeCtrl::GetLevel(node), Gb(name)));
        Tree().Model()->RelabelNode(node);
        emit Tree().NodeLabelChanged();
    }
    // The row of `id` as UTF-8, in the order of kColumns; empty when none.
    QByteArrayList Row(qint32 id) {
        DbResultSetPtr rows = doc->Database().m_connection.Execute(
            QByteArray("select ") + kColumns + " from PersonInfo where idd=?",
            {DbVariant::Int32(id)});
        QByteArrayList row;
        if (!rows || rows->IsEof())
            return row;
        // Splitting at the commas leaves a blank before each name but the first, hence the trim
        // before the lookup.
        for (const QByteArray& column : QByteArray(kColumns).split(',')) {
            DbVariant value;
            EXPECT_TRUE(rows->Collect(column.trimmed(), value));
            // The id comes back as an integer and is turned into digits, so a whole row compares
            // as text: id 1 becomes "1".
            row << (value.CarriesInteger() ? QByteArray::number(value.integer())
                                           : QByteArray::fromStdString(value.text()));
        }
        return row;
    }
    // A failed query gives 0, the same as an empty table.
    int RowCount() {
        DbResultSetPtr rows = doc->Database().m_connection.Execute("select idd from PersonInfo");
        int count = 0;
        for (; rows && !rows->IsEof(); rows->MoveNext())
            ++count;
        return count;
    }
    // Needs exactly ten values in the order of kColumns, one for each question mark. The first is
    // bound as an integer, the others as text.
    void InsertRow(const QByteArrayList& utf8Values) {
        std::vector<DbVariant> values{DbVariant::Int32(utf8Values[0].toInt())};
        for (qsizetype i = 1; i < utf8Values.size(); ++i)
            values.push_back(DbVariant::Utf8Text(utf8Values[i].toStdString()));
        ASSERT_NE(
            doc->Database().m_connection.Execute(QByteArray("insert into PersonInfo (") + kColumns +
                                                     ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                                 values),
            nullptr);
    }
    static QByteArrayList Placeholders(qint32 id, const char* name = "???") {
        return {QByteArray::number(id), name, "?a", "?b", "?c", "?d", "?e", "?f", "?g", "?h"};
    }
    // The row a first save writes for a person with nothing else typed.
    static QByteArrayList NamedRow(qint32 id, const char* name) {
        return {QByteArray::number(id), name, "", "", "", "", "", "", "", ""};
    }
    // From now on the engine refuses every `write` ("update", "insert") of
    // a row, or only those `when` says, until Allow.
    void Refuse(const char* write, const char* when = "") {
        // The trigger lives in the database under a fixed name, so a second Refuse without an
        // Allow between them fails. The word 'refused' is what the engine reports and what
        // Refusals expects inside the message.
        ASSERT_NE(doc->Database().m_connection.Execute(
                      QByteArray("create trigger refuse before ") + write + " on PersonInfo " +
                      when + " begin select raise(abort, 'refused'); end"),
                  nullptr);
    }
    void Allow() {
        ASSERT_NE(doc->Database().m_connection.Execute("drop trigger refuse"), nullptr);
    }
    // 甲 selected, `text` typed into his basic field `id`, and 乙 selected
    // while the engine refuses updates.
    void LeaveARefusedEdit(int id, const QString& text) {
        Select(TopLevel(0));
        Refuse("update");
        Type(panel->m_pageBasic, id, text);
        Select(TopLevel(1));
    }
    // Comparing whole vectors checks the number of messages as well as their words, so an extra
    // prompt of another kind also fails the test.
    static std::vector<QString> Refusals(size_t count) {
        // The trigger's words: no cause a user could act on.
        return std::vector<QString>(
            count,
            QString::fromUtf8(CPellumView::kUpdateFailedText).arg(QStringLiteral("refused")));
    }
    // The pages hold code page bytes, so texts are decoded before comparing and encoded again in
    // Type.
    QString Basic(int id) { return codepage::Decode(panel->m_pageBasic.GetDlgItemText(id)); }
    QString Spouse(int id) { return codepage::Decode(panel->m_pageSpouse.GetDlgItemText(id)); }
    QString Description() {
        return codepage::Decode(panel->m_pageDescription.GetDlgItemText(kDescription));
    }
    QString Preview() { return panel->m_editSummary.toPlainText(); }
    void Type(CInfoPage& page, int id, const QString& text) {
        page.SetDlgItemText(id, codepage::Encode(text));
    }

    // Owned here; the view has only a plain pointer, which SetUp sets and TearDown clears.
    std::unique_ptr<CPellumView> panel;
};

// Every column has a value of its own, so a value read from or written to the wrong column shows.
const QByteArrayList kFirstRow{"1",    "甲",   "1900", "1960", "山上",
                               "王氏", "1902", "1970", "山下", "一生"};

TEST_F(PellumViewTest, PagesStartAsBuilt) {
    EXPECT_EQ(panel->m_tabPages.count(), 7);
    EXPECT_EQ(panel->m_tabPages.tabText(2), QStringLiteral("配偶"));
    EXPECT_EQ(Basic(B::IDC_PERSON_ID), QStringLiteral("--"));
    EXPECT_TRUE(panel->m_editSummary.isReadOnly());
    // These three follow the selected tree node and are not open to typing.
    for (int id : {B::IDC_PERSON_NAME, B::IDC_GENERATION, B::IDC_PERSON_ID})
        EXPECT_FALSE(panel->m_pageBasic.GetDlgItem(id)->isEnabled()) << id;
    // Thirty seconds in milliseconds. Tests call OnTimer themselves instead of waiting for it.
    EXPECT_EQ(panel->m_autoSaveTimer.interval(), 30000);
    EXPECT_TRUE(panel->m_autoSaveTimer.isActive());
    panel->OnInitialUpdate(&window, &doc->Database(), &Tree()); // the tabs are added once
    EXPECT_EQ(panel->m_tabPages.count(), 7);
    // A child widget counts as visible only when its parents are shown, so the panel has to be
    // shown first.
    panel->show();
    panel->ShowPage(&panel->m_pageDescription);
    EXPECT_TRUE(panel->m_pageDescription.isVisible());
    EXPECT_FALSE(panel->m_pageBasic.isVisible());
    panel->ShowPage(&panel->m_pageSpouse);
    EXPECT_TRUE(panel->m_pageSpouse.isVisible());
    EXPECT_FALSE(panel->m_pageDescription.isVisible());
}

TEST_F(PellumViewTest, APersonWithoutARowShowsEmptyFieldsAndWritesNothing) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    EXPECT_EQ(Basic(B::IDC_BIRTH), QStringLiteral("1900"));
    EXPECT_EQ(Spouse(S::IDC_SPOUSE_SURNAME), QStringLiteral("王氏"));
    EXPECT_EQ(Spouse(S::IDC_SPOUSE_BURIAL), QStringLiteral("山下"));
    EXPECT_EQ(Preview(), QStringLiteral("一生"));
    // 乙 has no row, so each field that 甲's row filled must be emptied, or his values would be
    // saved under 乙's id later.
    Select(TopLevel(1));
    EXPECT_EQ(Basic(B::IDC_PERSON_NAME), QStringLiteral("乙"));
    EXPECT_EQ(Basic(B::IDC_GENERATION), QStringLiteral("1世"));
    EXPECT_EQ(Basic(B::IDC_PERSON_ID), QStringLiteral("2"));
    for (int id : {B::IDC_BIRTH, B::IDC_DEATH, B::IDC_BURIAL})
        EXPECT_EQ(Basic(id), QStringLiteral("")) << id;
    for (int id :
         {S::IDC_SPOUSE_SURNAME, S::IDC_SPOUSE_BIRTH, S::IDC_SPOUSE_DEATH, S::IDC_SPOUSE_BURIAL})
        EXPECT_EQ(Spouse(id), QStringLiteral("")) << id;
    EXPECT_EQ(Description(), QStringLiteral(""));
    EXPECT_EQ(Preview(), kNotice);
    // Moving from 甲 to 乙 neither rewrote the one row nor made a second.
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(1), kFirstRow);

    // What the user types for the new person is what gets written.
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1888"));
    // With no row for id 2 the save inserts one, taking the name from the tree label and the rest
    // from the fields.
    EXPECT_EQ(panel->SavePerson(2), CPersonStore::SaveOutcome::Inserted);
    QByteArrayList expected = NamedRow(2, "乙");
    expected[2] = "1888";
    EXPECT_EQ(Row(2), expected);
    // After a save, the values just written are what the next save compares with, so the same
    // fields now count as unchanged.
    EXPECT_EQ(panel->SavePerson(2), CPersonStore::SaveOutcome::Unchanged);
    EXPECT_EQ(Row(2), expected);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(PellumViewTest, ALaterSaveWritesOnlyWhatChangedAndAFieldEditedBackWritesNothing) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    // Changed behind the panel's back: a save that writes these columns
    // would overwrite them.
    ASSERT_NE(doc->Database().m_connection.Execute(
                  "update PersonInfo set deathdate='x', name_w='y', description='z'"),
              nullptr);
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1901"));
    Type(panel->m_pageBasic, B::IDC_BURIAL, QStringLiteral("changed"));
    Type(panel->m_pageBasic, B::IDC_BURIAL, QStringLiteral("山上")); // back as loaded
    panel->OnTimer();
    QByteArrayList row = Row(1);
    EXPECT_EQ(row[2], "1901");
    // "x", "y" and "z" survive only because columns the user did not edit are left out of the
    // update; the panel still holds the older values it loaded.
    EXPECT_EQ(row[3], "x");
    EXPECT_EQ(row[4], "山上");
    EXPECT_EQ(row[5], "y");
    EXPECT_EQ(row[7], "1970");
    EXPECT_EQ(row[8], "山下");
    EXPECT_EQ(row[9], "z");
    // Saving again with nothing edited writes nothing.
    ASSERT_NE(doc->Database().m_connection.Execute("update PersonInfo set birthdate='w'"), nullptr);
    // The panel still shows 1901. If the earlier save had not reset what counts as edited, this
    // run would put 1901 back over "w".
    panel->OnTimer();
    EXPECT_EQ(Row(1)[2], "w");
}

// Naming a new child used to store and show "?a".."?h" in every field.
TEST_F(PellumViewTest, NamingANewChildStoresItsNameAndShowsEmptyFields) {
    TreeNode* child =
        Tree().GetGenealogy().InsertNode("???", TopLevel(0)); // as a new node: no generation yet
    // Set before selecting, because the panel loads and saves by this id.
    child->personId = 3;
    Select(child);
    EXPECT_EQ(Basic(B::IDC_PERSON_NAME), QStringLiteral("???"));
    EXPECT_EQ(Basic(B::IDC_GENERATION), QStringLiteral("--"));
    // Showing a person who has no row does not create one.
    EXPECT_EQ(RowCount(), 0);
    // The label signal alone brings about the first save. The child sits at the second level, so
    // the generation goes from "--" to "2世".
    Rename(child, "丙");
    EXPECT_EQ(Row(3), NamedRow(3, "丙"));
    EXPECT_EQ(Basic(B::IDC_PERSON_NAME), QStringLiteral("丙"));
    EXPECT_EQ(Basic(B::IDC_GENERATION), QStringLiteral("2世"));
    for (int id : {B::IDC_BIRTH, B::IDC_DEATH, B::IDC_BURIAL})
        EXPECT_EQ(Basic(id), QString()) << id;
    EXPECT_EQ(Spouse(S::IDC_SPOUSE_BIRTH), QString());
    EXPECT_EQ(Description(), QString());
    EXPECT_EQ(Preview(), kNotice);
    // What is typed next is stored, and a stored placeholder of an older
    // version shows as nothing.
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1890"));
    panel->OnTimer();
    EXPECT_EQ(Row(3)[2], "1890");
    // Every field of this row holds a placeholder, so the panel must treat the description as
    // missing too and show the notice in the preview.
    InsertRow(Placeholders(4));
    TreeNode* old = Tree().GetGenealogy().InsertNode("???", TopLevel(0));
    old->personId = 4;
    Select(old);
    EXPECT_EQ(Basic(B::IDC_BIRTH), QString());
    EXPECT_EQ(Description(), QString());
    EXPECT_EQ(Preview(), kNotice);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(PellumViewTest, ASpouseNameAndARenameAreSavedTogether) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    Type(panel->m_pageSpouse, S::IDC_SPOUSE_SURNAME, QStringLiteral("李氏"));
    // No timer call follows: the rename saves the spouse edit still pending on the page together
    // with the new name, and the other eight columns stay as they were.
    Rename(TopLevel(0), "甲一");
    QByteArrayList expected = kFirstRow;
    expected[1] = "甲一";
    expected[5] = "李氏";
    EXPECT_EQ(Row(1), expected);
    EXPECT_EQ(Spouse(S::IDC_SPOUSE_SURNAME), QStringLiteral("李氏"));
}

TEST_F(PellumViewTest, LabelsGiveGenerationAndName) {
    // Only a bracketed prefix gives a generation: "[12世]李四" splits into "12世" and "李四". Without
    // one the generation shows "--", and a lone "]" stays part of the name.
    struct Case {
        const char* label;
        const char* generation;
        const char* name;
    } cases[] = {
        {"张三", "--", "张三"},
        {"[12世]李四", "12世", "李四"},
        {"]王五", "--", "]王五"},
    };
    for (const Case& c : cases) {
        TopLevel(1)->SetLabel(Gb(c.label));
        // From the second case on 乙 is already selected, so going to 甲 and back makes the panel
        // read the new label.
        Select(TopLevel(0));
        Select(TopLevel(1));
        EXPECT_EQ(Basic(B::IDC_GENERATION), QString::fromUtf8(c.generation)) << c.label;
        EXPECT_EQ(Basic(B::IDC_PERSON_NAME), QString::fromUtf8(c.name)) << c.label;
    }
}

TEST_F(PellumViewTest, ADescriptionIsStoredWholeAndTrimmedWhileThePreviewWaits) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    // 中, two bytes each: far past the 1000 characters the notice advises
    const QString longText = QString(30000, QChar(0x4E2D)) + QStringLiteral(" \t\n");
    panel->m_pageDescription.m_editDescription->setPlainText(longText);
    panel->OnTimer();
    // The blank, tab and line break at the end are dropped on the way to the database; the 30000
    // characters before them are all stored.
    EXPECT_EQ(Row(1)[9], QString(30000, QChar(0x4E2D)).toUtf8());
    // A timer save does not refresh the preview, which still shows the description as loaded.
    EXPECT_EQ(Preview(), QStringLiteral("一生"));
    EXPECT_EQ(Description(), longText); // the page keeps what was typed
    // The single-byte 'a' puts every two-byte character at an odd offset, so cutting the encoded
    // text at an even number of bytes would split one in half.
    panel->m_pageDescription.m_editDescription->setPlainText(QLatin1Char('a') +
                                                             QString(1030, QChar(0x4E2D)));
    panel->OnTimer();
    EXPECT_EQ(Row(1)[9], "a" + QString(1030, QChar(0x4E2D)).toUtf8());
    Select(TopLevel(1));
    Select(TopLevel(0));
    // Only leaving and coming back reloads the person and brings the preview up to date.
    EXPECT_EQ(Preview(), QLatin1Char('a') + QString(1030, QChar(0x4E2D)));
}

TEST_F(PellumViewTest, NoSelectionAtTheTimerDoesNothing) {
    Select(TopLevel(0));
    // Clearing the selection counts as leaving 甲, so his first row is written here, before
    // anything is typed.
    Tree().selectionModel()->clearSelection();
    EXPECT_EQ(Tree().GetSelectedPersonId(), 0);
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1900"));
    // The id is now 0, so the typed 1900 belongs to nobody and must not reach 甲's row.
    panel->OnTimer();
    EXPECT_EQ(RowCount(), 1); // only the person left when the selection was cleared
    EXPECT_EQ(Row(1), NamedRow(1, "甲"));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(PellumViewTest, ADisconnectedDatabaseShowsTheNoticeOnceAndWritesNothing) {
    InsertRow(kFirstRow);
    // 乙 is selected first, so the later move to 甲 both leaves one person and loads another on the
    // closed database, yet gives one message.
    Select(TopLevel(1));
    const QString path = doc->m_strDatabasePath;
    doc->Database().Close();
    Select(TopLevel(0));
    EXPECT_EQ(prompt.texts(), std::vector<QString>{kDisconnected});
    // The row holds 1900, but it cannot be read, so the field is left empty.
    EXPECT_EQ(Basic(B::IDC_BIRTH), QStringLiteral(""));
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("2000"));
    EXPECT_EQ(panel->SavePerson(1), CPersonStore::SaveOutcome::NothingSaved);
    // Reopens the same file to check that neither the selection change nor the explicit save
    // reached it.
    ASSERT_TRUE(doc->Database().Open(path, doc->m_strDatabasePassword));
    EXPECT_EQ(Row(1), kFirstRow);
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(PellumViewTest, DeletingRemovesEachPersonsRowAndDeleteAllRemovesNone) {
    for (qint32 id : {1, 2, 3, 4})
        InsertRow(Placeholders(id));
    // Deletes by id alone: person 3 has a row but no node in the tree.
    CPersonStore::Delete(doc->Database().m_connection, 3);
    CPersonStore::Delete(doc->Database().m_connection, 1);
    EXPECT_EQ(Row(1), QByteArrayList{});
    EXPECT_EQ(Row(3), QByteArrayList{});
    EXPECT_EQ(Row(2), Placeholders(2));
    EXPECT_EQ(RowCount(), 2);
    // The answer is queued first, because DeleteAllNodes asks before it clears the tree.
    prompt.Answer(PromptAnswer::Ok);
    Tree().DeleteAllNodes();
    EXPECT_EQ(Tree().GetCount(), 0);
    // Rows 2 and 4 remain: clearing the tree removes nodes, not records.
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(PellumViewTest, RemovingTheSelectedNodeSavesItsPersonWhoseRowIsKept) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    Type(panel->m_pageBasic, B::IDC_DEATH, QStringLiteral("1961"));
    ASSERT_TRUE(Tree().GetGenealogy().DeleteNode(TopLevel(0))); // as a cut does, keeping the row
    // The removal moves the selection, and that change saves the pending edit of the person whose
    // node is going.
    EXPECT_EQ(Row(1)[3], "1961");
    EXPECT_EQ(Basic(B::IDC_PERSON_NAME), QStringLiteral("乙")); // the selection moved on
}

TEST_F(PellumViewTest, RemovingEveryNodeSavesTheSelectedPersonFirstAndInsertsNoRow) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    Type(panel->m_pageBasic, B::IDC_DEATH, QStringLiteral("1961"));
    prompt.Answer(PromptAnswer::Ok);
    Tree().DeleteAllNodes();
    EXPECT_EQ(Row(1)[3], "1961");
    // 甲's existing row was updated, but 乙, who has none, did not get one.
    EXPECT_EQ(RowCount(), 1);
    Tree().GetGenealogy().InsertNode(Gb("丁"), nullptr)->personId = 7;
    Select(TopLevel(0));
    prompt.Answer(PromptAnswer::Ok);
    Tree().DeleteAllNodes();
    // 丁 was selected without a row when the tree was cleared. Unlike an ordinary selection change,
    // this must not insert one.
    EXPECT_EQ(Row(7), QByteArrayList{});
}

TEST_F(PellumViewTest, ARefusedUpdateIsToldOnceAndTriedAgainAtTheNextSave) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    Refuse("update");
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1899"));
    panel->OnTimer();
    // The edit stays pending after a refusal, so this run tries and fails again, but the user is
    // not told a second time.
    panel->OnTimer();
    EXPECT_EQ(prompt.texts(), Refusals(1));
    EXPECT_EQ(Row(1), kFirstRow);
    Allow();
    panel->OnTimer();
    EXPECT_EQ(Row(1)[2], "1899");
}

// The refusal promised a retry, and the next person's load overwrote the
// fields: the edit was gone.
TEST_F(PellumViewTest, AnEditWhoseSaveIsRefusedOnLeavingIsShownOnReturnAndSavedLater) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    Refuse("update");
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1899"));
    Type(panel->m_pageDescription, kDescription, QStringLiteral("一生平安"));
    Select(TopLevel(1));
    // Both edited fields go in one save, so there is one refusal for the two of them.
    EXPECT_EQ(prompt.texts(), Refusals(1));
    EXPECT_EQ(Basic(B::IDC_BIRTH), QString()); // 乙's own fields
    panel->OnTimer();                          // refused again: not told again
    Select(TopLevel(0));
    // On return the kept edits are laid over the row just loaded: birth and description come from
    // the edits, death from the database.
    EXPECT_EQ(Basic(B::IDC_BIRTH), QStringLiteral("1899"));
    EXPECT_EQ(Basic(B::IDC_DEATH), QStringLiteral("1960"));
    EXPECT_EQ(Description(), QStringLiteral("一生平安"));
    EXPECT_EQ(Preview(), QStringLiteral("一生平安"));
    EXPECT_EQ(Row(1), kFirstRow);
    Allow();
    // Leaving 甲 again is what finally saves the kept edits.
    Select(TopLevel(1));
    QByteArrayList expected = kFirstRow;
    expected[2] = "1899";
    expected[9] = "一生平安";
    EXPECT_EQ(Row(1), expected);
    EXPECT_EQ(prompt.texts().size(), 1u);
}

TEST_F(PellumViewTest, AKeptEditIsSavedByTheTimerAndTheNextSelectionChange) {
    InsertRow(kFirstRow);
    InsertRow(Placeholders(2, "乙"));
    TreeNode* third = Tree().GetGenealogy().InsertNode(Gb("丙"), nullptr);
    third->personId = 3;
    Refuse("update");
    // Leaves two refused edits behind: "路0" for id 1 when 乙 is selected, and "路1" for id 2 when 丙
    // is selected.
    for (int row : {0, 1}) {
        Select(TopLevel(row));
        Type(panel->m_pageBasic, B::IDC_BURIAL, QStringLiteral("路%1").arg(row));
    }
    Select(third);
    Allow();
    panel->OnTimer(); // 丙 selected: the persons left are saved too
    EXPECT_EQ(Row(1)[4], "路0");
    EXPECT_EQ(Row(2)[4], "路1");
    EXPECT_EQ(Row(2)[2], "?a"); // only what was edited
    // The same timer run also makes the first row of the selected person, with just the name from
    // the label.
    EXPECT_EQ(Row(3), NamedRow(3, "丙"));

    // A refused first save of a new person is kept and made at the next change.
    Refuse("insert");
    TreeNode* fourth = Tree().GetGenealogy().InsertNode(Gb("丁"), nullptr);
    fourth->personId = 4;
    Select(fourth);
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1920"));
    Select(TopLevel(0));
    EXPECT_EQ(Row(4), QByteArrayList{});
    Allow();
    // This moves from 甲 to 乙, so 丁 is neither the person left nor the one loaded; the row comes
    // from the kept edit alone.
    Select(TopLevel(1));
    QByteArrayList expected = NamedRow(4, "丁");
    expected[2] = "1920";
    EXPECT_EQ(Row(4), expected);
    // Three people's saves were refused, but two messages are expected: 甲's and 乙's refusals had
    // no successful save between them, while 丁's came after the timer had saved both.
    EXPECT_EQ(prompt.texts(), Refusals(2));
}

TEST_F(PellumViewTest, AKeptEditWaitsForAClosedDatabaseAndGoesWithTheRowOfItsPerson) {
    InsertRow(kFirstRow);
    LeaveARefusedEdit(B::IDC_BURIAL, QStringLiteral("山后"));
    Allow();
    const QString path = doc->m_strDatabasePath;
    doc->Database().Close();
    panel->OnTimer(); // nothing tried: still kept
    ASSERT_TRUE(doc->Database().Open(path, doc->m_strDatabasePassword));
    EXPECT_EQ(Row(1), kFirstRow);
    panel->OnTimer();
    EXPECT_EQ(Row(1)[4], "山后");

    // A row deleted with its node takes what is kept with it: never made again.
    LeaveARefusedEdit(B::IDC_BURIAL, QStringLiteral("山前"));
    Allow();
    // The row is deleted through the store, not through the panel, and the next save must still
    // not insert it again from the kept edit.
    CPersonStore::Delete(doc->Database().m_connection, 1);
    panel->OnTimer();
    EXPECT_EQ(Row(1), QByteArrayList{});
    EXPECT_TRUE(panel->SaveBeforeClosing(2)); // nothing left to ask about
    EXPECT_EQ(Row(1), QByteArrayList{});
    // One message for each of the two refused departures; the closed database added none.
    EXPECT_EQ(prompt.texts(), Refusals(2));
}

// The refusal's message runs the event loop, and the panel's timer in it:
// it wrote the fields of the person left under the id of the one selected.
TEST_F(PellumViewTest, TheTimerWritesNothingWhileTheRefusalOfASelectionChangeIsTold) {
    InsertRow(kFirstRow);
    InsertRow(NamedRow(2, "乙"));
    Select(TopLevel(0));
    // Only 甲's row is refused, so a wrong write to row 2 would succeed and show in the check
    // below.
    Refuse("update", "when old.idd=1");
    Type(panel->m_pageBasic, B::IDC_BIRTH, QStringLiteral("1899"));
    // At one millisecond the timer comes due while the message is up and events are running.
    panel->m_autoSaveTimer.setInterval(1);
    prompt.RunEventsWhileShown(50);
    Select(TopLevel(1));
    EXPECT_EQ(prompt.texts(), Refusals(1));
    EXPECT_EQ(Row(2), NamedRow(2, "乙"));
    EXPECT_EQ(Basic(B::IDC_BIRTH), QString());
}

TEST_F(PellumViewTest, OpeningAnotherGenealogyGivesUpWhatItsDatabaseRefusedAndTellsIt) {
    InsertRow(kFirstRow);
    LeaveARefusedEdit(B::IDC_BIRTH, QStringLiteral("1899"));
    const QString other = DataPath(QStringLiteral("h.tre"));
    WriteFile(other, TreBytes({"戊"}));
    doc->SetTreePath(other);
    // The kept edit belongs to the database being replaced, so it is dropped here and the user is
    // told whose changes are lost.
    doc->OpenGenealogy();
    EXPECT_EQ(prompt.texts(),
              (std::vector<QString>{Refusals(1)[0],
                                    QStringLiteral("有人员信息未能保存（甲），这些修改已放弃。")}));
    // Ids start again in each genealogy: id 1 was 甲 and is now 戊. An edit carried over would show
    // up in, and be saved to, a stranger's record.
    InsertRow(NamedRow(1, "戊"));
    Select(TopLevel(0));
    EXPECT_EQ(Basic(B::IDC_BIRTH), QString());
    panel->OnTimer();
    EXPECT_EQ(Row(1), NamedRow(1, "戊"));
}

// The panel used to keep the person of the replaced tree, open to typing,
// and what was typed there was silently dropped.
// A pasted copy showed the same id with no word that its details are the
// original's as well.
TEST_F(PellumViewTest, APersonShownAtTwoPlacesSaysItSharesItsRecord) {
    Select(TopLevel(0));
    // The pasted node keeps person id 1, so two nodes now stand for one record, and the note must
    // appear at both of them but not at 乙.
    Tree().CopySubtree();
    Tree().PasteUnder(TopLevel(1)); // 甲 under 乙 as well, selected
    const QLabel* note = panel->m_pageBasic.SharedRecordNote();
    panel->show();
    const struct {
        TreeNode* node;
        bool shared;
    } cases[] = {
        {TopLevel(1)->children.at(0), true},
        {TopLevel(1), false},
        {TopLevel(0), true},
    };
    for (const auto& c : cases) {
        Select(c.node);
        EXPECT_EQ(note->isVisible(), c.shared) << c.node->personId;
        // The text is the same whether the note is shown or hidden; only its visibility changes.
        EXPECT_EQ(note->text(), QStringLiteral("与另一处共用人员信息"));
    }
}

TEST_F(PellumViewTest, ThePanelShowsNoPersonOfAReplacedTree) {
    InsertRow(kFirstRow);
    const QString other = DataPath(QStringLiteral("h.tre"));
    WriteFile(other, TreBytes({"戊"}));
    // The two ways a tree is replaced here: opening another file, and loading a tree from the
    // clipboard.
    const std::function<void()> replacements[] = {
        [&] {
            doc->SetTreePath(other);
            doc->OpenGenealogy();
        },
        [&] {
            QGuiApplication::clipboard()->setText(QStringLiteral("己"));
            prompt.Answer(PromptAnswer::Ok); // the tree with nodes goes
            // Inside a lambda ASSERT_EQ leaves only the lambda, so the checks after replace()
            // still run when it fails.
            ASSERT_EQ(Tree().LoadClipboardTree(), Genealogy::ClipboardRead::Read);
        },
    };
    for (const auto& replace : replacements) {
        // Each round starts again from the first genealogy, since the round before left another
        // tree in place.
        doc->SetTreePath(DataPath(QStringLiteral("g.tre")));
        doc->OpenGenealogy();
        Select(TopLevel(0));
        ASSERT_EQ(Basic(B::IDC_BIRTH), QStringLiteral("1900"));
        replace();
        EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
        EXPECT_EQ(Basic(B::IDC_BIRTH), QString());
        EXPECT_EQ(Basic(B::IDC_PERSON_NAME), QString());
        // With no person selected the pages are disabled, so nothing can be typed that would have
        // no record to go to. Selecting a node enables them again.
        EXPECT_FALSE(panel->m_pageBasic.isEnabled());
        EXPECT_FALSE(panel->m_pageDescription.isEnabled());
        Select(TopLevel(0));
        EXPECT_TRUE(panel->m_pageBasic.isEnabled());
    }
    EXPECT_EQ(Row(1), kFirstRow);
    EXPECT_EQ(prompt.shown().size(), 1u); // the clipboard's question only
}

TEST_F(PellumViewTest, ValuesWithQuotesAreStoredAsTyped) {
    InsertRow(kFirstRow);
    Select(TopLevel(0));
    Type(panel->m_pageBasic, B::IDC_BURIAL, QStringLiteral("O'Neil \"the elder\""));
    // Pasted into a statement as it stands, this text would end the string and begin a new
    // command; it has to come back as plain data.
    Type(panel->m_pageSpouse, S::IDC_SPOUSE_BIRTH, QStringLiteral("'); drop table PersonInfo; --"));
    // Id 0 means no person, so the pending edits are not written here and are still there for the
    // call with id 1.
    panel->UpdatePerson(0); // no person: nothing
    EXPECT_EQ(Row(1), kFirstRow);
    panel->UpdatePerson(1);
    EXPECT_EQ(Row(1)[4], "O'Neil \"the elder\"");
    EXPECT_EQ(Row(1)[6], "'); drop table PersonInfo; --");
}

} // namespace
