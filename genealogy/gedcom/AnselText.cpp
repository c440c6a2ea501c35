/*
 * Turns ANSEL bytes into Unicode text, or gives no text when a byte has no meaning or a mark has
 * no letter. ANSEL puts combining marks before their letter and Unicode puts them after it, so
 * DecodeAnsel holds marks back until the next base character has been added.
 */
#include "AnselText.h"

#include <array>

namespace {

// 0xA1..0xC8; 0 where the code is unused.
constexpr std::array<char16_t, 0xC8 - 0xA1 + 1> kSpecial = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, // A1..AA
    0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, // AB..B4
    0x00E6, 0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0,      // B5..BE
    0,      0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, 0x20AC, // BF..C8
};

// 0xE0..0xFE: the combining marks.
constexpr std::array<char16_t, 0xFE - 0xE0 + 1> kCombining = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, // E0..E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, // E8..EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326, // F0..F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,         // F8..FE
};

// 0 stands both for a byte outside the table and for an unused code, so callers need a single
// test.
char16_t Special(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xC8 ? kSpecial[byte - 0xA1] : 0;
}

char16_t Combining(unsigned char byte) {
    return byte >= 0xE0 && byte <= 0xFE ? kCombining[byte - 0xE0] : 0;
}

} // namespace

std::optional<QString> DecodeAnsel(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    QString pendingMarks;
    for (const char raw : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII below.
        const auto byte = static_cast<unsigned char>(raw);
        // An unused code such as 0xFC gives 0 here and in Special, and so ends in the refusal
        // below.
        if (const char16_t mark = Combining(byte)) {
            pendingMarks += QChar(mark);
            continue;
        }
        QChar base;
        if (byte < 0x80)
            base = QLatin1Char(static_cast<char>(byte));
        else if (const char16_t special = Special(byte))
            base = QChar(special);
        else
            return std::nullopt;
        if (!pendingMarks.isEmpty() && base.unicode() < 0x20)
            return std::nullopt; // a diacritic over a line end
        text += base;
        text += pendingMarks;
        pendingMarks.clear();
    }
    if (!pendingMarks.isEmpty())
        return std::nullopt; // a diacritic with no letter after it
    // Joins letter and mark where one character exists: E2 65 becomes e with U+0301, then U+00E9.
    return text.normalized(QString::NormalizationForm_C);
}
