/*
 * Checks the two properties searching rests on: folding keeps the length and works alike on parts
 * and wholes, and FoldedTexts reports each matching text once, at its first hit.
 */
#include "SearchFold.h"

#include "FoldedTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchFoldTest, EachCharacterFoldsToOneAndTheLengthStays) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"林紹基葬於龍崗", "林绍基葬于龙岗"},
        {"林绍基葬于龙岗", "林绍基葬于龙岗"},
        // Alone and in a phrase alike, so a part still folds to a part.
        {"乾", "干"},
        {"乾隆", "干隆"},
        {"ＬＩＮ　Shao １８８３", "lin shao 1883"},
        {"一\n二\r\n三\t四", "一 二  三 四"},
        {"𠀀丁", "𠀀丁"}, // beyond the basic plane: as it is
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString folded = SearchFold::Of(text);
        EXPECT_EQ(folded, QString::fromUtf8(c.folded)) << c.text;
        // Sizes count UTF-16 units: 𠀀丁 has three, as 𠀀 is a surrogate pair, and \r\n becomes two
        // blanks, not one.
        EXPECT_EQ(folded.size(), text.size()) << c.text;
    }
}

TEST(FoldedTextsTest, EachTextHoldingTheQueryOnceWithItsFirstPlace) {
    FoldedTexts texts;
    // The texts go in unfolded; the empty one still takes number 2, so 山 is text 3.
    for (const char* text : {"福州鼓山", "鼓山之陽，鼓山之陰", "", "山", "福州"})
        texts.Append(QString::fromUtf8(text));
    ASSERT_EQ(texts.Count(), 5);
    const struct {
        const char* query;
        // Pairs of text number and offset: 鼓山 occurs in text 1 at 0 and at 5, but only 0 is
        // reported.
        std::vector<std::pair<qsizetype, qsizetype>> hits;
    } cases[] = {
        {"鼓山", {{0, 2}, {1, 0}}},
        {"山", {{0, 3}, {1, 1}, {3, 0}}},
        {"之阴", {{1, 7}}},
        {"州鼓", {{0, 1}}},
        {"山福", {}}, // never across two texts
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<qsizetype, qsizetype>> hits;
        for (const FoldedTexts::Hit& hit : texts.Find(SearchFold::Of(QString::fromUtf8(c.query))))
            hits.emplace_back(hit.text, hit.offset);
        EXPECT_EQ(hits, c.hits) << c.query;
    }
}

} // namespace
