/*
 * Turns the settings, an auto-load number and a default name, into the bytes of sys.cfg and back.
 * The bytes are the number in four little-endian bytes, the name's length in one, three or seven
 * bytes, then the name itself. EncodeSysConfig and TakeLength must agree on where the length
 * changes form, and decoding accepts only input that is used up exactly.
 */
#include "SysConfig.h"

#include "AtomicFileWriter.h"

#include <QDir>
#include <QFile>

namespace {

constexpr quint8 kLongLength = 0xFF;
constexpr quint16 kWideLength = 0xFFFF;
// The archive marks a string of wide characters so; names here are bytes.
constexpr quint16 kWideCharacterMark = 0xFFFE;

void AppendLittleEndian(QByteArray& out, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads little-endian values from the front of a byte string.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes) : m_bytes(bytes) {}

    // Gives nothing and leaves the position where it was when fewer than `size` bytes remain.
    // `size` may be at most 4, the width of the result.
    std::optional<quint32> Take(int size) {
        if (m_bytes.size() - m_pos < size)
            return std::nullopt;
        quint32 value = 0;
        // The step through quint8 keeps a byte such as 0xFF from being widened as a negative char.
        for (int i = 0; i < size; ++i)
            value |= quint32(quint8(m_bytes[m_pos + i])) << (8 * i);
        m_pos += size;
        return value;
    }
    std::optional<QByteArray> TakeBytes(quint32 size) {
        // Compared in 64 bits, so a length as large as 0xFFFFFFFF read from the file cannot turn
        // negative.
        if (quint64(m_bytes.size() - m_pos) < size)
            return std::nullopt;
        QByteArray part = m_bytes.mid(m_pos, size);
        m_pos += size;
        return part;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    // A reference, so the byte string must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

// Input that ends early passes through as an empty optional, which is unequal to each mark.
std::optional<quint32> TakeLength(ByteReader& reader) {
    std::optional<quint32> length = reader.Take(1);
    if (length != kLongLength)
        return length;
    length = reader.Take(2);
    if (length == kWideCharacterMark)
        return std::nullopt;
    if (length != kWideLength)
        return length;
    return reader.Take(4);
}

} // namespace

QByteArray EncodeSysConfig(const SysConfig& config) {
    QByteArray bytes;
    AppendLittleEndian(bytes, static_cast<quint32>(config.autoLoad), 4);
    const auto length = static_cast<quint32>(config.defaultName.size());
    if (length < kLongLength) {
        AppendLittleEndian(bytes, length, 1);
    } else {
        AppendLittleEndian(bytes, kLongLength, 1);
        // 65534 already takes the longest form: in two bytes it would be 0xFFFE, the mark
        // TakeLength refuses. A name of 300 bytes gets the length FF 2C 01.
        if (length < kWideLength - 1u) {
            AppendLittleEndian(bytes, length, 2);
        } else {
            AppendLittleEndian(bytes, kWideLength, 2);
            AppendLittleEndian(bytes, length, 4);
        }
    }
    bytes.append(config.defaultName);
    return bytes;
}

std::optional<SysConfig> DecodeSysConfig(const QByteArray& bytes) {
    ByteReader reader(bytes);
    const std::optional<quint32> autoLoad = reader.Take(4);
    const std::optional<quint32> length = autoLoad ? TakeLength(reader) : std::nullopt;
    const std::optional<QByteArray> name = length ? reader.TakeBytes(*length) : std::nullopt;
    if (!name || !reader.AtEnd())
        return std::nullopt;
    return SysConfig{static_cast<qint32>(*autoLoad), *name};
}

std::optional<SysConfig> ReadSysConfigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DecodeSysConfig(file.readAll());
}

bool WriteSysConfigFile(const QString& folder, const SysConfig& config) {
    if (!QDir().mkpath(folder))
        return false;
    const QString path = QDir(folder).filePath(QStringLiteral("sys.cfg"));
    return AtomicFileWriter::Replace(path, EncodeSysConfig(config)).ok();
}
