#pragma once

#include <QByteArray>
#include <QHash>

class QRawFont;

// Qt's PDF writer gives each embedded font a ToUnicode map from glyphs
// back to characters, taking the lowest code point that shows the glyph.
// In the CJK faces a radical shares its glyph with the ideograph it looks
// like (⽒ U+2F52 and 氏 U+6C0F, ⻓ U+2ED3 and 长 U+957F), so text copied or
// searched in the PDF would read radicals.  This puts the ideographs back:
// it rewrites the targets of the maps in place, four hex digits for four,
// so no offset of the file moves.
class PdfTextMapRepair {
public:
    // The radicals of `face` (U+2E80..U+2FDF) and the ideograph each shares
    // its glyph with.
    explicit PdfTextMapRepair(const QRawFont& face);

    // Repairs the maps that lie whole in `bytes`.  Returns how many leading
    // bytes are settled: all of them when `final`, otherwise all but an
    // unfinished map, or a keyword that may be cut, at the end.
    qsizetype Repair(QByteArray& bytes, bool final) const;

    [[nodiscard]] int RadicalCount() const { return static_cast<int>(m_ideographOf.size()); }

private:
    void RepairLine(char* line, qsizetype length, int skipTokens) const;

    QHash<char16_t, char16_t> m_ideographOf;
};
