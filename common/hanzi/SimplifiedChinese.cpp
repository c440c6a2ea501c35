#include "SimplifiedChinese.h"

#include <opencc.h>

#include <QByteArray>
#include <QStringList>

#include <array>
#include <mutex>
#include <utility>

namespace {

// One converter for the program: loading its dictionaries takes tens of
// milliseconds, and a descriptor is not safe to share between threads.
class Converter {
public:
    Converter() : m_handle(opencc_open("t2s.json")) {}
    ~Converter() {
        if (IsOpen())
            opencc_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_handle != kFailed; }

    QString Convert(const QString& text) {
        if (!IsOpen() || text.isEmpty())
            return text;
        const QByteArray utf8 = text.toUtf8();
        const std::lock_guard<std::mutex> lock(m_mutex);
        char* converted = opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size()));
        if (converted == nullptr)
            return text;
        QString result = QString::fromUtf8(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    // NOLINTNEXTLINE(performance-no-int-to-ptr): opencc_open fails with the handle -1
    static inline const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);
    opencc_t m_handle;
    std::mutex m_mutex;
};

Converter& TheConverter() {
    static Converter converter;
    return converter;
}

// The ideographs a traditional character can be: the unified ideographs,
// extension A and the compatibility ideographs.  Characters outside the
// basic plane are left as they are.
constexpr std::pair<char16_t, char16_t> kIdeographRanges[] = {
    {u'\u3400', u'\u4DBF'},
    {u'\u4E00', u'\u9FFF'},
    {u'\uF900', u'\uFAFF'},
};

using CharacterTable = std::array<char16_t, 0x10000>;

CharacterTable MakeCharacterTable() {
    CharacterTable table;
    for (char32_t c = 0; c < table.size(); ++c)
        table[c] = char16_t(c);
    // Every ideograph converted alone, in one call: a line each, so no two
    // of them make a phrase.
    QString all;
    for (const auto& [first, last] : kIdeographRanges) {
        for (char32_t c = first; c <= last; ++c)
            all.append(QChar(char16_t(c))).append(QLatin1Char('\n'));
    }
    const QStringList simplified = TheConverter().Convert(all).split(QLatin1Char('\n'));
    qsizetype line = 0;
    for (const auto& [first, last] : kIdeographRanges) {
        for (char32_t c = first; c <= last; ++c, ++line) {
            // A character that becomes two, or one outside the basic plane,
            // keeps its own form.
            const QString& one = simplified.value(line);
            if (one.size() == 1)
                table[c] = one.front().unicode();
        }
    }
    return table;
}

} // namespace

QString SimplifiedChinese::Of(const QString& text) {
    return TheConverter().Convert(text);
}

bool SimplifiedChinese::IsAvailable() {
    return TheConverter().IsOpen();
}

QChar SimplifiedChinese::OfCharacter(QChar c) {
    static const CharacterTable table = MakeCharacterTable();
    return QChar(table[c.unicode()]);
}
