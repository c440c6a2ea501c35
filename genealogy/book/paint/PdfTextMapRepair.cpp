/*
 * Mends the character maps in a PDF's bytes as these stream past, without changing their number,
 * so that offsets and stream lengths noted elsewhere in the document stay true. Repair first
 * rewrites targets that are radicals to the ideographs sharing their glyph, then adds entries for
 * rare characters the maps leave out. It returns how many leading bytes are finished; the caller
 * keeps the others and passes them in again with more. Bytes may thus come through more than once,
 * so each step has to cope with meeting its own work.
 */
#include "PdfTextMapRepair.h"

#include <QList>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>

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
constexpr std::array<Section, 2> kSections = {
    {{"beginbfrange", "endbfrange", 2}, {"beginbfchar", "endbfchar", 1}}};

// The glyph at index i belongs to first + i, as each character here is one UTF-16 unit; 0 marks
// one the face lacks.
std::vector<quint32> GlyphsOf(const QRawFont& face, char16_t first, char16_t last) {
    QString chars;
    for (char32_t c = first; c <= last; ++c)
        chars += QChar(static_cast<char16_t>(c));
    const QList<quint32> glyphs = face.glyphIndexesForString(chars);
    return {glyphs.begin(), glyphs.end()};
}

// A map's font is named in its descriptor ("/FontName /QMAAAA+NotoSerifCJKsc-Bold").
const QByteArray kFontName = "/FontName /";
// A map holds at most this many entries a block.
constexpr size_t kEntriesABlock = 100;

// Whether the font named at `name` is bold; none when its name may go on
// in the bytes to come.
std::optional<bool> NamesBoldFont(const QByteArray& bytes, qsizetype name) {
    qsizetype end = name + kFontName.size();
    while (end < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[end])))
        ++end;
    if (end == bytes.size())
        return std::nullopt;
    return QByteArrayView(bytes).sliced(name, end - name).endsWith("Bold");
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

// The codes in angle brackets on one line of a map: "<0001> <0008> [<0031>"
// gives 1, 8, 0x31.
std::vector<int> HexCodes(QByteArrayView line) {
    std::vector<int> codes;
    for (qsizetype open = line.indexOf('<'); open >= 0; open = line.indexOf('<', open + 1)) {
        const qsizetype close = line.indexOf('>', open);
        if (close < 0)
            break;
        bool ok = false;
        const int code = line.sliced(open + 1, close - open - 1).toInt(&ok, 16);
        if (!ok)
            break;
        codes.push_back(code);
    }
    return codes;
}

} // namespace

// Fills m_ideographOf by way of the glyphs: a radical gets an entry only if the face draws an
// ideograph with the same glyph. Where several ideographs share a glyph the lowest code point
// wins, and glyph 0, a missing character, matches nothing.
PdfTextMapRepair::PdfTextMapRepair(const QRawFont& face, RareCharacters rare)
    : m_rare(std::move(rare)) {
    const std::vector<quint32> ideographs = GlyphsOf(face, kFirstIdeograph, kLastIdeograph);
    QHash<quint32, char16_t> ideographOfGlyph;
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

// Rewrites four-digit targets in place, passing over the first skipTokens codes, which are glyph
// numbers. In the range line "<0005> <0005> <2F08>" tokens 0 and 1 stay and 2F08 becomes 4EBA, if
// the face draws both with one glyph. A longer code, such as the eight digits of a surrogate pair,
// counts as a token but is left as it is.
void PdfTextMapRepair::RepairLine(char* line, qsizetype length, int skipTokens) const {
    int token = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (line[i] != '<')
            continue;
        const qsizetype close = i + 5;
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
            const auto found = m_ideographOf.constFind(static_cast<char16_t>(value));
            // Ideographs run from 4E00 to 9FFF, so the number has exactly the four digits copied.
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
        const qsizetype beginLength = static_cast<qsizetype>(std::strlen(section.begin));
        for (qsizetype from = 0;;) {
            const qsizetype begin = bytes.indexOf(section.begin, from);
            if (begin < 0)
                break;
            const qsizetype end = bytes.indexOf(section.end, begin);
            if (end < 0) {
                // An open section is held back from its keyword on, so that the next call sees it
                // whole.
                settled = std::min(settled, begin);
                break;
            }
            char* data = bytes.data();
            for (qsizetype line = begin + beginLength; line < end;) {
                qsizetype next = bytes.indexOf('\n', line);
                if (next < 0 || next > end)
                    next = end;
                RepairLine(data + line, next - line, section.skipTokens);
                line = next + 1;
            }
            from = end;
        }
        // A keyword cut at the end shows whole only with the next bytes.
        if (!final)
            settled = std::min(settled, std::max<qsizetype>(0, bytes.size() - beginLength + 1));
    }
    // The 11 bytes kept for a cut "beginbfrange" cover a cut "begincmap" or "/FontName /" as well;
    // a longer keyword here would need a margin of its own.
    if (m_rare)
        settled = std::min(settled, AddRareCharacters(bytes));
    // At the end nothing more can come, so all bytes go, finished or not.
    return final ? bytes.size() : settled;
}

// Takes font names and maps in the order they stand, so that a map is judged by the nearest name
// before it. m_boldNamed outlives the call because a name may leave with an earlier block than its
// map. Returns the start of a name or map that is not whole yet, or else the full size.
qsizetype PdfTextMapRepair::AddRareCharacters(QByteArray& bytes) const {
    for (qsizetype from = 0;;) {
        const qsizetype begin = bytes.indexOf("begincmap", from);
        const qsizetype name = bytes.indexOf(kFontName, from);
        if (name >= 0 && (begin < 0 || name < begin)) {
            const std::optional<bool> bold = NamesBoldFont(bytes, name);
            if (!bold)
                return name; // read whole with the bytes to come
            m_boldNamed = *bold;
            from = name + kFontName.size();
            continue;
        }
        if (begin < 0)
            return bytes.size();
        const qsizetype end = bytes.indexOf("endcmap", begin);
        if (end < 0)
            return begin;
        AddRareCharacters(bytes, begin, end, m_boldNamed);
        from = end;
    }
}

// Hands the glyph numbers a map does not mention to the rare characters in turn: with 1 to 4, 6, 7
// and 9 mapped and three rare characters, 5 and 8 are left out, and the entries go to 5, 8 and 10.
void PdfTextMapRepair::AddRareCharacters(QByteArray& bytes, qsizetype begin, qsizetype end,
                                         bool bold) const {
    const std::vector<char32_t>& rare = m_rare(bold);
    if (rare.empty())
        return;
    const QByteArrayView map = QByteArrayView(bytes).sliced(begin, end - begin);
    // A target of two UTF-16 units is one added already.
    if (map.contains(" <D8"))
        return;
    // The glyphs the map holds: the sources of each range and each entry.
    std::vector<bool> mapped;
    for (const Section& section : kSections) {
        for (qsizetype from = map.indexOf(section.begin); from >= 0;) {
            const qsizetype sectionEnd = map.indexOf(section.end, from);
            if (sectionEnd < 0)
                break;
            for (qsizetype line = map.indexOf('\n', from) + 1; line > 0 && line < sectionEnd;) {
                qsizetype next = map.indexOf('\n', line);
                if (next < 0 || next > sectionEnd)
                    next = sectionEnd;
                const std::vector<int> codes = HexCodes(map.sliced(line, next - line));
                if (static_cast<int>(codes.size()) > section.skipTokens) {
                    // The last source code, the second of a range or the only one of a single
                    // entry: "<0001> <0008> [<0031>" marks glyphs 1 to 8.
                    const auto last = static_cast<size_t>(codes[section.skipTokens - 1]);
                    if (mapped.size() <= last)
                        mapped.resize(last + 1);
                    for (auto glyph = static_cast<size_t>(codes[0]); glyph <= last; ++glyph)
                        mapped[glyph] = true;
                }
                line = next + 1;
            }
            from = map.indexOf(section.begin, sectionEnd);
        }
    }
    // The glyphs the map leaves out are the rare characters, in order.
    // More left out than there are of them would be glyphs of something
    // else (made by shaping): which is which cannot be told then.
    const std::ptrdiff_t leftOut =
        mapped.empty() ? 0 : std::count(std::next(mapped.begin()), mapped.end(), false);
    // Fewer left out is fine: the remaining characters take numbers past the last mapped glyph.
    if (leftOut > static_cast<std::ptrdiff_t>(rare.size()))
        return;
    std::vector<QByteArray> entries;
    for (size_t glyph = 1; entries.size() < rare.size(); ++glyph) {
        if (glyph < mapped.size() && mapped[glyph])
            continue;
        const char32_t c = rare[entries.size()];
        const QString units = QString::fromUcs4(&c, 1);
        // U+20BB7 at glyph 10 gives "<000A> <D842DFB7>" and a newline, 18 bytes. The blank before
        // the target has to stay, as the test for entries already added looks for it.
        entries.push_back(QStringLiteral("<%1> <%2%3>\n")
                              .arg(glyph, 4, 16, QLatin1Char('0'))
                              .arg(units[0].unicode(), 4, 16)
                              .arg(units[1].unicode(), 4, 16)
                              .toUpper()
                              .toLatin1());
    }
    // The room: the blanks between the parts of an entry and, when a small
    // map needs more, the lines that name the map, which readers of a PDF
    // have no use for.
    QByteArray compact;
    compact.reserve(map.size());
    for (qsizetype i = 0; i < map.size(); ++i) {
        // Only blanks between brackets go, since the brackets still part the codes: "<0001> <0008>
        // [" becomes "<0001><0008>[".
        const bool blank = map[i] == ' ' && i > 0 && map[i - 1] == '>' && i + 1 < map.size() &&
                           (map[i + 1] == '<' || map[i + 1] == '[');
        if (!blank)
            compact += map[i];
    }
    // The 32 leave room for one block's keywords: "100 beginbfchar" and "endbfchar" with their
    // newlines take 26.
    const qsizetype needed = static_cast<qsizetype>(entries.size() * entries.front().size()) + 32;
    if (map.size() - compact.size() < needed) {
        for (const char* naming : {"/CIDSystemInfo ", "/CMapName ", "/CMapType "}) {
            const qsizetype line = compact.indexOf(naming);
            const qsizetype next = line < 0 ? -1 : compact.indexOf('\n', line);
            if (next > line)
                compact.remove(line, next + 1 - line);
        }
    }
    // As many as there is room for, the first drawn first.
    for (size_t count = entries.size(); count > 0; --count) {
        QByteArray blocks;
        for (size_t first = 0; first < count; first += kEntriesABlock) {
            const size_t last = std::min(count, first + kEntriesABlock);
            blocks += QByteArray::number(static_cast<qulonglong>(last - first)) + " beginbfchar\n";
            for (size_t i = first; i < last; ++i)
                blocks += entries[i];
            blocks += "endbfchar\n";
        }
        // The blocks land just before endcmap. If not even one entry fits, the loop runs out and
        // the map stays as it was.
        if (compact.size() + blocks.size() <= map.size()) {
            compact += blocks;
            // Blanks fill the map up to its old length, so nothing after it moves and the caller's
            // end still points at endcmap.
            compact += QByteArray(map.size() - compact.size(), ' ');
            bytes.replace(begin, compact.size(), compact);
            return;
        }
    }
}
