#include "ReadingForm.h"
#include "MonthTable.h"
#include "ShippedCalendar.h"
#include "SimplifiedChinese.h"

#include <gtest/gtest.h>

namespace {

// The table the calendar file carries simplifies every character as
// OpenCC does, one at a time, so that a date reads alike with or without
// the dictionaries loaded.
TEST(ReadingForm, SimplifiesEveryCharacterAsOpenCCDoes) {
    const ReadingForm& reading = ShippedCalendar().Reading();
    int differing = 0;
    for (char32_t c = 0x2E80; c < 0xFF00; ++c) {
        const QChar character(static_cast<char16_t>(c));
        const QChar simplified = SimplifiedChinese::OfCharacter(character);
        if (character.isSpace())
            continue;
        ASSERT_EQ(reading.Of(QString(character)), QString(simplified)) << static_cast<int>(c);
        differing += simplified != character ? 1 : 0;
    }
    EXPECT_GT(differing, 2000);
}

TEST(ReadingForm, DropsBlanksAndMakesFullWidthSignsAscii) {
    const ReadingForm& reading = ShippedCalendar().Reading();
    EXPECT_EQ(reading.Of(QStringLiteral(" 光緒　２６年（農曆）")),
              QStringLiteral("光绪26年(农历)"));
    EXPECT_EQ(ReadingForm::Typed(QStringLiteral(" 光緒　２６年")), QStringLiteral("光緒26年"));
}

} // namespace
