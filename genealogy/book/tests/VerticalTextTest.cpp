/*
 * Checks how a string is cut into the units of a vertical column: single characters, punctuation
 * in its vertical form, and Latin or digit runs that stay whole and are turned.
 */
#include "VerticalText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The units as text, a turned run in brackets.
QStringList Shown(const QString& text) {
    QStringList shown;
    for (const VerticalUnit& unit : VerticalUnits(text))
        shown << (unit.turned ? QStringLiteral("[%1]").arg(unit.text) : unit.text);
    return shown;
}

} // namespace

TEST(VerticalTextTest, PunctuationTakesItsVerticalFormAndLatinRunsAreTurned) {
    // The last case holds a character outside the Basic Multilingual Plane: two UTF-16 code units
    // in a QString, which must stay one unit.
    const struct {
        const char* text;
        const char* shown; // the units joined by |
    } cases[] = {
        {"林德厚", "林|德|厚"},
        {"林某（早殇）", "林|某|︵|早|殇|︶"},
        {"《林氏谱》", "︽|林|氏|谱|︾"},
        {"林某—林甲", "林|某|︱|林|甲"},
        {"林甲，字乙。", "林|甲|︐|字|乙|︒"},
        {"「甲」『乙』【丙】〔丁〕", "﹁|甲|﹂|﹃|乙|﹄|︻|丙|︼|︹|丁|︺"},
        {"称为“德厚桥”", "称|为|﹁|德|厚|桥|﹂"},
        {"林John Smith", "林|[John Smith]"},
        {"林(三)", "林|︵|三|︶"},
        {"1916年", "[1916]|年"},
        {"𠀾公", "𠀾|公"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(QString::fromUtf8(c.text)).join(u'|'), QString::fromUtf8(c.shown))
            << c.text;
}
