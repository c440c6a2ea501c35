/*
 * Works the person panel through its own widgets, on a genealogy opened from a tree file with its
 * database, and compares what is stored, shown and put on the undo stack. Text put into a page is
 * not yet a saved record: selecting another node makes the panel write the person left, which is
 * why tests end an edit with a selection before they read the record back. After an undo or redo
 * they select the person again before they read his pages. The fixture builds the panel itself and
 * lends it to the document's view, so it must detach the panel before destroying it.
 */
#include "PellumView.h"

#include "AppWorkspace.h"
#include "CodePage.h"
#include "DbConnection.h"
#include "RecordTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

using S = CSpouseInfoPage;

// The founder 甲 (id 1) in a real encrypted genealogy, open in a document
// whose tree view keeps the panel in step, with the sons 长 and 次 added.
class PersonRecordPagesTest : public DocumentWorkspace {
protected:
    // The order matters: the base fixture makes the document and view, the tree file must exist
    // before Open reads it, and the sons can be added only to a genealogy that is open.
    void SetUp() override {
        DocumentWorkspace::SetUp();
        WriteFile(TreePath(), TreBytes({"甲"}));
        Open();
        eldest = AddChild(Founder(), "长");
        second = AddChild(Founder(), "次");
    }
    // The view holds a plain pointer to the panel, and the panel holds pointers into the document
    // and its tree. So the view lets go first, then the panel goes, and only then what the panel
    // points into.
    void TearDown() override {
        view->SetInfoView(nullptr);
        panel.reset();
        DocumentWorkspace::TearDown();
    }
    QString TreePath() const { return DataPath(QStringLiteral("g.tre")); }
    // Also called in the middle of a test to reopen the genealogy. The old panel is detached and
    // destroyed before the document loads again. eldest and second are not set anew here, so after
    // a second call a test has to look its nodes up again, as Founder() does.
    void Open() {
        if (panel)
            view->SetInfoView(nullptr);
        panel.reset();
        doc->SetTreePath(TreePath());
        doc->OpenGenealogy();
        ASSERT_TRUE(doc->Database().m_connection.IsOpen());
        panel = std::make_unique<CPellumView>(&prompt);
        panel->OnInitialUpdate(&window, &doc->Database(), &view->TreeCtrl());
        // The panel takes the genealogy and its history by address, so this has to follow
        // OpenGenealogy and be done for each new panel.
        panel->SetGenealogy(&Family());
        panel->SetHistory(&Family().History());
        panel->resize(420, 700);
        view->SetInfoView(panel.get());
    }
    Genealogy& Family() { return doc->GetGenealogy(); }
    // Looked up at each call rather than kept, so it holds good after a reopening. The root is no
    // person: its children are the first generation, shown as [1世].
    TreeNode* Founder() { return Family().Root()->children.at(0); }
    TreeNode* AddChild(TreeNode* parent, const char* name) {
        TreeNode* child = Family().AddPerson(parent);
        // An EXPECT, since ASSERT_TRUE can only stand in a function that returns void and this one
        // returns the node.
        EXPECT_TRUE(Family().Rename(child, Gb(name)));
        return child;
    }
    void Select(TreeNode* node) { view->TreeCtrl().SelectAndShow(node); }
    // A person with no record reads as an empty PersonRecord, so a comparison with PersonRecord{}
    // passes both for a missing record and for a blank one.
    PersonRecord Stored(qint32 personId) {
        return Family().PersonRecordOf(personId).value_or(PersonRecord{});
    }
    // Writes to the fields of the spouse current in the list. After AddSpouse that is the one just
    // added, so her other details must be typed before the next spouse is added.
    void TypeSpouse(int id, const QString& text) {
        panel->m_pageSpouse.SetDlgItemText(id, codepage::Encode(text));
    }
    // Adds a spouse on the spouse page as the keyboard does, with her name.
    void AddSpouse(const char* surname) {
        // Return on the list adds an entry and makes it current. Its role comes from the page, not
        // from here: 原配 for a man's first wife, 继配 for the second, none for a husband.
        QTest::keyClick(panel->m_pageSpouse.SpouseList(), Qt::Key_Return);
        TypeSpouse(S::IDC_SPOUSE_SURNAME, QString::fromUtf8(surname));
    }
    // The father must be selected in the tree, as the page lists the children of the person shown.
    // The index is a row of the box: with two wives 0 and 1 are the wives and 2 is 未详. The choice
    // is stored at once, without a change of selection.
    void ChooseMother(TreeNode* child, int index) {
        CChildrenPage& page = panel->m_pageChildren;
        panel->ShowPage(&page);
        ASSERT_TRUE(page.SelectChild(child->personId));
        page.MotherBox()->setCurrentIndex(index);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit page.MotherBox()->activated(index);
    }
    // The texts of the children page: each group, then its children.
    QStringList Groups() {
        // Flattens two levels into one list, so tests address it by position: with one child to
        // each group, mid(0, 2) is the first group with its child and mid(2) is everything after
        // it.
        QStringList texts;
        const QTreeWidget* groups = panel->m_pageChildren.Groups();
        for (int i = 0; i < groups->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* group = groups->topLevelItem(i);
            texts << group->text(0);
            for (int j = 0; j < group->childCount(); ++j)
                texts << group->child(j)->text(0);
        }
        return texts;
    }
    // The founder as the user fills him in: 字 and 号, two wives, an event
    // and a source of the genealogy cited, saved by selecting his eldest son.
    void FillTheFounder() {
        Select(Founder());
        CNamesPage& names = panel->m_pageNames;
        names.CourtesyName()->setText(QStringLiteral("子明"));
        names.ArtName()->setText(QStringLiteral("松石"));
        AddSpouse("王氏");
        AddSpouse("李");
        TypeSpouse(S::IDC_SPOUSE_GIVEN_NAME, QStringLiteral("淑贞"));
        TypeSpouse(S::IDC_SPOUSE_ORIGIN, QStringLiteral("福州陈公之女"));
        TypeSpouse(S::IDC_SPOUSE_BIRTH, QStringLiteral("光绪二年"));
        RecordTable* events = panel->m_pageEvents.Events();
        // The row has to be added first, since SetText below writes to row 0 of a table that
        // starts empty.
        QTest::keyClick(events, Qt::Key_Return);
        events->SetText(0, CEventsPage::kKind, QStringLiteral("迁居"));
        events->SetText(0, CEventsPage::kDate, QStringLiteral("光绪十年"));
        events->SetText(0, CEventsPage::kPlace, QStringLiteral("福州"));
        CCitationsPage& citations = panel->m_pageCitations;
        citations.NewSourceTitle()->setText(QStringLiteral("旧谱"));
        citations.NewSourceNote()->setText(QStringLiteral("光绪二年修"));
        // The source has to be added before the citation that names it. It goes into the record of
        // the genealogy, not of the founder, and is an undo step of its own, ahead of the one for
        // his record.
        citations.AddSourceButton()->click();
        citations.Citations()->AddRow();
        citations.Citations()->SetText(0, CCitationsPage::kSource, QStringLiteral("旧谱"));
        citations.Citations()->SetText(0, CCitationsPage::kPage, QStringLiteral("卷三"));
        // Leaving the founder is what writes his record; nothing above has stored it yet.
        Select(eldest);
    }
    // What FillTheFounder should leave stored, built by hand so that a whole record can be
    // compared at once. Fields not set here are expected to be blank, so a page that writes
    // something extra fails the comparison too.
    static PersonRecord FilledFounder() {
        PersonRecord record;
        record.courtesyName = QStringLiteral("子明");
        record.artName = QStringLiteral("松石");
        PersonSpouse first;
        first.role = QStringLiteral("原配");
        first.surname = QStringLiteral("王氏");
        // Copied from the first wife, then given her own role and surname; the details set below
        // are those typed for 李 alone.
        PersonSpouse second = first;
        second.role = QStringLiteral("继配");
        second.surname = QStringLiteral("李");
        second.givenName = QStringLiteral("淑贞");
        second.origin = QStringLiteral("福州陈公之女");
        second.birth = QStringLiteral("光绪二年");
        record.spouses = {first, second};
        record.events = {{QStringLiteral("迁居"), QStringLiteral("光绪十年"),
                          QStringLiteral("福州"), QString()}};
        // A citation keeps the id of its source, not the title typed in the table. 1 is the id
        // that the first source, 旧谱, gets.
        record.citations = {{1, QStringLiteral("卷三"), QString()}};
        return record;
    }

    // Owned here; the view is only lent it.
    std::unique_ptr<CPellumView> panel;
    TreeNode* eldest = nullptr;
    TreeNode* second = nullptr;
};

// The whole round: fill in, save, give each son his mother, reopen and read everything again from
// what was saved.
TEST_F(PersonRecordPagesTest, AFounderWithTwoWivesAndASonByEachKeepsItAll) {
    FillTheFounder();
    EXPECT_EQ(Stored(1), FilledFounder());
    const std::optional<GenealogyRecord> genealogy = Family().GenealogyRecordOf();
    ASSERT_TRUE(genealogy);
    EXPECT_EQ(genealogy->sources, (std::vector<GenealogySource>{
                                      {1, QStringLiteral("旧谱"), QStringLiteral("光绪二年修")}}));

    // FillTheFounder ends on the eldest son, and the children page needs the father shown.
    Select(Founder());
    ChooseMother(eldest, 0);
    ChooseMother(second, 1);
    // A mother is stored as her position among the father's spouses, counted from 0: 王氏 is 0, 李 is
    // 1. No value means that she is unknown.
    EXPECT_EQ(Stored(eldest->personId).mother, 0);
    EXPECT_EQ(Stored(second->personId).mother, 1);
    EXPECT_EQ(Groups(),
              (QStringList{QStringLiteral("原配 王氏所出"), QStringLiteral("[2世]长"),
                           QStringLiteral("继配 李淑贞所出"), QStringLiteral("[2世]次")}));
    ChooseMother(second, 2); // 未详
    EXPECT_EQ(Stored(second->personId).mother, std::nullopt);
    // With her only son moved to 生母未详, the group of 李 is gone altogether, not left empty.
    EXPECT_EQ(Groups().mid(2),
              (QStringList{QStringLiteral("生母未详"), QStringLiteral("[2世]次")}));
    Select(second);
    EXPECT_EQ(panel->m_pageNames.DerivedRank()->text(), QStringLiteral("按次序：次子"));
    EXPECT_TRUE(prompt.shown().empty());

    // Closed and opened again, the pages show what was saved.
    doc->SaveTreeFile();
    // The new panel has none of the text typed above in its widgets, so what the checks below read
    // must come from the saved genealogy.
    Open();
    Select(Founder());
    EXPECT_EQ(Stored(1), FilledFounder());
    EXPECT_EQ(panel->m_pageNames.CourtesyName()->text(), QStringLiteral("子明"));
    EXPECT_EQ(panel->m_pageSpouse.SpouseList()->count(), 2);
    EXPECT_EQ(panel->m_pageSpouse.SpouseList()->item(1)->text(), QStringLiteral("继配 李淑贞"));
    EXPECT_EQ(panel->m_pageEvents.Events()->Text(0, CEventsPage::kPlace), QStringLiteral("福州"));
    EXPECT_EQ(panel->m_pageCitations.Citations()->Text(0, CCitationsPage::kSource),
              QStringLiteral("旧谱"));
    EXPECT_EQ(Groups().mid(0, 2),
              (QStringList{QStringLiteral("原配 王氏所出"), QStringLiteral("[2世]长")}));
}

// The wives reordered or one removed, each son keeps his own mother, in
// the one step that undo takes back.
TEST_F(PersonRecordPagesTest, TheSonsKeepTheirMothersWhenTheWivesAreReordered) {
    FillTheFounder();
    Select(Founder());
    ChooseMother(eldest, 0);
    ChooseMother(second, 1);
    QListWidget* wives = panel->m_pageSpouse.SpouseList();
    wives->setCurrentRow(1);
    // Ctrl+Up moves the current wife one row up, from [王氏, 李] to [李, 王氏]. Since mothers are stored
    // as positions, the sons' records must change with the list: the eldest goes from 0 to 1, the
    // second from 1 to 0. All of this is written when the founder is left.
    QTest::keyClick(wives, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(wives->item(0)->text(), QStringLiteral("继配 李淑贞"));
    Select(eldest);
    EXPECT_EQ(Stored(1).spouses.at(0).surname, QStringLiteral("李"));
    EXPECT_EQ(Stored(eldest->personId).mother, 1);
    EXPECT_EQ(Stored(second->personId).mother, 0);
    // One undo has to bring back the order of the wives and the positions in both sons' records.
    // If these were separate steps, the sons would point at the wrong wives in between.
    view->Undo();
    EXPECT_EQ(Stored(1).spouses.at(0).surname, QStringLiteral("王氏"));
    EXPECT_EQ(Stored(eldest->personId).mother, 0);
    EXPECT_EQ(Stored(second->personId).mother, 1);

    Select(Founder());
    // Row 0 is 王氏 again after the undo. Removing her leaves the eldest without a mother and moves
    // 李 from position 1 to 0, which the second son's record has to follow.
    wives->setCurrentRow(0);
    QTest::keyClick(wives, Qt::Key_Delete);
    Select(eldest);
    ASSERT_EQ(Stored(1).spouses.size(), 1u);
    EXPECT_EQ(Stored(eldest->personId).mother, std::nullopt); // his mother is no longer listed
    EXPECT_EQ(Stored(second->personId).mother, 0);
}

// Filling the founder in leaves two steps on top of the stack: the source added, then his record.
// They are undone newest first and redone in the order they were made.
TEST_F(PersonRecordPagesTest, EachSaveIsAStepThatUndoAndRedoReplay) {
    FillTheFounder();
    EXPECT_EQ(Family().History().Stack().undoText(), QStringLiteral("修改人员记录"));
    view->Undo(); // the founder's record
    Select(Founder());
    EXPECT_EQ(Stored(1), PersonRecord{});
    EXPECT_EQ(panel->m_pageSpouse.SpouseList()->count(), 0);
    EXPECT_EQ(panel->m_pageNames.CourtesyName()->text(), QString());
    view->Undo(); // the source added
    // An optional equals a plain value only if it holds one, so this expects an empty genealogy
    // record to be there, not the lack of one.
    EXPECT_EQ(Family().GenealogyRecordOf(), GenealogyRecord{});
    view->Redo();
    // The first redo brings back the source, the second the founder's record that cites it.
    view->Redo();
    EXPECT_EQ(Stored(1), FilledFounder());
    EXPECT_EQ(Family().GenealogyRecordOf()->sources.size(), 1u);
    Select(Founder());
    EXPECT_EQ(panel->m_pageNames.ArtName()->text(), QStringLiteral("松石"));
    EXPECT_EQ(panel->m_pageSpouse.SpouseList()->count(), 2);
}

// What is typed is saved at the moments the row is: the periodic save and
// the closing, not only a change of selection.
TEST_F(PersonRecordPagesTest, TheRecordIsSavedByTheTimerAndAtClosing) {
    Select(Founder());
    panel->m_pageNames.CourtesyName()->setText(QStringLiteral("子明"));
    // The founder stays selected throughout, so the save can only have come from the timer.
    panel->OnTimer();
    EXPECT_EQ(Stored(1).courtesyName, QStringLiteral("子明"));
    panel->m_pageNames.ArtName()->setText(QStringLiteral("松石"));
    EXPECT_TRUE(panel->SaveBeforeClosing(1));
    EXPECT_EQ(Stored(1).artName, QStringLiteral("松石"));
    EXPECT_TRUE(prompt.shown().empty());
}

// A birth typed on the first page and a 字 on the 名号 page, saved together,
// are undone and redone together.
TEST_F(PersonRecordPagesTest, TheRowAndTheRecordSavedTogetherAreOneStep) {
    Select(Founder());
    // Counted before the edits, so the steps that SetUp may have left on the stack do not matter,
    // only how many are added.
    const int steps = Family().History().Stack().count();
    panel->m_pageBasic.SetDlgItemText(CBasicInfoPage::IDC_BIRTH, Gb("光绪元年"));
    panel->m_pageNames.CourtesyName()->setText(QStringLiteral("子明"));
    Select(eldest);
    // The two fields sit on different pages and are stored apart, one in the person's row and one
    // in his record, yet leaving him may push only one step.
    ASSERT_EQ(Family().History().Stack().count(), steps + 1);
    view->Undo();
    Select(Founder());
    EXPECT_EQ(Stored(1).courtesyName, QString());
    EXPECT_EQ(panel->m_pageBasic.GetDlgItemText(CBasicInfoPage::IDC_BIRTH), QByteArray());
    view->Redo();
    Select(Founder());
    EXPECT_EQ(Stored(1).courtesyName, QStringLiteral("子明"));
    EXPECT_EQ(panel->m_pageBasic.GetDlgItemText(CBasicInfoPage::IDC_BIRTH), Gb("光绪元年"));
}

// A record the database refuses is told once, kept for the person left,
// shown when he is selected again and written once the database takes it.
TEST_F(PersonRecordPagesTest, ARefusedRecordIsKeptAndWrittenLater) {
    Select(Founder());
    CDbConnection& connection = doc->Database().m_connection;
    // The trigger makes SQLite abort each insert into PersonRecord with the message "refused", a
    // failure that the test can switch on and off. Execute returns null on failure, so the
    // assertion ensures that the trigger really is there.
    ASSERT_NE(connection.Execute("create trigger refuse before insert on PersonRecord begin "
                                 "select raise(abort, 'refused'); end"),
              nullptr);
    panel->m_pageNames.CourtesyName()->setText(QStringLiteral("子明"));
    Select(eldest);
    // Leaving the founder has already failed and told the user. With the record still refused,
    // further timer runs must not tell him again.
    panel->OnTimer();
    panel->OnTimer();
    const QString refused =
        QString::fromUtf8(CPellumView::kUpdateFailedText).arg(QStringLiteral("refused"));
    EXPECT_EQ(prompt.texts(), std::vector<QString>{refused});
    EXPECT_EQ(Stored(1).courtesyName, QString());
    Select(Founder());
    EXPECT_EQ(panel->m_pageNames.CourtesyName()->text(), QStringLiteral("子明"));
    Select(eldest); // kept once more
    // Closing now would give it up: the question names him.
    EXPECT_EQ(panel->SaveUntold(eldest->personId), QByteArrayList{Gb("甲")});
    ASSERT_NE(connection.Execute("drop trigger refuse"), nullptr);
    // The eldest son is selected now, yet the timer writes the record kept for the founder: he
    // need not be shown for that.
    panel->OnTimer();
    EXPECT_EQ(Stored(1).courtesyName, QStringLiteral("子明"));
    // Still the one message from the first refusal; the later success is silent.
    EXPECT_EQ(prompt.texts().size(), 1u);
}

TEST_F(PersonRecordPagesTest, ADaughtersSpouseIsHerHusband) {
    Select(second);
    // The heading and the rank follow the box at once, before anything is saved.
    panel->m_pageNames.SexBox()->setCurrentIndex(1); // 女
    EXPECT_TRUE(panel->m_pageSpouse.Heading()->text().startsWith(QStringLiteral("适")));
    // The rank counts children of the same sex only: second in the family, but the first daughter.
    EXPECT_EQ(panel->m_pageNames.DerivedRank()->text(), QStringLiteral("按次序：长女"));
    AddSpouse("张");
    TypeSpouse(S::IDC_SPOUSE_GIVEN_NAME, QStringLiteral("文彬"));
    Select(eldest);
    const PersonRecord stored = Stored(second->personId);
    EXPECT_EQ(stored.sex, PersonSex::Female);
    ASSERT_EQ(stored.spouses.size(), 1u);
    EXPECT_EQ(stored.spouses[0].FullName(), QStringLiteral("张文彬"));
    EXPECT_TRUE(stored.spouses[0].role.isEmpty()); // no wife's role for a husband
    // Shown again from the stored record, so the heading now rests on the saved sex and not on the
    // box just changed.
    Select(second);
    EXPECT_TRUE(panel->m_pageSpouse.Heading()->text().startsWith(QStringLiteral("适")));
}

// The label follows what is typed in the branch field: any text of his own hides the inherited
// branch, and clearing the field brings it back without a save.
TEST_F(PersonRecordPagesTest, TheBranchIsInheritedUnlessSetAndTheGenerationCharacterShows) {
    Select(Founder());
    panel->m_pageNames.BranchEdit()->setText(QStringLiteral("长房"));
    // Saves the founder's branch, which his son's label then names together with the generation
    // and name of the man it comes from.
    Select(eldest);
    EXPECT_EQ(panel->m_pageNames.InheritedBranchLabel()->text(),
              QStringLiteral("承自[1世]甲：长房"));
    panel->m_pageNames.BranchEdit()->setText(QStringLiteral("二房"));
    EXPECT_EQ(panel->m_pageNames.InheritedBranchLabel()->text(), QString()); // his own stands
    panel->m_pageNames.BranchEdit()->clear();
    EXPECT_EQ(panel->m_pageNames.InheritedBranchLabel()->text(),
              QStringLiteral("承自[1世]甲：长房"));
    EXPECT_EQ(panel->m_pageNames.GenerationCharacterLabel()->text(), QStringLiteral("未录字辈诗"));
    GenealogyRecord poem;
    // One character to each generation: the founder, in generation 1, has 德, and his sons, in
    // generation 2, have 文.
    poem.generationPoem = QStringLiteral("德文永昌");
    ASSERT_TRUE(Family().SaveGenealogyRecord(poem));
    // The poem was saved past the panel, straight into the genealogy, so the panel has to be told
    // to read it again.
    panel->ShowGenealogyRecord(); // as 工具 → 族谱设置 has it
    EXPECT_EQ(panel->m_pageNames.GenerationCharacterLabel()->text(),
              QStringLiteral("第2世字辈：文"));
    Select(second);
    EXPECT_EQ(panel->m_pageNames.GenerationCharacterLabel()->text(),
              QStringLiteral("第2世字辈：文"));
}

// An heir stands twice in the tree, under his own father and under the man who adopted him. Both
// nodes share one person record, which holds a lineage entry for each, so marking one side settles
// the other.
TEST_F(PersonRecordPagesTest, BothNodesOfAnHeirSayWhichFamilyHeStandsIn) {
    TreeNode* wenyuan = eldest;
    TreeNode* wenda = second;
    // The lineage phrases name the two men, so they get names that can be told apart.
    ASSERT_TRUE(Family().Rename(wenyuan, Gb("文远")));
    ASSERT_TRUE(Family().Rename(wenda, Gb("文达")));
    TreeNode* heir = AddChild(wenyuan, "嗣");
    ASSERT_TRUE(Family().CopyBranch(heir));
    // Pasting the copied branch makes the second node of the same person; it does not make a new
    // one.
    TreeNode* adopted = Family().PasteUnder(wenda);
    ASSERT_NE(adopted, nullptr);
    Select(heir);
    CNamesPage& names = panel->m_pageNames;
    // isHidden tells whether the box itself was hidden, whatever the state of the widgets around
    // it.
    EXPECT_FALSE(names.LineageBox()->isHidden());
    EXPECT_EQ(names.OtherNodeBox()->count(), 1);
    names.LineageKindBox()->setCurrentIndex(
        names.LineageKindBox()->findText(QStringLiteral("出嗣")));
    // 文达 comes after the heir's father among the brothers, hence 叔父.
    EXPECT_EQ(names.LineagePhraseLabel()->text(), QStringLiteral("出嗣叔父文达"));
    // This also saves the choice just made on the first node.
    Select(adopted);
    const QString key = QString::number(heir->personId);
    // The keys tell the two nodes apart: the plain person id is the first, the id with /2 the
    // second. Only 出嗣 was chosen; 入继 for the other node was filled in to match.
    EXPECT_EQ(Stored(heir->personId).lineage,
              (std::vector<PersonLineage>{{QStringLiteral("出嗣"), key},
                                          {QStringLiteral("入继"), key + QStringLiteral("/2")}}));
    EXPECT_EQ(names.LineagePhraseLabel()->text(), QStringLiteral("本生父文远"));
    EXPECT_EQ(names.LineageSideBox()->currentIndex(), 1); // the family he entered
    Select(Founder());
    // The founder stands in the tree once, so the box is not offered.
    EXPECT_TRUE(names.LineageBox()->isHidden());
}

TEST_F(PersonRecordPagesTest, TabWalksTheNamesPageRowByRow) {
    CNamesPage& names = panel->m_pageNames;
    const std::vector<QWidget*> expected{
        names.SexBox(),    names.LivingBox(),  names.CourtesyName(),
        names.ArtName(),   names.RankEdit(),   names.BranchEdit(),
        names.Residence(), names.PrivacyBox(), names.OtherNames()};
    for (size_t i = 1; i < expected.size(); ++i) {
        QWidget* next = expected[i - 1]->nextInFocusChain();
        // The focus chain also holds widgets that take no focus, which Tab passes over. The chain
        // is a ring, so the loop ends as long as one widget in it takes focus.
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i]) << i;
    }
}

TEST_F(PersonRecordPagesTest, EnterAddsARowAndDeleteRemovesTheSelectedOne) {
    Select(Founder());
    // The panel must be on screen here, since the test checks that a cell editor is visible.
    panel->show();
    panel->ShowPage(&panel->m_pageEvents);
    RecordTable* events = panel->m_pageEvents.Events();
    events->setFocus();
    // The kind of the row added is being edited, in the combo box of its kinds.
    const auto closeEditor = [events] {
        auto* editor = events->viewport()->findChild<QComboBox*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->itemText(0), QStringLiteral("迁居"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the editor goes
    };
    QTest::keyClick(events, Qt::Key_Return);
    ASSERT_EQ(events->rowCount(), 1);
    closeEditor();
    QTest::keyClick(events, Qt::Key_Return);
    EXPECT_EQ(events->rowCount(), 2);
    closeEditor();
    // Tab from the date goes on to the place, past the date's reading.
    events->setCurrentCell(1, CEventsPage::kDate);
    events->editItem(events->item(1, CEventsPage::kDate));
    auto* dateEditor = events->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(dateEditor, nullptr);
    QTest::keyClick(dateEditor, Qt::Key_Tab);
    EXPECT_EQ(events->currentColumn(), CEventsPage::kPlace);
    // Tab has opened an editor on the place. It is closed without a change, and its deletion run,
    // before the cells are filled directly.
    QTest::keyClick(events->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the second row gets a date, so after the first is deleted the text shows which one is
    // left.
    events->SetText(1, CEventsPage::kDate, QStringLiteral("光绪十年"));
    events->setCurrentCell(0, 0);
    QTest::keyClick(events, Qt::Key_Delete);
    ASSERT_EQ(events->rowCount(), 1);
    EXPECT_EQ(events->Text(0, CEventsPage::kDate), QStringLiteral("光绪十年"));

    QListWidget* spouses = panel->m_pageSpouse.SpouseList();
    QTest::keyClick(spouses, Qt::Key_Return);
    QTest::keyClick(spouses, Qt::Key_Return);
    EXPECT_EQ(spouses->count(), 2);
    EXPECT_EQ(spouses->item(1)->text(), QStringLiteral("继配 （未填姓名）"));
    spouses->setCurrentRow(0);
    QTest::keyClick(spouses, Qt::Key_Delete);
    ASSERT_EQ(spouses->count(), 1);
    // The role was given when the entry was added and is not worked out again: the one left is
    // first in the list now and still 继配.
    EXPECT_EQ(spouses->item(0)->text(), QStringLiteral("继配 （未填姓名）"));
}

} // namespace
