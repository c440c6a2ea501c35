/*
 * Drives the genealogy settings dialog the way a user would: it opens on a prepared record, has
 * its fields filled through their object names, and hands back a record that is compared as a
 * whole. That comparison also catches changes to parts nobody typed in, such as the sources. The
 * calendar passed to the dialog may be null.
 */
#include "GenealogySettingsDlg.h"

#include "RecordDates.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

GenealogyRecord Recorded() {
    GenealogyRecord genealogy;
    genealogy.generationPoem = QStringLiteral("德文承绍");
    genealogy.poemStart = 2;
    genealogy.sources = {{3, QStringLiteral("旧谱"), QStringLiteral("光绪八年")}};
    genealogy.front.hallName = QStringLiteral("西河堂");
    return genealogy;
}

template <typename Edit> Edit* Field(QWidget& dialog, const char* name) {
    auto* field = dialog.findChild<Edit*>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

TEST(GenealogySettingsDlgTest, WhatIsTypedComesBackAndTheSourcesStay) {
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_NE(dates, nullptr);
    GenealogySettingsDlg dialog(Recorded(), dates.get());
    EXPECT_EQ(dialog.Edited(), Recorded());

    // The two leading spaces and the final line break must be gone from the result, which expects
    // just the seven characters of the poem.
    Field<QPlainTextEdit>(dialog, "poem")->setPlainText(QStringLiteral("  德文承绍世泽\n"));
    Field<QSpinBox>(dialog, "poemStart")->setValue(3);
    Field<QLineEdit>(dialog, "compiled")->setText(QStringLiteral("民国三十五年"));
    // The reading follows the typed text at once: year 1 of this era is 1912, so year 35 is 1911 +
    // 35 = 1946.
    EXPECT_EQ(dialog.CompiledReading()->text(), QStringLiteral("公元1946年"));
    Field<QPlainTextEdit>(dialog, "conventions")
        ->setPlainText(QStringLiteral("一、本谱以始迁祖为一世。"));

    GenealogyRecord expected = Recorded();
    expected.generationPoem = QStringLiteral("德文承绍世泽");
    expected.poemStart = 3;
    expected.front.compiled = QStringLiteral("民国三十五年");
    expected.front.conventions = QStringLiteral("一、本谱以始迁祖为一世。");
    EXPECT_EQ(dialog.Edited(), expected);
}

TEST(GenealogySettingsDlgTest, TypingStartsInThePoem) {
    GenealogySettingsDlg dialog(Recorded(), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Focus can be checked only once the window is exposed, hence the wait above.
    EXPECT_EQ(QApplication::focusWidget(), Field<QPlainTextEdit>(dialog, "poem"));
}

TEST(GenealogySettingsDlgTest, WithoutACalendarTheYearStandsAsTyped) {
    GenealogySettingsDlg dialog(Recorded(), nullptr);
    Field<QLineEdit>(dialog, "compiled")->setText(QStringLiteral("2026年"));
    EXPECT_TRUE(dialog.CompiledReading()->text().isEmpty());
    EXPECT_EQ(dialog.Edited().front.compiled, QStringLiteral("2026年"));
}

} // namespace
