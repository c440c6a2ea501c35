/*
 * Drives the converter dialog through its widgets and checks what its lists, prompt and result
 * code then show. The fixture writes an era table into a temporary folder, and the dialog reads it
 * once, in its constructor, so a test has to write the table before it builds the dialog. Clicks
 * and keys run the dialog's slots directly, so most checks can follow at once; focus, layout and
 * deferred deletion need events handled first. Messages go to the scripted prompt, where the tests
 * read them back instead of facing a modal box.
 */
#include "ConvertDlg.h"

#include "AboutDlg.h"
#include "CodePage.h"
#include "ScriptedPrompt.h"
#include "YearConversion.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList Lines(QTreeWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        lines << list.topLevelItem(i)->text(0);
    return lines;
}

// The row must exist with its three cells filled, because item() returns null for an empty cell.
// Tests therefore assert the row count first.
QStringList Row(QTableWidget& list, int row) {
    return {list.item(row, 0)->text(), list.item(row, 1)->text(), list.item(row, 2)->text()};
}

class ConvertDialog : public testing::Test {
protected:
    // Writes code-page bytes, the form EraTable parses, not the UTF-8 of the literals. The file is
    // closed when this returns, so a dialog built afterwards reads it whole.
    void WriteTable(const char* utf8) {
        QFile file(dir.filePath(QStringLiteral("cvt.dll")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(codepage::FromUtf8(utf8));
    }
    // The slash is needed because LoadEraTable simply appends the file name to the folder.
    QString Folder() const { return dir.path() + QLatin1Char('/'); }

    // The click reaches OnQuery before mouseClick returns, so callers can check the result list
    // and prompt straight away.
    void Query(CConvertDlg& dialog, const char* text) {
        dialog.adYearEdit().setText(U(text));
        QTest::mouseClick(&dialog.queryButton(), Qt::LeftButton);
    }

    // A new folder per test, so a test that skips WriteTable meets a missing table.
    QTemporaryDir dir;
    ScriptedPrompt prompt;
};

// Neighbouring eras share a year on purpose: 56 belongs to both 建武 and 建武中元, so one query can give
// two answers.
constexpr char kTable[] = "[东汉(25-220)]\n建武|25|56|\n建武中元|56|57|\n"
                          "[魏(220-265)]\n黄初|220|226|\n太和|227|233|\n青龙|233|237|\n";

TEST_F(ConvertDialog, StartsWithTheLastDynastyAndItsEras) {
    WriteTable(kTable);
    CConvertDlg dialog(prompt, Folder());
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(dialog.windowTitle(), U("Tellyr"));
    ASSERT_EQ(dialog.dynastyCombo().count(), 2);
    EXPECT_EQ(dialog.dynastyCombo().itemText(0), U("东汉(25-220)"));
    EXPECT_EQ(dialog.dynastyCombo().currentIndex(), 1);
    ASSERT_EQ(dialog.eraList().rowCount(), 3);
    // The span counts both end years: 226 - 220 + 1 = 7.
    EXPECT_EQ(Row(dialog.eraList(), 0), QStringList({U("黄初"), U("220"), U("7")}));
    EXPECT_EQ(dialog.eraList().horizontalHeaderItem(0)->text(), U("皇帝年号"));
    EXPECT_EQ(dialog.eraList().horizontalHeaderItem(1)->text(), U("起始时间"));
    EXPECT_EQ(dialog.eraList().horizontalHeaderItem(2)->text(), U("时间跨度"));
    EXPECT_EQ(dialog.yearsList().topLevelItemCount(), 0);
    EXPECT_EQ(dialog.resultList().topLevelItemCount(), 0);
    EXPECT_EQ(dialog.queryButton().text(), U("查询"));
    EXPECT_EQ(dialog.aboutButton().text(), U("关于"));
    EXPECT_FALSE(dialog.queryButton().isDefault());
}

TEST_F(ConvertDialog, ChoosingADynastyAndAnEraListsItsYears) {
    WriteTable(kTable);
    CConvertDlg dialog(prompt, Folder());
    // A key press emits `activated`, as a user's choice does; setCurrentIndex would not, and the
    // era list would keep the old dynasty.
    QTest::keyClick(&dialog.dynastyCombo(), Qt::Key_Up);
    ASSERT_EQ(dialog.eraList().rowCount(), 2);
    EXPECT_EQ(Row(dialog.eraList(), 0), QStringList({U("建武"), U("25"), U("32")}));
    EXPECT_EQ(Row(dialog.eraList(), 1), QStringList({U("建武中元"), U("56"), U("2")}));

    dialog.eraList().selectRow(1);
    EXPECT_EQ(Lines(dialog.yearsList()), QStringList({U("丙辰年(建武中元1年)---->公元56年"),
                                                      U("丁巳年(建武中元2年)---->公元57年")}));
    dialog.eraList().selectRow(0);
    EXPECT_EQ(dialog.yearsList().topLevelItemCount(), 32);
    EXPECT_EQ(Lines(dialog.yearsList()).first(), U("乙酉年(建武1年)---->公元25年"));

    // Another dynasty refills the era list; the years of the old era stay.
    QTest::keyClick(&dialog.dynastyCombo(), Qt::Key_Down);
    ASSERT_EQ(dialog.eraList().rowCount(), 3);
    EXPECT_EQ(dialog.eraList().item(2, 0)->text(), U("青龙"));
    // OnEraItemChanged returns early for a negative row or one without its third cell, so emptying
    // and refilling the era list leaves the 32 years alone.
    EXPECT_EQ(dialog.yearsList().topLevelItemCount(), 32);
}

TEST_F(ConvertDialog, QueryShowsTheErasAndAFailedQueryKeepsThem) {
    WriteTable(kTable);
    CConvertDlg dialog(prompt, Folder());
    // Year 56 is the 32nd of 建武 (56 - 25 + 1) and the first of 建武中元; the lines come in table
    // order.
    Query(dialog, "56");
    const QStringList answer = {U("公元56年---->丙辰年(东汉建武32年)"),
                                U("公元56年---->丙辰年(东汉建武中元1年)")};
    EXPECT_EQ(Lines(dialog.resultList()), answer);
    EXPECT_TRUE(prompt.shown().empty());

    Query(dialog, "2051");
    EXPECT_EQ(prompt.texts(), std::vector<QString>{U(kYearRangeMessage)});
    EXPECT_EQ(Lines(dialog.resultList()), answer);
    // OnQuery stores the typed text before it checks the range, so even a refused year is kept
    // here.
    EXPECT_EQ(dialog.adYearText(), U("2051"));

    // 1000 is within the range but in no era of the table: an empty answer clears the list, while
    // a refusal leaves it.
    Query(dialog, "1000");
    EXPECT_EQ(dialog.resultList().topLevelItemCount(), 0);
}

TEST_F(ConvertDialog, WithoutTheTableItTellsAndStillAnswersModernYears) {
    CConvertDlg dialog(prompt, Folder());
    EXPECT_EQ(prompt.texts(), std::vector<QString>{U("重要文件丢失，程序无法提供数据转化功能!")});
    EXPECT_EQ(dialog.dynastyCombo().count(), 0);
    Query(dialog, "1912");
    // The 民国 line does not depend on the table, so it appears even though no era was loaded.
    EXPECT_EQ(Lines(dialog.resultList()), QStringList({U("公元1912年---->壬子年(民国1年)")}));
    Query(dialog, "1000");
    EXPECT_EQ(dialog.resultList().topLevelItemCount(), 0);
    // The one message is from loading; an in-range year without eras adds none.
    EXPECT_EQ(prompt.shown().size(), 1u);
}

// Finds an about box that already exists below the dialog, or returns nullptr.
CAboutDlg* OpenAbout(CConvertDlg& dialog) {
    return dialog.findChild<CAboutDlg*>();
}

TEST_F(ConvertDialog, AboutButtonAndAboutItemOpenTheAboutBox) {
    WriteTable(kTable);
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    QTest::mouseClick(&dialog.aboutButton(), Qt::LeftButton);
    // OnAbout uses open(), which returns at once, so the box can be examined while it is showing.
    CAboutDlg* about = OpenAbout(dialog);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->windowTitle(), U("关于Tellyr"));
    about->accept();
    // The box deletes itself on close through a deferred event, and no event loop runs here to
    // deliver it. Without this line the search below would still find the old box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenAbout(dialog), nullptr);

    EXPECT_EQ(dialog.aboutAction().text(), U("关于 Tellyr(&A)..."));
    EXPECT_EQ(dialog.aboutAction().shortcut(), QKeySequence(Qt::Key_F1));
    dialog.aboutAction().trigger();
    about = OpenAbout(dialog);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), U("关于Tellyr"));
    about->accept();
}

TEST_F(ConvertDialog, EnterQueriesInTheYearFieldAndEndsTheDialogElsewhere) {
    WriteTable(kTable);
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    dialog.adYearEdit().setFocus();
    dialog.adYearEdit().setText(U("1912"));
    QTest::keyClick(&dialog.adYearEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the initial result, so only together with the visibility check does it show
    // that Enter left the dialog open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected); // still running, nothing chosen
    EXPECT_EQ(Lines(dialog.resultList()), QStringList({U("公元1912年---->壬子年(民国1年)")}));

    dialog.adYearEdit().setText(U("2051"));
    QTest::keyClick(&dialog.adYearEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.texts(), std::vector<QString>{U(kYearRangeMessage)});
    EXPECT_EQ(dialog.resultList().topLevelItemCount(), 1);

    dialog.eraList().setFocus();
    QTest::keyClick(&dialog.eraList(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConvertDialog, EscapeEndsTheDialogFromTheYearField) {
    WriteTable(kTable);
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    dialog.adYearEdit().setText(U("1912"));
    QTest::keyClick(&dialog.adYearEdit(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.resultList().topLevelItemCount(), 0);
}

// Dynasties "[朝1]" to "[朝N]", the first with `eras` one-year eras; Up
// in the dynasty box, from the last one, shows the first one's eras.
std::string ManyEras(int dynasties, int eras) {
    std::string table = "[朝1]\n";
    // With e = 3 the line is "号3|103|103|", a span of one year.
    for (int e = 0; e < eras; ++e)
        table += "号" + std::to_string(e) + "|" + std::to_string(100 + e) + "|" +
                 std::to_string(100 + e) + "|\n";
    for (int d = 2; d <= dynasties; ++d)
        table += "[朝" + std::to_string(d) + "]\n";
    return table;
}

TEST_F(ConvertDialog, TabLeavesTheEraListInOneStep) {
    WriteTable(ManyEras(2, 20).c_str());
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    dialog.activateWindow();
    // hasFocus() is true only in the active window, so the focus checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog.dynastyCombo(), Qt::Key_Up); // fills the era list
    ASSERT_EQ(dialog.eraList().rowCount(), 20);
    dialog.eraList().setFocus();
    dialog.eraList().selectRow(3);
    QTest::keyClick(&dialog.eraList(), Qt::Key_Tab);
    EXPECT_TRUE(dialog.yearsList().hasFocus());

    dialog.eraList().setFocus();
    QTest::keyClick(&dialog.eraList(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(dialog.dynastyCombo().hasFocus());
}

TEST_F(ConvertDialog, EraListFillsItsWidthAndShowsWholeRows) {
    WriteTable(ManyEras(2, 40).c_str());
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    QTest::keyClick(&dialog.dynastyCombo(), Qt::Key_Up);
    QTableWidget& list = dialog.eraList();
    ASSERT_EQ(list.rowCount(), 40);
    QCoreApplication::processEvents();
    const int columns = list.horizontalHeader()->length();
    // The columns stretch to the viewport, which is what remains beside a vertical scroll bar.
    EXPECT_EQ(columns, list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());

    // The last row brought into view from the keyboard: the top row stays
    // whole below the header, the current one whole above the bottom.
    list.setFocus();
    list.selectRow(0);
    QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(list.currentRow(), 39);
    // The row under the viewport's top edge; a top of 0 means that it is not cut off.
    const QModelIndex top = list.indexAt(QPoint(1, 0));
    ASSERT_TRUE(top.isValid());
    EXPECT_EQ(list.visualRect(top).top(), 0);
    EXPECT_LE(list.visualRect(list.currentIndex()).bottom(), list.viewport()->height());
}

TEST_F(ConvertDialog, DynastyBoxDropsAboutSixteenRows) {
    WriteTable(ManyEras(60, 1).c_str());
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    QComboBox& combo = dialog.dynastyCombo();
    ASSERT_EQ(combo.count(), 60);
    combo.showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* view = combo.view();
    ASSERT_TRUE(view->isVisible());
    const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
    ASSERT_GT(rowHeight, 0);
    // Whole rows only, by integer division; the bounds allow one row either side of the 16 the
    // dialog asks for.
    const int rowsShown = view->viewport()->height() / rowHeight;
    EXPECT_GE(rowsShown, 15);
    EXPECT_LE(rowsShown, 17);
    combo.hidePopup();
}

} // namespace
