#pragma once

#include <QByteArray>
#include <QHash>

#include <functional>
#include <vector>

class QRawFont;

// Qt's PDF writer gives each embedded font a ToUnicode map from glyphs
// back to characters, taking the lowest code point that shows the glyph.
// In the CJK faces a radical shares its glyph with the ideograph it looks
// like (⽒ U+2F52 and 氏 U+6C0F, ⻓ U+2ED3 and 长 U+957F), so text copied or
// searched in the PDF would read radicals.  This puts the ideographs back:
// it rewrites the targets of the maps in place, four hex digits for four,
// so no offset of the file moves.
//
// The maps also leave out every glyph of a character beyond the Basic
// Multilingual Plane (CJK Extension B and on), which copy and search then
// read as nothing.  The writer numbers glyphs in the order they are first
// drawn, so the glyphs missing from a map are those characters in the
// order they were first drawn in its face; they are added, in the room
// the map's blanks between entries give, so that again no offset moves.
class PdfTextMapRepair {
public:
    // The characters beyond the Basic Multilingual Plane drawn in the book
    // face, bold or not, in the order first drawn (DrawnRareCharacters).
    using RareCharacters = std::function<const std::vector<char32_t>&(bool bold)>;

    // The radicals of `face` (U+2E80..U+2FDF) and the ideograph each shares
    // its glyph with.
    explicit PdfTextMapRepair(const QRawFont& face, RareCharacters rare = {});

    // Repairs the maps that lie whole in `bytes`.  Returns how many leading
    // bytes are settled: all of them when `final`, otherwise all but an
    // unfinished map, or a keyword that may be cut, at the end.
    qsizetype Repair(QByteArray& bytes, bool final) const;

    [[nodiscard]] int RadicalCount() const { return static_cast<int>(m_ideographOf.size()); }

private:
    void RepairLine(char* line, qsizetype length, int skipTokens) const;
    // Adds the rare characters to the maps that lie whole in `bytes`;
    // returns how many leading bytes hold no unfinished map.
    qsizetype AddRareCharacters(QByteArray& bytes) const;
    void AddRareCharacters(QByteArray& bytes, qsizetype begin, qsizetype end, bool bold) const;

    QHash<char16_t, char16_t> m_ideographOf;
    RareCharacters m_rare;
    // Whether the font last named is bold: a map follows its font's name,
    // maybe in bytes already written.
    mutable bool m_boldNamed = false;
};
