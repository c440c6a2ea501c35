#include "CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace codepage {
namespace {

constexpr char kCodePage[] = "GB18030";

bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool IsTrail2(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}
bool IsDigit4(unsigned char b) {
    return b >= 0x30 && b <= 0x39;
}

// The converter of one direction, opened once per thread: iconv_open loads
// and sets up the converter, which costs more than converting a name, and
// a clan converts hundreds of thousands of them.  Null when iconv has none.
iconv_t Converter(const char* to, const char* from) {
    struct Cache {
        struct Entry {
            const char* to;
            const char* from;
            iconv_t cd;
        };
        std::vector<Entry> entries;
        ~Cache() {
            for (const Entry& entry : entries)
                iconv_close(entry.cd);
        }
    };
    thread_local Cache cache;
    for (const Cache::Entry& entry : cache.entries)
        if (std::strcmp(entry.to, to) == 0 && std::strcmp(entry.from, from) == 0) {
            iconv(entry.cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
            return entry.cd;
        }
    iconv_t cd = iconv_open(to, from);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open fails with the handle -1
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    cache.entries.push_back({to, from, cd});
    return cd;
}

// Runs iconv over the whole input.  `onInvalid` decides what an input
// sequence that cannot be converted becomes; it returns the number of input
// bytes to skip after appending its replacement.
template <typename OnInvalid>
QByteArray Convert(const char* to, const char* from, const char* data, size_t size,
                   OnInvalid onInvalid) {
    iconv_t cd = Converter(to, from);
    if (cd == nullptr)
        return {};
    QByteArray out;
    out.reserve(static_cast<qsizetype>(size) * 2 + 8);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: an invalid or truncated sequence.  Reset so the
        // next conversion starts in the initial state.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t skip = onInvalid(out, in, inLeft);
        in += skip;
        inLeft -= skip;
    }
    return out;
}

// Every two-byte character as iconv reads it: nearly every character of a
// clan's texts has a two-byte form, and they are decoded each time they are
// shown, searched, read as dates or exported, where a call of iconv costs
// many times a lookup.  Looked up by the pair itself, so that a pair that
// is no character needs no test of its own.
class TwoByteTable {
public:
    TwoByteTable() : m_characters(0x10000, 0) {
        iconv_t cd = Converter("UTF-16LE", kCodePage);
        if (cd == nullptr)
            return;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                if (IsTrail2(static_cast<unsigned char>(trail)))
                    m_characters[static_cast<size_t>(lead << 8 | trail)] =
                        Converted(cd, lead, trail);
    }

    // The character of the pair; 0 for a pair iconv does not take as one
    // character of the basic plane.
    [[nodiscard]] char16_t Lookup(unsigned char lead, unsigned char trail) const {
        return m_characters[static_cast<size_t>(lead << 8 | trail)];
    }

private:
    static char16_t Converted(iconv_t cd, int lead, int trail) {
        char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        unsigned char utf16[8];
        char* in = pair;
        size_t inLeft = sizeof pair;
        char* out = reinterpret_cast<char*>(utf16);
        size_t outLeft = sizeof utf16;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (rc == static_cast<size_t>(-1) || inLeft != 0 ||
            out - reinterpret_cast<char*>(utf16) != 2)
            return 0;
        const auto c = static_cast<char16_t>(utf16[0] | utf16[1] << 8);
        return QChar::isSurrogate(c) ? char16_t{0} : c;
    }

    std::vector<char16_t> m_characters;
};

const TwoByteTable& TwoBytes() {
    static const TwoByteTable table;
    return table;
}

// Calls `each` with the character of every pair of `bytes` and returns
// true, or returns false at once at the first byte that is neither ASCII
// nor the start of a two-byte character: four-byte and invalid sequences
// are rare, and left to iconv.
template <typename Each> bool ForEachTwoByteCharacter(const CodePageText& bytes, Each each) {
    const TwoByteTable& table = TwoBytes();
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = from + bytes.size();
    while (from < end) {
        if (*from < 0x80) {
            each(char16_t{*from++});
            continue;
        }
        const char16_t c = end - from >= 2 ? table.Lookup(from[0], from[1]) : char16_t{0};
        if (c == 0)
            return false;
        each(c);
        from += 2;
    }
    return true;
}

} // namespace

CodePageText Encode(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return Convert(kCodePage, "UTF-8", utf8.constData(), static_cast<size_t>(utf8.size()),
                   [](QByteArray& out, const char*, size_t) {
                       out.append('?');
                       return size_t{1};
                   });
}

std::string ToUtf8ThroughIconv(const CodePageText& bytes) {
    QByteArray utf8 =
        Convert("UTF-8", kCodePage, bytes.constData(), static_cast<size_t>(bytes.size()),
                [](QByteArray& out, const char*, size_t) {
                    out.append("\xEF\xBF\xBD");
                    // Skip only the byte that failed, so a bad lead byte
                    // cannot hide the ASCII or character after it.
                    return size_t{1};
                });
    return utf8.toStdString();
}

void AppendUtf8(const CodePageText& bytes, std::string& out) {
    const size_t start = out.size();
    // Every byte gives at most one and a half bytes: ASCII one, a two-byte
    // character at most three.
    out.resize(start + static_cast<size_t>(bytes.size()) * 3 / 2);
    char* to = out.data() + start;
    const auto put = [&to](unsigned c) { *to++ = static_cast<char>(c); };
    const bool whole = ForEachTwoByteCharacter(bytes, [&](char16_t c) {
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6);
            put(0x80 | (c & 0x3F));
        } else {
            put(0xE0 | c >> 12);
            put(0x80 | (c >> 6 & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    });
    if (!whole) {
        out.resize(start);
        out += ToUtf8ThroughIconv(bytes);
        return;
    }
    out.resize(static_cast<size_t>(to - out.data()));
}

std::string ToUtf8(const CodePageText& bytes) {
    std::string utf8;
    AppendUtf8(bytes, utf8);
    return utf8;
}

QString Decode(const CodePageText& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype length = 0;
    if (!ForEachTwoByteCharacter(bytes, [&](char16_t c) { out[length++] = QChar(c); })) {
        const std::string utf8 = ToUtf8ThroughIconv(bytes);
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    text.truncate(length);
    return text;
}

CodePageText FromUtf8(std::string_view utf8) {
    return Encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

bool IsValid(const CodePageText& bytes) {
    bool valid = true;
    Convert("UTF-8", kCodePage, bytes.constData(), static_cast<size_t>(bytes.size()),
            [&valid](QByteArray&, const char*, size_t left) {
                valid = false;
                return left; // stop at the first fault
            });
    return valid;
}

int CharLength(const char* data, qsizetype size, qsizetype pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    if (pos >= size || !IsLead(p[pos]) || pos + 1 >= size)
        return 1;
    if (IsTrail2(p[pos + 1]))
        return 2;
    if (pos + 3 < size && IsDigit4(p[pos + 1]) && IsLead(p[pos + 2]) && IsDigit4(p[pos + 3]))
        return 4;
    return 1;
}

qsizetype FindMark(const CodePageText& text, std::string_view mark, qsizetype from) {
    const qsizetype size = text.size();
    const auto markSize = static_cast<qsizetype>(mark.size());
    if (markSize == 0 || from < 0)
        return -1;
    const char* data = text.constData();
    for (qsizetype pos = from; pos + markSize <= size;) {
        if (std::memcmp(data + pos, mark.data(), mark.size()) == 0)
            return pos;
        pos += CharLength(data, size, pos);
    }
    return -1;
}

qsizetype WholeCharactersEnd(const CodePageText& text, qsizetype from, qsizetype maxBytes) {
    // Walk whole characters: a byte count alone cannot tell a lead byte
    // from a trail byte.
    const qsizetype size = text.size();
    qsizetype end = from;
    while (end < size) {
        const int length = CharLength(text.constData(), size, end);
        if (end + length - from > maxBytes)
            break;
        end += length;
    }
    return end;
}

CodePageText CutToBytes(const CodePageText& text, qsizetype maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    return text.left(WholeCharactersEnd(text, 0, maxBytes));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

CodePageText TrimTrailingBlanks(const CodePageText& text) {
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

} // namespace codepage
