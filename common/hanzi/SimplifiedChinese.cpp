#include "SimplifiedChinese.h"

#include <opencc.h>

#include <QByteArray>
#include <mutex>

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
        const QString result = QString::fromUtf8(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    static inline const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);
    opencc_t m_handle;
    std::mutex m_mutex;
};

Converter& TheConverter() {
    static Converter converter;
    return converter;
}

} // namespace

QString SimplifiedChinese::Of(const QString& text) {
    return TheConverter().Convert(text);
}

bool SimplifiedChinese::IsAvailable() {
    return TheConverter().IsOpen();
}
