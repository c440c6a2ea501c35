/*
 * Drives the find dialog through its real controls, by mouse, keys and input-method text, and
 * checks rows, status line, prompts and the tree's selection. FindFixture builds a labelled tree
 * of six persons, stores a few records and opens a new dialog for each of its tests. Search types
 * and clicks, then Rows and Status read back what the dialog shows. Tests that depend on focus or
 * visibility call ShowActive first. The last two tests build their own dialog, one without a tree
 * and one without readable records.
 */
#include "FindPersonDlg.h"

#include "GbText.h"

#include "CodePage.h"
#include "FamilyTreeCtrl.h"
#include "Genealogy.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The dialog's own constant is local to its source file, so the expected text is repeated here.
const QString kNotFound = QStringLiteral("对不起，在数据库中没有搜索到此人！");

// 甲 (乙 (张三)), 丙 (张三, 李四); labelled, person ids 1..6 in tree order,
// with records of three of them in a real encrypted database.
struct FindFixture : testing::Test {
    // The order of these members matters: each is built from those above it and destroyed before
    // them. The dialog goes first, while the tree, database and prompt it points to still exist,
    // and the database goes before the folder holding its file.
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl tree{genealogy};
    QTemporaryDir folder;
    CGenealogyDatabase db;
    std::unique_ptr<CFindPersonDlg> dialog;

    FindFixture() {
        TreeNode* jia = tree.GetGenealogy().InsertNode(Gb("甲"), nullptr);
        TreeNode* yi = tree.GetGenealogy().InsertNode(Gb("乙"), jia);
        tree.GetGenealogy().InsertNode(Gb("张三"), yi);
        TreeNode* bing = tree.GetGenealogy().InsertNode(Gb("丙"), nullptr);
        tree.GetGenealogy().InsertNode(Gb("张三"), bing);
        tree.GetGenealogy().InsertNode(Gb("李四"), bing);
        // Gives the nodes the labels that the rows show, such as "[3世]张三" for the person under 乙
        // under 甲.
        tree.RelabelBelow(tree.Root());
        // The list below is in tree order, so 甲 is 1, 乙 2, the 张三 under 乙 3, 丙 4, the 张三 under 丙 5
        // and 李四 6. The records stored afterwards therefore belong to 乙, the first 张三 and 李四.
        qint32 id = 0;
        for (TreeNode* node :
             {jia, yi, yi->children[0], bing, bing->children[0], bing->children[1]})
            node->personId = ++id;
        std::ignore = OpenPersonDatabase(db, folder.filePath(QStringLiteral("find.mdb")), "plume");
        Store(2, &PersonFields::burial, "福州鼓山");
        Store(3, &PersonFields::spouseName, "陳氏");
        Store(6, &PersonFields::description, "晚歲歸里，葬於龍崗。");
        dialog = std::make_unique<CFindPersonDlg>(&tree, prompt);
        dialog->SetPersonDatabase(&db.m_connection);
    }

    // Saves a record in which one field differs from an empty baseline. The field is a pointer to
    // a member of PersonFields, so one helper serves them all.
    void Store(qint32 personId, PersonField field, const char* value) {
        PersonFields baseline;
        PersonFields shown;
        shown.*field = Gb(value);
        std::ignore = CPersonStore::Save(db.m_connection, personId, baseline, shown);
    }

    // Types the text as an input method commits it.
    void Type(const QString& text) {
        // A commit inserts at the cursor, so the old text has to go first. An empty text leaves
        // the edit empty.
        dialog->NameEdit()->clear();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(dialog->NameEdit(), &commit);
    }
    // Types the text, then clicks "搜索".
    void Search(const QString& text) {
        Type(text);
        QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
    }

    // Each row as "label | fields | chain".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // Read from the model and not from the view, so the chain is listed even while its column
        // is hidden.
        const PersonMatchModel& results = dialog->Results();
        for (int row = 0; row < results.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < results.columnCount(); ++column)
                cells.append(results.index(row, column).data().toString());
            rows.push_back(cells.join(QStringLiteral(" | ")).toStdString());
        }
        return rows;
    }
    // A click on the box's mark, as the text may be shorter than the box.
    static void ClickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }
    QString Status() const { return dialog->StatusLabel()->text(); }

    // A widget gets keyboard focus only in an active window, so the tests that send keys to a
    // focused control wait for that here.
    void ShowActive() {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // The point is in viewport coordinates, so clicks at it must be sent to the list's viewport
    // and not to the list itself.
    QPoint RowCentre(int row) const {
        QTreeView* list = dialog->ResultList();
        return list->visualRect(list->model()->index(row, 0)).center();
    }
};

// Searches children at every depth. A widget without the property reads as 0, so it can't be taken
// for a control with a real id; no match gives null, which fails the comparison.
template <typename Control> Control* ControlWithId(const QDialog& dialog, int id) {
    for (Control* control : dialog.findChildren<Control*>()) {
        if (control->property("controlId").toInt() == id)
            return control;
    }
    return nullptr;
}

TEST_F(FindFixture, ControlsAsTheDialogOpens) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找"));
    EXPECT_EQ(dialog->font().pointSize(), 10);
    EXPECT_EQ(dialog->font().families().value(0), QStringLiteral("宋体"));
    // The ids are written as numbers, so changing one of the dialog's constants fails here.
    EXPECT_EQ(ControlWithId<QLineEdit>(*dialog, 1012), dialog->NameEdit());
    EXPECT_EQ(ControlWithId<QPushButton>(*dialog, 1029), dialog->SearchButton());
    EXPECT_EQ(ControlWithId<QCheckBox>(*dialog, 1026), dialog->ShowChainBox());
    EXPECT_EQ(ControlWithId<QCheckBox>(*dialog, 1031), dialog->AllFieldsBox());
    EXPECT_EQ(ControlWithId<QTreeView>(*dialog, 1030), dialog->ResultList());
    EXPECT_EQ(dialog->SearchButton()->text(), QStringLiteral("搜索"));
    EXPECT_EQ(dialog->ShowChainBox()->text(), QStringLiteral("显示详细的链信息"));
    EXPECT_EQ(dialog->AllFieldsBox()->text(), QStringLiteral("在全部信息中查找"));
    EXPECT_EQ(dialog->findChildren<QGroupBox*>().size(), 1);
    // The search button is the only push button: there is no OK or Cancel, and the dialog closes
    // by a chosen row or Esc.
    EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 1);
    QStringList headers;
    for (int column = 0; column < dialog->Results().columnCount(); ++column)
        headers.append(dialog->Results().headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, (QStringList{QStringLiteral("姓名"), QStringLiteral("匹配项"),
                                    QStringLiteral("世系")}));

    // The boxes must agree with the members' initial values, which the constructor puts into the
    // controls.
    EXPECT_TRUE(dialog->ShowChainBox()->isChecked());
    EXPECT_FALSE(dialog->AllFieldsBox()->isChecked());
    EXPECT_TRUE(dialog->m_bShowChain);
    EXPECT_FALSE(dialog->m_bAllFields);
    EXPECT_TRUE(dialog->m_strPersonName.isEmpty());
    EXPECT_TRUE(dialog->NameEdit()->text().isEmpty());
    EXPECT_EQ(dialog->Results().rowCount(), 0);
    EXPECT_TRUE(Status().isEmpty());
}

// The geometry is set in the constructor, so it can be checked without showing the dialog.
TEST_F(FindFixture, ControlsFollowTheTemplateOrder) {
    const QRect name = dialog->NameEdit()->geometry();
    const QRect search = dialog->SearchButton()->geometry();
    const QRect list = dialog->ResultList()->geometry();
    EXPECT_LT(name.right(), search.left());
    EXPECT_LT(name.bottom(), dialog->AllFieldsBox()->geometry().top());
    EXPECT_LT(dialog->ShowChainBox()->geometry().bottom(), list.top());
    EXPECT_LT(list.bottom(), dialog->StatusLabel()->geometry().top());
    EXPECT_TRUE(dialog->rect().contains(dialog->StatusLabel()->geometry()));
    EXPECT_TRUE(dialog->findChildren<QGroupBox*>().front()->geometry().contains(list));
    EXPECT_EQ(dialog->NameEdit()->nextInFocusChain(), dialog->SearchButton());
    EXPECT_EQ(dialog->SearchButton()->nextInFocusChain(), dialog->AllFieldsBox());
}

TEST_F(FindFixture, PartOfANameInEitherScriptListsEveryMatchInTreeOrder) {
    // The 张三 under 乙 comes first because 甲's branch precedes 丙's. Each chain runs from the person
    // up to the top-level ancestor.
    const std::vector<std::string> both = {"[3世]张三 | 姓名 | [3世]张三→[2世]乙→[1世]甲",
                                           "[2世]张三 | 姓名 | [2世]张三→[1世]丙"};
    // The queries cover part of a name, the traditional form of a name stored in simplified
    // characters, the whole name, and spaces around it.
    for (const QString& query : {QStringLiteral("三"), QStringLiteral("張"), QStringLiteral("张三"),
                                 QStringLiteral(" 張三 ")}) {
        Search(query);
        EXPECT_EQ(Rows(), both) << query.toStdString();
        EXPECT_EQ(Status(), QStringLiteral("共找到2人。"));
    }
    // Only the query is trimmed; the member keeps the spaces as typed.
    EXPECT_EQ(codepage::ToUtf8(dialog->m_strPersonName), " 張三 ");
    EXPECT_TRUE(prompt.texts().empty());
}

TEST_F(FindFixture, RecordsAreSearchedOnlyWithTheBoxTickedAndTheFieldIsNamed) {
    // 李四's description holds these characters in traditional form, but the box is not ticked yet,
    // so only names are searched and nothing is found.
    Search(QStringLiteral("龙岗"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Status(), kNotFound);

    // Ticking does not search by itself; the next click on the button picks the state up.
    ClickBox(dialog->AllFieldsBox());
    // The last query joins the end of 乙's burial place to the start of 李四's description. It must
    // find nothing, as a match may not run from one person's record into another's.
    const struct {
        const char* query;
        std::vector<std::string> rows;
    } cases[] = {
        {"龙岗", {"[2世]李四 | 补充描述：晚歲歸里，葬於龍崗。 | [2世]李四→[1世]丙"}},
        {"鼓山", {"[2世]乙 | 卒葬：福州鼓山 | [2世]乙→[1世]甲"}},
        {"陈", {"[3世]张三 | 配偶：陳氏 | [3世]张三→[2世]乙→[1世]甲"}},
        {"福州鼓山晚", {}},
    };
    for (const auto& c : cases) {
        Search(QString::fromUtf8(c.query));
        EXPECT_EQ(Rows(), c.rows) << c.query;
        EXPECT_EQ(Status(), c.rows.empty() ? kNotFound : QStringLiteral("共找到1人。")) << c.query;
    }
    EXPECT_TRUE(dialog->m_bAllFields);
}

TEST_F(FindFixture, TheFullerRecordsAreSearchedAndTheirFieldsNamed) {
    PersonRecord bing;
    bing.courtesyName = QStringLiteral("伯仁");
    bing.spouses = {
        {QStringLiteral("原配"), QStringLiteral("林"), QStringLiteral("氏"), {}, {}, {}, {}, {}},
        {QStringLiteral("继配"), QStringLiteral("郑"), QStringLiteral("氏"), {}, {}, {}, {}, {}}};
    bing.events = {
        {QStringLiteral("迁居"), QStringLiteral("咸豐二年"), QStringLiteral("台湾"), {}}};
    // Saved after the dialog was made, yet still found, because the records are read only at the
    // first search with the box ticked. Id 4 is 丙.
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 4, bing));
    ClickBox(dialog->AllFieldsBox());
    // A spouse is matched on surname and suffix joined, so 鄭氏 finds 郑 with 氏 and is named by the
    // title 继配. An event's date and place are named by its kind, as in 迁居日期 and 迁居地点.
    const struct {
        const char* query;
        const char* fields;
    } cases[] = {
        {"伯仁", "字：伯仁"},
        {"鄭氏", "继配：郑氏"},
        {"咸丰", "迁居日期：咸豐二年"},
        {"台湾", "迁居地点：台湾"},
    };
    for (const auto& c : cases) {
        Search(QString::fromUtf8(c.query));
        // 丙 is a top-level person, so the chain is the label alone.
        EXPECT_EQ(Rows(),
                  std::vector<std::string>{std::string("[1世]丙 | ") + c.fields + " | [1世]丙"})
            << c.query;
    }
}

TEST_F(FindFixture, UntickingTheChainHidesItsColumn) {
    Search(QStringLiteral("李"));
    EXPECT_FALSE(dialog->ResultList()->isColumnHidden(PersonMatchModel::ChainColumn));
    // The column goes at once, without a search; m_bShowChain follows only when the next search
    // reads the controls.
    ClickBox(dialog->ShowChainBox());
    EXPECT_TRUE(dialog->ResultList()->isColumnHidden(PersonMatchModel::ChainColumn));
    Search(QStringLiteral("李"));
    EXPECT_FALSE(dialog->m_bShowChain);
    // The search fits the column widths again, and that must not bring the hidden column back.
    EXPECT_TRUE(dialog->ResultList()->isColumnHidden(PersonMatchModel::ChainColumn));
    EXPECT_EQ(dialog->Results().rowCount(), 1);
}

TEST_F(FindFixture, EachSearchReplacesTheResult) {
    Search(QStringLiteral("张"));
    Search(QStringLiteral("甲"));
    EXPECT_EQ(Rows(), std::vector<std::string>{"[1世]甲 | 姓名 | [1世]甲"});
    // No person has this character, so the row of the search before must disappear too.
    Search(QStringLiteral("王"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Status(), kNotFound);
}

TEST_F(FindFixture, EmptyOrBlankNameIsToldAndLeavesTheResult) {
    Search(QStringLiteral("李四"));
    // Neither an empty text nor two spaces may run a search: the row and status of 李四 stay, and
    // each try adds one message to the prompt.
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        Search(blank);
        EXPECT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Status(), QStringLiteral("共找到1人。"));
    }
    EXPECT_EQ(prompt.texts(), (std::vector<QString>{QStringLiteral("请先输入人名！"),
                                                    QStringLiteral("请先输入人名！")}));
}

TEST_F(FindFixture, ChoosingAResultSelectsAndShowsItsNode) {
    // With the tree collapsed first, the expanded parent checked below can only come from choosing
    // the row.
    tree.collapseAll();
    ShowActive();
    Search(QStringLiteral("张三"));
    const TreeNode* deep = tree.Root()->children[0]->children[0]->children[0];
    // One click makes row 0 current, which is enough to select the node; the dialog stays open.
    QTest::mouseClick(dialog->ResultList()->viewport(), Qt::LeftButton, {}, RowCentre(0));
    EXPECT_EQ(tree.GetSelectedItem(), deep);
    EXPECT_TRUE(tree.isExpanded(tree.Model()->IndexFromNode(deep->parent)));
    EXPECT_TRUE(dialog->isVisible()); // to choose another

    // Moves to row 1, the 张三 under 丙, so the keyboard selects in the tree just as a click does.
    QTest::keyClick(dialog->ResultList(), Qt::Key_Down);
    const TreeNode* second = tree.Root()->children[1]->children[0];
    EXPECT_EQ(tree.GetSelectedItem(), second);
    // On a current row Enter activates it and closes the dialog instead of searching again.
    QTest::keyClick(dialog->ResultList(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(tree.GetSelectedItem(), second);
}

TEST_F(FindFixture, DoubleClickOnAResultChoosesItAndCloses) {
    ShowActive();
    Search(QStringLiteral("李四"));
    // The view takes a double click only after the press of its first click.
    QTest::mousePress(dialog->ResultList()->viewport(), Qt::LeftButton, {}, RowCentre(0));
    QTest::mouseRelease(dialog->ResultList()->viewport(), Qt::LeftButton, {}, RowCentre(0));
    QTest::mouseDClick(dialog->ResultList()->viewport(), Qt::LeftButton, {}, RowCentre(0));
    // 李四 is the second child of 丙, the second top-level person.
    EXPECT_EQ(tree.GetSelectedItem(), tree.Root()->children[1]->children[1]);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FindFixture, EnterSearchesWhereverTheFocusIsButOnARow) {
    ShowActive();
    // Each case puts the focus on another control and presses Enter there. The keypad's key is
    // sent with its modifier, as a real keyboard does.
    const struct {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {dialog->NameEdit(), Qt::Key_Return, Qt::NoModifier},
        {dialog->NameEdit(), Qt::Key_Enter, Qt::KeypadModifier},
        {dialog->SearchButton(), Qt::Key_Return, Qt::NoModifier},
        {dialog->AllFieldsBox(), Qt::Key_Return, Qt::NoModifier},
        {dialog->ResultList(), Qt::Key_Return, Qt::NoModifier}, // no row is current
    };
    for (const auto& c : cases) {
        // This name gives exactly one row and the list is empty beforehand, so a single row proves
        // that Enter searched.
        Type(QStringLiteral("李四"));
        c.focus->setFocus();
        ASSERT_TRUE(c.focus->hasFocus());
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_TRUE(dialog->isVisible()) << c.focus->objectName().toStdString();
        EXPECT_EQ(Rows().size(), 1u) << c.focus->objectName().toStdString();
        // Emptying the list also leaves it without a current row, which the last case needs: there
        // Enter on the list has nothing to choose and must search.
        Search(QStringLiteral("王")); // nothing, before the next case
    }
    // The edit was never blank when a search ran, so no message is due.
    EXPECT_TRUE(prompt.texts().empty());
}

TEST_F(FindFixture, EscCloses) {
    ShowActive();
    Type(QStringLiteral("李四"));
    dialog->NameEdit()->setFocus();
    // Esc goes on to QDialog, which rejects; the typed name is never searched and the list stays
    // empty.
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->Results().rowCount(), 0);
}

TEST(FindWithoutTree, FindsNothing) {
    ScriptedPrompt prompt;
    // Without a tree PreparedSearch returns null, so the matches are empty and the status is the
    // plain not-found text. The query is not blank, so the prompt stays silent.
    CFindPersonDlg dialog(nullptr, prompt);
    dialog.NameEdit()->setText(QStringLiteral("张三"));
    QTest::mouseClick(dialog.SearchButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Results().rowCount(), 0);
    EXPECT_EQ(dialog.StatusLabel()->text(), kNotFound);
    EXPECT_TRUE(prompt.texts().empty());
}

TEST(FindWithoutDatabase, NamesAreFoundAndTheUnreadRecordsTold) {
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl tree{genealogy};
    tree.GetGenealogy().InsertNode(Gb("李四"), nullptr)->personId = 1;
    tree.RelabelBelow(tree.Root());
    CFindPersonDlg dialog(&tree, prompt);
    // No database has been set, so the records can't be read although all fields are asked for.
    // The name is still found, and the notice follows the count.
    dialog.AllFieldsBox()->setChecked(true);
    dialog.NameEdit()->setText(QStringLiteral("李"));
    dialog.OnSearch();
    EXPECT_EQ(dialog.Results().rowCount(), 1);
    EXPECT_EQ(dialog.StatusLabel()->text(),
              QStringLiteral("共找到1人。人员资料读不出，只查找了人名。"));
    // The first search left no records behind, so the second tries this connection, fails to read
    // from it and falls back to names again. The notice now follows the not-found text.
    CGenealogyDatabase closed; // a database that was never opened
    dialog.SetPersonDatabase(&closed.m_connection);
    dialog.NameEdit()->setText(QStringLiteral("王"));
    dialog.OnSearch();
    EXPECT_EQ(dialog.StatusLabel()->text(),
              kNotFound + QStringLiteral("人员资料读不出，只查找了人名。"));
    EXPECT_TRUE(prompt.texts().empty());
}

} // namespace
