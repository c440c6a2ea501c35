#include "DateRegimesDlg.h"

#include "ShippedDates.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(DateRegimesDlgTest, TheRegimesSetShowWithTheGuessedOnesAsTheHint) {
    const CDateRegimesDlg set(ShippedDates(), {QStringLiteral("明"), QStringLiteral("清")},
                              {QStringLiteral("清")});
    EXPECT_EQ(set.Field()->text(), QStringLiteral("明、清"));
    EXPECT_EQ(set.Field()->placeholderText(), QStringLiteral("按日期推测：清"));
    const CDateRegimesDlg none(ShippedDates(), {}, {});
    EXPECT_EQ(none.Field()->text(), QString());
    EXPECT_EQ(none.Field()->placeholderText(), QStringLiteral("按日期推测不出朝代"));
}

// A name the calendar does not know keeps the dialog open and is told; the
// regimes accepted are spelled as the calendar spells them.
TEST(DateRegimesDlgTest, OnlyRegimesOfTheCalendarAreAccepted) {
    CDateRegimesDlg dialog(ShippedDates(), {}, {});
    dialog.Field()->setText(QStringLiteral("明、大秦"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("历表里没有这个朝代：大秦"));
    dialog.Field()->setText(QStringLiteral("後趙，明"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Regimes(), (QStringList{QStringLiteral("后赵"), QStringLiteral("明")}));
}

} // namespace
