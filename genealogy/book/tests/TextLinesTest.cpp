#include "TextLines.h"

#include <gtest/gtest.h>

namespace {

// At 10 pt under the em measure a Chinese character is 3.53 mm wide.
constexpr double kEm = 10 * kMmPerPoint;

QStringList Texts(const std::vector<TextLine>& lines) {
    QStringList texts;
    for (const TextLine& line : lines) {
        QString text;
        for (const TextPiece& piece : line.pieces)
            text += piece.text;
        texts << text;
    }
    return texts;
}

} // namespace

TEST(TextLinesTest, BreaksAsChineseIsSet) {
    const TextLines lines(EmTextMeasure(), 10);
    const struct {
        const char* text;
        double widthEms;
        const char* expected; // lines joined by "|"
    } cases[] = {
        {"林德厚长子生于道光", 4, "林德厚长|子生于道|光"},
        {"林德厚，长子", 3, "林德|厚，长|子"}, // "，" would start the second line
        {"一二三。", 3, "一二|三。"},
        {"一二）。三", 3, "一|二）。|三"}, // neither mark starts a line
        {"一二（三四", 3, "一二|（三四"},  // "（" would end the first
        {"一二“三”", 3, "一二|“三”"},
        {"卒于公元1916年", 6, "卒于|公元1916年"}, // a number keeps its unit and 公元
        {"卒年89岁", 3.5, "卒年|89岁"},
        {"林abcdef", 3, "林|abcdef"},      // a word that overruns a little is squeezed in
        {"林abcdefgh", 3, "林|abcde|fgh"}, // and cut where it must be
        {"生于\n字仁甫", 10, "生于|字仁甫"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        const std::vector<TextLine> broken =
            lines.Break({{QString::fromUtf8(c.text), false}}, c.widthEms * kEm, 0);
        EXPECT_EQ(Texts(broken).join(u'|'), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(TextLinesTest, KeepsWeightsAndIndentsTheFirstLine) {
    const TextLines lines(EmTextMeasure(), 10);
    // The indent takes two of the five ems, so the first line has room for three characters and
    // the later ones for five.
    const std::vector<TextLine> broken =
        lines.Break({{QStringLiteral("林文远"), true}, {QStringLiteral("，德厚长子。"), false}},
                    5 * kEm, 2 * kEm);
    // The "，" that does not fit takes 远 along to the second line.
    EXPECT_EQ(Texts(broken), (QStringList{QStringLiteral("林文"), QStringLiteral("远，德厚长"),
                                          QStringLiteral("子。")}));
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_DOUBLE_EQ(broken[0].indentMm, 2 * kEm);
    EXPECT_DOUBLE_EQ(broken[1].indentMm, 0);
    // A line holding two weights keeps them as separate pieces, and a run cut by a line break
    // stays bold in its second part.
    ASSERT_EQ(broken[1].pieces.size(), 2u);
    EXPECT_TRUE(broken[1].pieces[0].bold);
    EXPECT_EQ(broken[1].pieces[0].text, QStringLiteral("远"));
    EXPECT_FALSE(broken[1].pieces[1].bold);
}

TEST(TextLinesTest, JustifiesEveryLineButAParagraphsLast) {
    const TextLines lines(EmTextMeasure(), 10);
    const double width = 6 * kEm;
    // The closing marks and the number leave the lines short of the margin.
    const std::vector<TextLine> broken = lines.Break(
        {{QStringLiteral("林文远"), true},
         {QStringLiteral("，林德厚长子。生于公元1853年，卒。\n字致之，号松溪。"), false}},
        width, 2 * kEm);
    ASSERT_EQ(Texts(broken).join(u'|'),
              QStringLiteral("林文远，|林德厚长子。|生于|公元1853年，|卒。|字致之，|号松溪。"));
    EXPECT_GT(broken[2].spacingMm, 0);
    EXPECT_LT(broken[3].spacingMm, 0); // squeezed, as "，" may not start a line
    const bool lastOfParagraph[] = {false, false, false, false, true, false, true};
    for (size_t i = 0; i < broken.size(); ++i) {
        if (lastOfParagraph[i]) {
            EXPECT_EQ(broken[i].spacingMm, 0) << i;
            continue;
        }
        EXPECT_NEAR(lines.DrawnWidth(broken[i]), width, 1e-9) << i;
    }
}
