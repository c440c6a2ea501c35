/*
 * Finds the ToUnicode sections in a stream of PDF bytes and replaces radicals in their targets by
 * the ideographs that share their glyphs. The constructor builds the table from the face. Repair
 * then locates each whole section and hands it line by line to RepairLine, which overwrites digits
 * in place. Sections cut off at the end of the bytes are held back until a later call brings the
 * rest.
 */
#include "PdfTextMapRepair.h"

#include <QList>
#include <QRawFont>

#include <array>
#include <cstring>

namespace {

constexpr char16_t kFirstRadical = 0x2E80;
constexpr char16_t kLastRadical = 0x2FDF;
constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr char16_t kLastIdeograph = 0x9FFF;

struct Section {
    const char* begin;
    const char* end;
    int skipTokens; // the source codes at the start of each line
};
// A bfrange line has the first and last source code before its target, a bfchar line a single
// source code. Source codes are glyph codes and must not be changed.
constexpr std::array<Section, 2> kSections = {
    {{"beginbfrange", "endbfrange", 2}, {"beginbfchar", "endbfchar", 1}}};

// The characters all lie in the BMP, one UTF-16 unit each, so entry i belongs to `first` + i.
std::vector<quint32> GlyphsOf(const QRawFont& face, char16_t first, char16_t last) {
    QString chars;
    for (char32_t c = first; c <= last; ++c)
        chars += QChar(static_cast<char16_t>(c));
    const QList<quint32> glyphs = face.glyphIndexesForString(chars);
    return {glyphs.begin(), glyphs.end()};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

PdfTextMapRepair::PdfTextMapRepair(const QRawFont& face) {
    const std::vector<quint32> ideographs = GlyphsOf(face, kFirstIdeograph, kLastIdeograph);
    QHash<quint32, char16_t> ideographOfGlyph;
    // Glyph 0 means the face lacks the character; without this check, missing characters would all
    // seem to share a glyph. Where several ideographs share one, the lowest is kept.
    for (size_t i = 0; i < ideographs.size(); ++i)
        if (ideographs[i] != 0 && !ideographOfGlyph.contains(ideographs[i]))
            ideographOfGlyph.insert(ideographs[i], static_cast<char16_t>(kFirstIdeograph + i));
    const std::vector<quint32> radicals = GlyphsOf(face, kFirstRadical, kLastRadical);
    for (size_t i = 0; i < radicals.size(); ++i) {
        const auto found = ideographOfGlyph.constFind(radicals[i]);
        if (radicals[i] != 0 && found != ideographOfGlyph.constEnd())
            m_ideographOf.insert(static_cast<char16_t>(kFirstRadical + i), *found);
    }
}

// Counts the <...> tokens of a line and rewrites those after the first `skipTokens`. With 2 to
// skip, "<0012> <0012> <2F52>" becomes "<0012> <0012> <6C0F>" if the face pairs those two.
void PdfTextMapRepair::RepairLine(char* line, qsizetype length, int skipTokens) const {
    int token = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (line[i] != '<')
            continue;
        const qsizetype close = i + 5;
        // Only tokens of exactly four digits are candidates. A longer one, such as a target of
        // several UTF-16 units, is counted but left as it is.
        if (close >= length || line[close] != '>') {
            ++token;
            continue;
        }
        int value = 0;
        bool hex = true;
        for (qsizetype k = i + 1; k < close && hex; ++k) {
            const int digit = HexValue(line[k]);
            hex = digit >= 0;
            value = value * 16 + digit;
        }
        if (hex && token++ >= skipTokens) {
            // Ideographs in the table run from 4E00 to 9FFF, so the number always has the four
            // digits that are copied.
            const auto found = m_ideographOf.constFind(static_cast<char16_t>(value));
            if (found != m_ideographOf.constEnd())
                std::memcpy(line + i + 1,
                            QByteArray::number(static_cast<int>(*found), 16).toUpper().constData(),
                            4);
        }
        i = close;
    }
}

qsizetype PdfTextMapRepair::Repair(QByteArray& bytes, bool final) const {
    qsizetype settled = bytes.size();
    for (const Section& section : kSections) {
        // Unless `final`, one byte less than the keyword is held back at the end: 11 bytes for
        // "beginbfrange", 10 for "beginbfchar". The smaller `settled` wins.
        const qsizetype beginLength = static_cast<qsizetype>(std::strlen(section.begin));
        for (qsizetype from = 0;;) {
            const qsizetype begin = bytes.indexOf(section.begin, from);
            if (begin < 0)
                break;
            const qsizetype end = bytes.indexOf(section.end, begin);
            if (end < 0) {
                // The section's end is still to come, so everything from its opening keyword on
                // waits for the next call.
                settled = std::min(settled, begin);
                break;
            }
            char* data = bytes.data();
            for (qsizetype line = begin + beginLength; line < end;) {
                qsizetype next = bytes.indexOf('\n', line);
                if (next < 0 || next > end)
                    next = end;
                // The length never changes, so `data` and `end` stay valid. A section seen again
                // in a later call is not altered twice, as no ideograph is a key of the table.
                RepairLine(data + line, next - line, section.skipTokens);
                line = next + 1;
            }
            from = end;
        }
        // A keyword cut at the end shows whole only with the next bytes.
        if (!final)
            settled = std::min(settled, std::max<qsizetype>(0, bytes.size() - beginLength + 1));
    }
    return final ? bytes.size() : settled;
}
