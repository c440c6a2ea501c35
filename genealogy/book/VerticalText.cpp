#include "VerticalText.h"

#include "TextMeasure.h"

#include <QList>
#include <QStringView>

#include <array>
#include <utility>

namespace {

// Horizontal marks and their forms of the CJK Compatibility Forms and
// Vertical Forms blocks; double quotation marks stand as the corner
// brackets a vertical Chinese text quotes with (the single ones are left
// alone, as they are apostrophes in Latin names too).
constexpr std::array<std::pair<char32_t, char32_t>, 32> kVerticalForms = {{
    {U'，', U'︐'}, {U'、', U'︑'}, {U'。', U'︒'}, {U'：', U'︓'}, {U'；', U'︔'}, {U'！', U'︕'},
    {U'？', U'︖'}, {U'〖', U'︗'}, {U'〗', U'︘'}, {U'…', U'︙'},  {U'—', U'︱'},  {U'–', U'︲'},
    {U'（', U'︵'}, {U'）', U'︶'}, {U'(', U'︵'},  {U')', U'︶'},  {U'｛', U'︷'}, {U'｝', U'︸'},
    {U'〔', U'︹'}, {U'〕', U'︺'}, {U'【', U'︻'}, {U'】', U'︼'}, {U'《', U'︽'}, {U'》', U'︾'},
    {U'〈', U'︿'}, {U'〉', U'﹀'}, {U'「', U'﹁'}, {U'」', U'﹂'}, {U'『', U'﹃'}, {U'』', U'﹄'},
    {U'“', U'﹁'},  {U'”', U'﹂'},
}};

// Turned with the Latin letters round them rather than set upright.
bool JoinsLatinRun(char32_t c) {
    return !IsWideCharacter(c) && VerticalForm(c) == c;
}

} // namespace

char32_t VerticalForm(char32_t c) {
    for (const auto& [horizontal, vertical] : kVerticalForms)
        if (horizontal == c)
            return vertical;
    return c;
}

std::vector<VerticalUnit> VerticalUnits(const QString& text) {
    std::vector<VerticalUnit> units;
    const QList<uint> characters = QStringView(text).toUcs4();
    for (qsizetype i = 0; i < characters.size();) {
        if (!JoinsLatinRun(characters[i])) {
            const char32_t upright = VerticalForm(characters[i]);
            units.push_back({QString::fromUcs4(&upright, 1), false});
            ++i;
            continue;
        }
        QString run;
        for (; i < characters.size() && JoinsLatinRun(characters[i]); ++i) {
            const char32_t c = characters[i];
            run += QString::fromUcs4(&c, 1);
        }
        run = run.trimmed();
        if (!run.isEmpty())
            units.push_back({std::move(run), true});
    }
    return units;
}
