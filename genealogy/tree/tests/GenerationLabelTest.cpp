/*
 * Checks how a generation mark such as "[3世]" at the front of a label is stripped in place,
 * skipped by a view and put on anew. Gb converts the UTF-8 literals first, so all comparisons are
 * made on encoded bytes.
 */
#include "GenerationLabel.h"

#include "GbText.h"

#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

// A mark needs the bracket, digits, 世 and the closing bracket, all at the very start. Just one is
// removed: "[1世]]b" leaves "]b".
TEST(GenerationLabel, StripGeneration) {
    struct Case {
        const char* label;
        const char* stripped;
    } cases[] = {
        {"[3世]张三", "张三"},
        {"[10世]王五", "王五"},
        {"???", "???"},
        {"]abc", "]abc"},
        {"[1世]", ""},
        {"郵政", "郵政"}, // 郵 ends in the byte "]"
        {"[2世]郵]x", "郵]x"},
        {"[3世x", "[3世x"},
        {"[03世]x", "x"},
        {"[65534世]n", "n"},
        {"[1世]]b", "]b"},
        // Only a generation mark goes; other brackets are the name's.
        {"a]b", "a]b"},
        {"[世]x", "[世]x"},
        {"[3]x", "[3]x"},
        {"文远[长子]", "文远[长子]"},
        {"[长子]文远", "[长子]文远"},
        {"[3世]文远[长子]", "文远[长子]"},
    };
    for (const Case& c : cases) {
        QByteArray text = Gb(c.label);
        StripGeneration(text);
        EXPECT_EQ(text, Gb(c.stripped)) << c.label;
    }
}

TEST(GenerationLabel, BareNameViewsTheLabel) {
    const QByteArray label = Gb("[3世]张三");
    const QByteArrayView bare = BareName(label);
    EXPECT_EQ(bare, Gb("张三"));
    // The view points into the label's own bytes, so the label must outlive it.
    EXPECT_EQ(bare.data(), label.constData() + label.size() - bare.size()); // no copy
    const QByteArray plain = Gb("???");
    EXPECT_EQ(BareName(plain).data(), plain.constData());
}

TEST(GenerationLabel, LabelCarriesUnpaddedGeneration) {
    EXPECT_EQ(GenerationLabel(1, Gb("张三")), Gb("[1世]张三"));
    EXPECT_EQ(GenerationLabel(12, Gb("???")), Gb("[12世]???"));
    QByteArray relabelled = Gb("[3世]李四");
    // Strip before labelling, because GenerationLabel is given the bare name.
    StripGeneration(relabelled);
    EXPECT_EQ(GenerationLabel(4, relabelled), Gb("[4世]李四"));
}

} // namespace
