/*
 * Tests the date query group, mostly inside the real dialog, with the calendar file copied into a
 * temporary program folder. The copy has to be there before the dialog is made, because the group
 * loads its tables in its constructor. Answers are read from the result list, and messages from
 * the scripted prompt.
 */
#include "DateConversionGroup.h"
#include "ConvertDlg.h"
#include "ScriptedPrompt.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QStringList Lines(QTreeWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        lines << list.topLevelItem(i)->text(0);
    return lines;
}

class DateGroup : public testing::Test {
protected:
    QString Folder() const { return dir.path() + QLatin1Char('/'); }
    // The day tables the build packed, beside a dialog of the test's own.
    void CopyCalendar() {
        // QFile::copy refuses to overwrite, so this can be called once per test; each test has a
        // folder of its own.
        ASSERT_TRUE(QFile::copy(QStringLiteral(CALENDAR_FILE),
                                dir.filePath(QStringLiteral("calendar.dat"))));
    }
    // Returns what the list shows after the click, which is the old content if the query stopped
    // early.
    static QStringList Query(DateConversionGroup& group, const char* text) {
        group.dateEdit().setText(QString::fromUtf8(text));
        QTest::mouseClick(&group.queryButton(), Qt::LeftButton);
        return Lines(group.resultList());
    }

    // Both outlive the widgets, which are locals of the tests; the group keeps a reference to its
    // prompt.
    QTemporaryDir dir;
    ScriptedPrompt prompt;
};

TEST_F(DateGroup, TheDialogShowsOneLinePerAnswerOrTheReason) {
    CopyCalendar();
    CConvertDlg dialog(prompt, Folder());
    auto* group = dialog.findChild<DateConversionGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("日期换算"));
    // A date in an era, a Western date that two dynasties both counted, and a day before the era
    // began, which gives a reason instead of an answer.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"乾隆三十年三月初五",
         {QStringLiteral("清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三")}},
        {"1368-01-23",
         {QStringLiteral("元 至正二十八年正月初四 乙亥日"),
          QStringLiteral("明 洪武元年正月初四 乙亥日")}},
        {"洪武元年正月初三", {QStringLiteral("明 洪武元年正月始于初四")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Query(*group, c.text), c.lines) << c.text;
    // The cvt.dll of this folder is missing, and only that is told.
    EXPECT_EQ(prompt.shown().size(), 1u);
}

// Enter in the date field ended the program with the typed date unread.
TEST_F(DateGroup, EnterInTheDateFieldRunsTheQuery) {
    CopyCalendar();
    CConvertDlg dialog(prompt, Folder());
    dialog.show();
    auto* group = dialog.findChild<DateConversionGroup*>();
    ASSERT_NE(group, nullptr);
    group->dateEdit().setFocus();
    group->dateEdit().setText(QStringLiteral("康熙元年正月初一"));
    QTest::keyClick(&group->dateEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Asserted first, because front() on an empty list is undefined.
    ASSERT_EQ(Lines(group->resultList()).size(), 1);
    EXPECT_TRUE(Lines(group->resultList()).front().contains(QStringLiteral("1662-02-18")));
}

TEST_F(DateGroup, WithoutTheDayTablesAQueryTellsSoAndShowsNothing) {
    // Built without the dialog, so the message about the missing era file does not mix with the
    // one expected here.
    DateConversionGroup group(prompt, Folder(), nullptr);
    EXPECT_TRUE(Query(group, "乾隆三十年三月初五").isEmpty());
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("重要文件丢失，程序无法换算日期!")});
}

} // namespace
