// Every text Convert's window, its about box and its messages show is Chinese.

#include "AboutDlg.h"
#include "ChineseText.h"
#include "CodePage.h"
#include "ConvertDlg.h"
#include "QtTranslations.h"
#include "ScriptedPrompt.h"
#include "WidgetTexts.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ConvertTexts, TheWindowTheAboutBoxAndTheMessagesAreChinese) {
    // Holds the default locale as it stood, so the last line can put it back for tests that run
    // later in the same process.
    const QLocale previous;
    ASSERT_TRUE(InstallQtTranslations()); // as the program does first
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("cvt.dll")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // Both eras contain 56, the year asked for below, so the query has more than one era to match.
    // The bytes are in the program's code page, not UTF-8.
    table.write(codepage::FromUtf8("[东汉(25-220)]\n建武|25|56|\n建武中元|56|57|\n"));
    table.close();
    ScriptedPrompt prompt;
    CConvertDlg dialog(prompt, dir.path() + QLatin1Char('/'));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.dynastyCombo().setCurrentIndex(0);
    dialog.eraList().selectRow(0);
    dialog.adYearEdit().setText(QStringLiteral("56"));
    QTest::mouseClick(&dialog.queryButton(), Qt::LeftButton);
    // Taken now, while the answer to 56 is on show; the refusal of 2051 goes to the prompt and is
    // collected from there.
    QStringList texts = VisibleTexts(dialog);
    dialog.adYearEdit().setText(QStringLiteral("2051")); // out of range: told
    QTest::mouseClick(&dialog.queryButton(), Qt::LeftButton);

    QTest::mouseClick(&dialog.aboutButton(), Qt::LeftButton);
    // The box is looked up while open, so the click must return without waiting for it to be
    // closed.
    auto* about = dialog.findChild<CAboutDlg*>();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    texts += VisibleTexts(*about);
    about->accept();
    ASSERT_FALSE(prompt.shown().empty());
    for (const ScriptedPrompt::Shown& shown : prompt.shown())
        texts << shown.text << shown.caption;
    // An empty list would pass the next check with nothing looked at.
    EXPECT_GT(texts.size(), 20);
    EXPECT_TRUE(TextsWantingChinese(texts).isEmpty())
        << TextsWantingChinese(texts).join(u'\n').toStdString();
    QLocale::setDefault(previous);
}

} // namespace
