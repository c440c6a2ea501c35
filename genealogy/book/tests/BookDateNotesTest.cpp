/*
 * Checks the ages and western years noted beside dates as typed, where an era name shared by
 * dynasties is settled by the other date if it can be.
 */
#include "BookDateNotes.h"

#include "RecordDates.h"

#include <gtest/gtest.h>

#include <memory>

TEST(BookDateNotesTest, GivesAnAgeOnlyFromDatesOfOneReadingAndOfALifeSpan) {
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_TRUE(dates);
    const DateNotes notes = BookDateNotes(*dates);
    const struct {
        const char* birth;
        const char* death;
        const char* age;
    } cases[] = {
        {"道光十二年三月初五", "光绪九年十一月廿二", "享年52岁"},
        // 永乐 was an era of 前凉 and of 明: the 明 death tells which.
        {"永乐四年", "宣德十年", "享年30岁"},
        {"宣德十年", "永乐四年", ""},
        // 天顺 was an era of 元 and of 明 too: nothing tells.
        {"永乐四年", "天顺元年", ""},
        {"道光十二年", "1990年", ""},
        {"道光十二年", "1952年", ""},
        {"1900年", "2019年", "享年120岁"},
        {"", "光绪九年", ""},
        {"不详", "光绪九年", ""},
    };
    // The birth year counts as one: 道光十二年 is 1832 and 光绪九年 1883, so 1883 - 1832 + 1 = 52. From
    // 1900 to 2019 makes 120 and is given; from 1832 to 1952 makes 121 and is left empty.
    for (const auto& c : cases)
        EXPECT_EQ(notes.ageAtDeath(QString::fromUtf8(c.birth), QString::fromUtf8(c.death)),
                  QString::fromUtf8(c.age))
            << c.birth << " " << c.death;
}

TEST(BookDateNotesTest, NamesTheWesternYearAnEraNameHasBesideTheOtherDate) {
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_TRUE(dates);
    const DateNotes notes = BookDateNotes(*dates);
    const QString alone = notes.western(QStringLiteral("永乐四年"), QString());
    EXPECT_TRUE(alone.contains(QStringLiteral("349")) && alone.contains(u'或'))
        << alone.toStdString();
    // The death in 1435 leaves only the later reading, so 或 goes.
    const QString beside = notes.western(QStringLiteral("永乐四年"), QStringLiteral("宣德十年"));
    EXPECT_TRUE(beside.contains(QStringLiteral("1406")) && !beside.contains(u'或'))
        << beside.toStdString();
    // A date already written in western years gets no note.
    EXPECT_EQ(notes.western(QStringLiteral("1921年5月4日"), QStringLiteral("道光十二年")),
              QString());
}
