#include "SimplifiedChinese.h"

#include <gtest/gtest.h>

TEST(SimplifiedChineseTest, TraditionalTextBecomesSimplifiedAndOtherTextStays) {
    ASSERT_TRUE(SimplifiedChinese::IsAvailable());
    const struct {
        const char* text;
        const char* simplified;
    } cases[] = {
        {"乾隆", "乾隆"},                     // the same in both scripts
        {"貞觀三年閏九月", "贞观三年闰九月"}, // an era and a leap month
        {"林紹基葬於龍崗", "林绍基葬于龙岗"},
        {"1765-04-24 Lin", "1765-04-24 Lin"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimplifiedChinese::Of(QString::fromUtf8(c.text)), QString::fromUtf8(c.simplified))
            << c.text;
}

TEST(SimplifiedChineseTest, EachCharacterAloneHasOneSimplifiedForm) {
    ASSERT_TRUE(SimplifiedChinese::IsAvailable());
    const struct {
        char16_t character;
        char16_t simplified;
    } cases[] = {
        {u'慶', u'庆'}, {u'閏', u'闰'}, {u'绪', u'绪'}, // traditional, and already simplified
        {u'乾', u'干'},                                 // alone, even where 乾隆 keeps it
        {u'顗', u'顗'}, // its simplified form is outside the basic plane
        {u'A', u'A'},   {u'１', u'１'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimplifiedChinese::OfCharacter(QChar(c.character)), QChar(c.simplified))
            << QString(QChar(c.character)).toStdString();
}
