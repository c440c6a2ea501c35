#include "VerticalLines.h"

#include <gtest/gtest.h>

namespace {

// At 10 pt under the em measure a Chinese character is 3.53 mm long down a column.
constexpr double kEm = 10 * kMmPerPoint;

// Each column's cells joined, a turned run in brackets.
QString Shown(const std::vector<VerticalColumn>& columns) {
    QStringList shown;
    for (const VerticalColumn& column : columns) {
        QString text;
        for (const VerticalCell& cell : column.cells)
            text += cell.turned ? QStringLiteral("[%1]").arg(cell.text) : cell.text;
        shown << text;
    }
    return shown.join(u'|');
}

} // namespace

TEST(VerticalLinesTest, BreaksColumnsAsChineseIsSetWithVerticalMarks) {
    const VerticalLines lines(EmTextMeasure(), 10);
    const struct {
        const char* text;
        double heightEms;
        const char* expected; // columns joined by "|"
    } cases[] = {
        {"林德厚长子生于道光", 4, "林德厚长|子生于道|光"},
        {"林德厚，长子", 3, "林德|厚︐长|子"}, // "，" would start the second column
        {"一二）。三", 3, "一|二︶︒|三"},     // neither mark starts a column
        {"一二（三四", 3, "一二|︵三四"},      // "（" would end the first
        {"称为“德厚桥”", 3, "称为|﹁德厚|桥﹂"},
        // A Latin "(" stands upright in an em of its own, so "(一)(二)" is
        // six ems long, not the 4.4 it is wide.
        {"(一)(二)", 5, "︵一︶|︵二︶"},
        {"卒于公元1916年", 6, "卒于|公元[1916]年"}, // a number keeps its unit and 公元
        {"享年89岁", 3, "享年|[89]岁"},
        {"林John Smith", 8, "林[John Smith]"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        const std::vector<VerticalColumn> broken =
            lines.Break({{QString::fromUtf8(c.text), false}}, c.heightEms * kEm, 0);
        EXPECT_EQ(Shown(broken), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(VerticalLinesTest, PlacesCellsDownTheColumnWithTheirWeights) {
    const VerticalLines lines(EmTextMeasure(), 10);
    const std::vector<VerticalColumn> broken =
        lines.Break({{QStringLiteral("林文远"), true}, {QStringLiteral("，生于1853年。"), false}},
                    7.5 * kEm, 2 * kEm);
    ASSERT_EQ(Shown(broken), QStringLiteral("林文远︐生|于[1853]年︒"));
    const VerticalColumn& first = broken[0];
    // The first column starts two ems down; the name is bold, the rest not.
    EXPECT_DOUBLE_EQ(first.cells[0].topMm, 2 * kEm);
    EXPECT_TRUE(first.cells[0].bold && first.cells[2].bold);
    EXPECT_FALSE(first.cells[3].bold);
    // A column followed by more of its paragraph reaches its foot.
    EXPECT_NEAR(first.cells.back().topMm + kEm, 7.5 * kEm, 1e-9);
    // Each cell starts where the one above ends; the digits are as long as they are wide.
    const VerticalColumn& second = broken[1];
    for (size_t i = 1; i < second.cells.size(); ++i)
        EXPECT_DOUBLE_EQ(second.cells[i].topMm,
                         second.cells[i - 1].topMm + second.cells[i - 1].lengthMm);
    EXPECT_TRUE(second.cells[1].turned);
    EXPECT_DOUBLE_EQ(second.cells[1].lengthMm, 4 * 0.6 * kEm);
    EXPECT_DOUBLE_EQ(second.cells[0].topMm, 0);
}
