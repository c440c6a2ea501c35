// The dates of person records in the main window: what the panel shows
// beside them, the data check of the 工具 menu and the sort by birth.

#include "AppWorkspace.h"
#include "CodePage.h"
#include "DateCheckDlg.h"
#include "NodeMenu.h"
#include "PellumView.h"
#include "PersonStore.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>

#include <string>
#include <tuple>
#include <vector>

namespace {

using B = CBasicInfoPage;
using S = CSpouseInfoPage;

// Runs the main window with a calendar loaded and two people of the first generation, 甲 with id 1
// and 辛 with id 2. Dates are either typed into the panel's fields or stored straight in the
// database, past the panel and the undo history.
class RecordDatesTest : public FrameWorkspace {
protected:
    void SetUp() override {
        FrameWorkspace::SetUp();
        // The calendar comes first: Dates() is asked for right after it, and its result is what
        // the panel needs to explain a date.
        doc->GetGenealogy().SetCalendarPath(QStringLiteral(CALENDAR_FILE));
        ASSERT_NE(doc->Dates(), nullptr);
        Panel().SetRecordDates(doc->Dates());
        const QString path = DataPath(QStringLiteral("g.tre"));
        WriteFile(path, TreBytes({"甲", "辛"}));
        doc->SetTreePath(path);
        doc->OpenGenealogy();
        frame->show();
        // The tests check visibility and widths, which mean something only once the window is on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    CFamilyTreeCtrl& Tree() { return frame->FindTreeView()->TreeCtrl(); }
    CPellumView& Panel() { return *frame->FindInfoView(); }
    TreeNode* TopLevel(int row) { return Tree().Root()->children.at(row); }
    // Gives null if the control with this id is no line edit.
    QLineEdit* Field(CInfoPage& page, int id) {
        return qobject_cast<QLineEdit*>(page.GetDlgItem(id));
    }
    // Children of 甲 named `names`, ids 11…, each with the birth beside it
    // stored ("" for no record).
    void AddChildren(const std::vector<std::pair<const char*, const char*>>& children) {
        // Raised before use, so the first child gets 11, clear of 甲 and 辛 with 1 and 2.
        qint32 personId = 10;
        for (const auto& [name, birth] : children) {
            TreeNode* child = Tree().GetGenealogy().InsertNode(Gb(name), TopLevel(0));
            child->personId = ++personId;
            // No row at all is written for this child, which is not the same as a row with an
            // unreadable birth.
            if (*birth == 0)
                continue;
            PersonFields none;
            PersonFields fields;
            fields.birth = Gb(birth);
            std::ignore = CPersonStore::Save(doc->Database().m_connection, personId, none, fields);
        }
        Tree().RelabelBelow(nullptr);
    }
    // Chinese text reaches a field from the input method, a character at
    // a time.
    static void Type(QLineEdit* field, const QString& text) {
        // Each commit changes the text, so the reading beside the field is worked out for each
        // unfinished date on the way. A QChar is one UTF-16 unit, so the text must hold no
        // character that needs two.
        for (QChar c : text) {
            QInputMethodEvent commit;
            commit.setCommitString(c);
            QApplication::sendEvent(field, &commit);
        }
    }
    // The bare names without the generation in front, as UTF-8, so that a failed comparison prints
    // readably.
    std::vector<std::string> Children() {
        std::vector<std::string> names;
        for (const TreeNode* child : TopLevel(0)->children)
            names.push_back(codepage::ToUtf8(child->BareLabel()));
        return names;
    }
    void StoreDates(qint32 personId, const char* birth, const char* death) {
        // The row is loaded first and serves both as the baseline and as the start of the new
        // fields, so only the two dates change. A panel already showing this person does not learn
        // of it.
        PersonFields baseline;
        std::ignore = CPersonStore::Load(doc->Database().m_connection, personId, baseline);
        PersonFields fields = baseline;
        fields.birth = Gb(birth);
        fields.death = Gb(death);
        std::ignore = CPersonStore::Save(doc->Database().m_connection, personId, baseline, fields);
    }

    ModalDialogWatch modal;
};

TEST_F(RecordDatesTest, TheMeaningOfABirthShowsAsItIsTypedAndTheTextIsStoredAsTyped) {
    Tree().SelectAndShow(TopLevel(0));
    QLineEdit* birth = Field(Panel().m_pageBasic, B::IDC_BIRTH);
    QLabel* meaning = Panel().m_pageBasic.DateMeaning(B::IDC_BIRTH);
    ASSERT_NE(meaning, nullptr);
    birth->setFocus();
    Type(birth, QStringLiteral("乾隆三十年"));
    EXPECT_EQ(meaning->text(), QStringLiteral("公元1765年"));
    // Added after the year already typed, so the same field goes from a whole year, 1765, to a
    // single day in it.
    Type(birth, QStringLiteral("三月初五"));
    EXPECT_EQ(meaning->text(), QStringLiteral("公元1765年4月24日"));
    EXPECT_FALSE(meaning->property("warning").toBool());
    EXPECT_TRUE(meaning->isVisible());

    Tree().SelectAndShow(TopLevel(1)); // 甲 is saved as he is left
    PersonFields stored;
    ASSERT_EQ(CPersonStore::Load(doc->Database().m_connection, 1, stored),
              CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(stored.birth, Gb("乾隆三十年三月初五"));
    EXPECT_EQ(meaning->text(), QString()); // 辛 has no birth
    Tree().SelectAndShow(TopLevel(0));
    EXPECT_EQ(meaning->text(), QStringLiteral("公元1765年4月24日"));
}

// The reading under a field is either a date of the common era, nothing, or a warning that says
// why the text names no day. A burial field may hold a place, so 福州鼓山 there is passed over in
// silence, while 不详 as a death is warned about.
TEST_F(RecordDatesTest, EveryDateFieldTellsWhatItsTextMeansOrWhyItNamesNoDay) {
    struct Case {
        CInfoPage* page;
        int id;
        const char* typed;
        const char* shown; // for a warning: a part of it
        bool warning;
    };
    const Case cases[] = {
        {&Panel().m_pageBasic, B::IDC_BIRTH, "洪武元年正月初四", "公元1368年1月23日（儒略历）",
         false},
        {&Panel().m_pageBasic, B::IDC_BIRTH, "", "", false},
        {&Panel().m_pageBasic, B::IDC_DEATH, "道光三十五年", "道光只有三十年", true},
        {&Panel().m_pageBasic, B::IDC_DEATH, "不详", "看不懂这个日期", true},
        {&Panel().m_pageBasic, B::IDC_BURIAL, "福州鼓山", "", false},
        {&Panel().m_pageBasic, B::IDC_BURIAL, "乾隆三十年二月三十", "只有二十九天", true},
        {&Panel().m_pageSpouse, S::IDC_SPOUSE_BIRTH, "民国38年10月1日", "公元1949年10月1日", false},
        {&Panel().m_pageSpouse, S::IDC_SPOUSE_DEATH, "唐贞观三年十月丁未", "没有丁未日", true},
        {&Panel().m_pageSpouse, S::IDC_SPOUSE_BURIAL, "1765-04-24", "公元1765年4月24日", false},
    };
    Tree().SelectAndShow(TopLevel(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Field(*c.page, c.id)->setText(QString::fromUtf8(c.typed));
        const QLabel* meaning = c.page->DateMeaning(c.id);
        ASSERT_NE(meaning, nullptr);
        // Any text contains an empty string, so for the cases that expect no reading this check
        // proves nothing; the next one does.
        EXPECT_TRUE(meaning->text().contains(QString::fromUtf8(c.shown)))
            << meaning->text().toStdString();
        EXPECT_EQ(meaning->text().isEmpty(), *c.shown == 0);
        EXPECT_EQ(meaning->property("warning").toBool(), c.warning);
    }
}

// At the window's first size a date as genealogies write it and its
// reading were cut at the field's and the page's edge.
TEST_F(RecordDatesTest, LongDatesAndTheirReadingsFitTheFirstWindowSize) {
    Tree().SelectAndShow(TopLevel(0));
    CPellumView& panel = Panel();
    const struct {
        CInfoPage* page;
        int id;
        const char* date;
    } cases[] = {
        {&panel.m_pageBasic, B::IDC_BIRTH, "光绪二十六年十二月二十九日"},
        {&panel.m_pageBasic, B::IDC_DEATH, "1582年10月4日"},
        {&panel.m_pageSpouse, S::IDC_SPOUSE_BIRTH, "民国三十八年十月初一（农历）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // A page that is not shown has no real layout, so its widths would say nothing. The events
        // are processed below for the same reason, once the text is in.
        panel.ShowPage(c.page); // shown, laid out
        QLineEdit* field = Field(*c.page, c.id);
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromUtf8(c.date));
        QCoreApplication::processEvents();
        const QFontMetrics metrics = field->fontMetrics();
        // 8 pixels more than the text, as a field needs some room around it; the label below needs
        // only the width of its text.
        EXPECT_GE(field->width(), metrics.horizontalAdvance(field->text()) + 8);
        const QLabel* reading = c.page->DateMeaning(c.id);
        ASSERT_NE(reading, nullptr);
        // An empty reading would fit any width and let the next check pass for nothing.
        ASSERT_FALSE(reading->text().isEmpty());
        EXPECT_GE(reading->width(), reading->fontMetrics().horizontalAdvance(reading->text()))
            << reading->text().toStdString();
    }
}

TEST_F(RecordDatesTest, TheAgeAtDeathShowsWithBothDatesOfAPersonOrOfTheSpouse) {
    StoreDates(1, "乾隆三十年三月初五", "道光十年");
    // 甲 may already be shown with blank dates, so another person is selected first to make the
    // panel load him again.
    Tree().SelectAndShow(TopLevel(1));
    Tree().SelectAndShow(TopLevel(0));
    // Both the year of birth and the year of death count: 乾隆三十年 is 1765 and 道光十年 is 1830, so 1830
    // - 1765 + 1 = 66.
    EXPECT_EQ(Panel().m_pageBasic.AgeAtDeath()->text(), QStringLiteral("享年66岁"));
    Field(Panel().m_pageBasic, B::IDC_DEATH)->clear();
    EXPECT_EQ(Panel().m_pageBasic.AgeAtDeath()->text(), QString());

    Field(Panel().m_pageSpouse, S::IDC_SPOUSE_BIRTH)->setText(QStringLiteral("公元1900年"));
    Field(Panel().m_pageSpouse, S::IDC_SPOUSE_DEATH)->setText(QStringLiteral("1949-10-01"));
    // The spouse's age is counted the same way, from a bare year and a full date: 1949 - 1900 + 1
    // = 50.
    EXPECT_EQ(Panel().m_pageSpouse.AgeAtDeath()->text(), QStringLiteral("享年50岁"));
}

TEST_F(RecordDatesTest, CheckingTheDataListsTheConflictsAndARowShowsItsPerson) {
    // 甲 lives from 1765 to 1830. 辛 is born in 1796 and dies in 1795, a conflict. Of the children,
    // 乙 is born in 1835, more than a year after his father's death, also a conflict; 丙, born in
    // 1796, is in order and must not be listed.
    StoreDates(1, "乾隆三十年三月初五", "道光十年");
    StoreDates(2, "嘉庆元年", "乾隆六十年");
    AddChildren({{"乙", "道光十五年"}, {"丙", "嘉庆元年"}});
    std::vector<QString> reasons;
    // Set up before the menu entry is triggered, because the dialog is modal and control returns
    // only after it closes. The checks inside run while it is open.
    modal.Expect([&](QDialog& dialog) {
        auto* check = qobject_cast<CDateCheckDlg*>(&dialog);
        ASSERT_NE(check, nullptr);
        const DateConflictModel& rows = check->Results();
        for (int row = 0; row < rows.rowCount(); ++row)
            reasons.push_back(rows.index(row, DateConflictModel::NameColumn).data().toString() +
                              u' ' +
                              rows.index(row, DateConflictModel::FieldColumn).data().toString());
        EXPECT_EQ(check->StatusLabel()->text(), QStringLiteral("共2人的资料有问题。"));
        // The second row comes first, so that going to row 0 afterwards is a change of row as
        // well.
        check->ResultList()->setCurrentIndex(rows.index(1, 0));
        EXPECT_EQ(Tree().GetSelectedItem(), TopLevel(1));
        check->ResultList()->setCurrentIndex(rows.index(0, 0));
        EXPECT_EQ(Tree().GetSelectedItem(), TopLevel(0)->children.at(0));
    });
    // Found by its text in the menu bar, so the test also shows that the entry is in a menu and
    // leads to the dialog.
    QAction* entry = nullptr;
    for (QAction* menu : frame->menuBar()->actions())
        for (QAction* action : menu->menu()->actions())
            if (action->text() == QStringLiteral("检查数据(&D)…"))
                entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(modal.DialogsSeen(), 1);
    // 乙 is listed before 辛, though added later, as he stands under 甲 in the tree.
    EXPECT_EQ(reasons, (std::vector<QString>{QStringLiteral("[2世]乙 生于父亲去世一年以后"),
                                             QStringLiteral("[1世]辛 逝辰早于诞辰")}));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(RecordDatesTest, WithoutTheCalendarFileTheCheckSaysSo) {
    // Replaces the calendar that SetUp gave with a path where there is no file. The check must
    // then open no dialog and give one message that names the file.
    doc->GetGenealogy().SetCalendarPath(Home() + QStringLiteral("/missing/calendar.dat"));
    frame->OnToolsCheckDates();
    EXPECT_EQ(modal.DialogsSeen(), 0);
    ASSERT_EQ(prompt.texts().size(), 1U);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("calendar.dat")));
}

// Five children cover the cases: two dates in one year, a later one, none at all and one that
// cannot be read. The last two, 丙 and 戊, go behind the dated ones.
TEST_F(RecordDatesTest, SortingChildrenByBirthIsUndoneAndRedone) {
    AddChildren({{"乙", "道光十年"},
                 {"丙", ""},
                 {"丁", "乾隆三十年三月初五"},
                 {"戊", "不详"},
                 {"己", "乾隆三十年"}});
    // The command sorts the children of the selected person, so their father is selected.
    Tree().SelectAndShow(TopLevel(0));
    ASSERT_TRUE(Tree().CanRunCommand(ID_NODE_SORT_BIRTH));
    Tree().OnCommand(ID_NODE_SORT_BIRTH);
    // 乾隆三十年 begins before its 三月初五; the undated keep their order.
    const std::vector<std::string> sorted{"己", "丁", "乙", "丙", "戊"};
    EXPECT_EQ(Children(), sorted);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->UndoHistory().Stack().undoText(), QStringLiteral("排序"));
    std::ignore = doc->Undo();
    // Undo has to restore the exact order in which they were added, not just some unsorted one.
    EXPECT_EQ(Children(), (std::vector<std::string>{"乙", "丙", "丁", "戊", "己"}));
    std::ignore = doc->Redo();
    EXPECT_EQ(Children(), sorted);
}

} // namespace
