/*
 * Checks how a generation number picks a character from a generation poem and whether a person's
 * name carries that character. The character found by the first step is the optional value that
 * the second takes, and an empty optional means that the poem has none for that generation.
 */
#include "GenerationPoem.h"

#include "PersonRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(GenerationPoemTest, NamesTheCharacterOfEachGeneration) {
    // Five characters count here, 德文永昌世. The comma, line break and space take no position.
    const QString poem = QStringLiteral("德文，\n永昌 世");
    struct Case {
        int poemStart;
        int generation;
        std::optional<QString> expected;
    };
    // The position is generation minus poemStart, counted from zero: start 3 and generation 4 give
    // 1, hence 文. Generation 2 would give -1, and generation 6 from start 1 gives 5, one past the
    // end.
    const Case cases[] = {
        {1, 1, QStringLiteral("德")}, {1, 2, QStringLiteral("文")},
        {1, 3, QStringLiteral("永")}, // the comma and the line break only part verses
        {1, 5, QStringLiteral("世")}, {1, 6, std::nullopt}, // past the poem
        {3, 2, std::nullopt},                               // before it
        {3, 4, QStringLiteral("文")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenerationCharacter(poem, c.poemStart, c.generation), c.expected)
            << c.poemStart << " " << c.generation;
    EXPECT_EQ(GenerationCharacter(QString(), 1, 1), std::nullopt);
}

TEST(GenerationPoemTest, ReadsTheGenealogysPoemBeyondTheBasicPlane) {
    GenealogyRecord genealogy;
    // 𠀾 takes two UTF-16 units in a QString. Counting units instead of characters would return
    // half of it for generation 2 and the other half for 3.
    genealogy.generationPoem = QString::fromUcs4(U"𠀾文");
    genealogy.poemStart = 2;
    EXPECT_EQ(GenerationCharacter(genealogy, 2), QString::fromUcs4(U"𠀾"));
    EXPECT_EQ(GenerationCharacter(genealogy, 3), QStringLiteral("文"));
}

TEST(GenerationPoemTest, LooksForTheCharacterAfterTheSurname) {
    const std::optional<QString> wen = QStringLiteral("文");
    // The character may stand anywhere after the surname, but 文 as the surname itself does not
    // count.
    EXPECT_TRUE(NameCarriesGenerationCharacter(QStringLiteral("林文远"), wen));
    EXPECT_TRUE(NameCarriesGenerationCharacter(QStringLiteral("林远文"), wen));
    EXPECT_FALSE(NameCarriesGenerationCharacter(QStringLiteral("文远"), wen));
    EXPECT_FALSE(NameCarriesGenerationCharacter(QStringLiteral("林德远"), wen));
    // Without a character for the generation there is nothing to miss, so the name passes.
    EXPECT_TRUE(NameCarriesGenerationCharacter(QStringLiteral("林德远"), std::nullopt));
}

} // namespace
