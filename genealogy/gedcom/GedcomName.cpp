#include "GedcomName.h"

#include "ChineseSurname.h"

#include <QStringList>

#include <algorithm>

namespace {

// What follows the surname of a woman known by it and a title ("陈氏",
// "王夫人", "史太君", "赵姨娘", the 封号 of the 族谱): no given name.
bool IsWomansTitle(std::string_view given) {
    static constexpr std::string_view kTitles[] = {"氏",   "夫人", "太夫人", "太君",
                                                   "姨娘", "孺人", "安人",   "宜人",
                                                   "恭人", "令人", "淑人",   "太孺人"};
    return std::find(std::begin(kTitles), std::end(kTitles), given) != std::end(kTitles);
}

// What follows the surname of a Western name: "Jr.", "III".
bool IsGenerationSuffix(std::string_view word) {
    static constexpr std::string_view kSuffixes[] = {"Sr", "Sr.", "Jr", "Jr.", "II", "III", "IV"};
    return std::find(std::begin(kSuffixes), std::end(kSuffixes), word) != std::end(kSuffixes);
}

// The code point at `at` of valid UTF-8 and its length in bytes.
char32_t CodePointAt(std::string_view utf8, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
    const unsigned char lead = byte(0);
    length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    length = std::min(length, utf8.size() - at);
    if (length == 1)
        return lead;
    char32_t point = lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i)
        point = (point << 6) | (byte(i) & 0x3F);
    return point;
}

// Letters of the alphabets that write blanks: ASCII letters and everything
// below the CJK blocks but the punctuation a Chinese name may carry, such
// as the middle dot of a foreign name ("约翰·史密斯").
bool IsSpacedLetter(char32_t point) {
    if (point < 0x80)
        return (point >= 'A' && point <= 'Z') || (point >= 'a' && point <= 'z');
    if (point == 0xB7 || point == 0xD7 || point == 0xF7 || (point >= 0x2000 && point < 0x2070))
        return false;
    return point < 0x2E80;
}

} // namespace

bool IsSpacedScript(std::string_view utf8) {
    size_t length = 0;
    for (size_t at = 0; at < utf8.size(); at += length)
        if (IsSpacedLetter(CodePointAt(utf8, at, length)))
            return true;
    return false;
}

GedcomName GedcomName::Of(std::string_view utf8) {
    GedcomName name;
    if (IsSpacedScript(utf8)) {
        name.spaced = true;
        const size_t end = utf8.find_last_not_of(' ');
        const std::string_view trimmed =
            end == std::string_view::npos ? "" : utf8.substr(0, end + 1);
        std::string_view rest = trimmed;
        size_t blank = rest.rfind(' ');
        if (blank != std::string_view::npos && IsGenerationSuffix(rest.substr(blank + 1))) {
            name.suffix = rest.substr(blank + 1);
            rest = rest.substr(0, rest.find_last_not_of(' ', blank) + 1);
            blank = rest.rfind(' ');
        }
        if (blank == std::string_view::npos) {
            (name.suffix.empty() ? name.given : name.surname) = rest;
        } else {
            name.given = rest.substr(0, rest.find_last_not_of(' ', blank) + 1);
            name.surname = rest.substr(blank + 1);
        }
        return name;
    }
    const ChineseName parts = SplitChineseName(utf8);
    name.surname = parts.surname;
    (IsWomansTitle(parts.given) ? name.suffix : name.given) = parts.given;
    return name;
}

void GedcomName::AppendValue(std::string& out) const {
    out.clear();
    if (spaced && surname.empty()) {
        out.append(given);
        return;
    }
    out.append(given);
    if (!given.empty())
        out.push_back(' ');
    out.append("/").append(surname).append("/");
    if (spaced && !suffix.empty())
        out.push_back(' ');
    out.append(suffix);
}

QString NameFromGedcom(const QString& value) {
    const qsizetype open = value.indexOf(QLatin1Char('/'));
    if (open < 0)
        return value.trimmed();
    qsizetype close = value.indexOf(QLatin1Char('/'), open + 1);
    if (close < 0)
        close = value.size();
    const QString given = value.left(open).trimmed();
    const QString surname = value.mid(open + 1, close - open - 1).trimmed();
    const QString suffix = value.mid(close + 1).trimmed();
    // Blanks inside the parts stay as they are, a no-break space too.
    if (IsSpacedScript((given + surname + suffix).toStdString())) {
        QStringList words{given, surname, suffix};
        words.removeAll(QString());
        return words.join(QLatin1Char(' '));
    }
    return surname + given + suffix;
}
