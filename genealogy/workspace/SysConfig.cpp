/*
 * Converts the start-up settings to and from their binary form and moves them between memory and
 * disk. EncodeSysConfig and ReadLength have to agree on the length prefix, which grows from one
 * byte to three or seven as the name gets longer. Reading gives either a complete set of values or
 * nothing.
 */
#include "SysConfig.h"

#include "AtomicFileWriter.h"
#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"
#include "WholeFileReader.h"

#include <QDir>

namespace {

constexpr quint8 kLongLength = 0xFF;
constexpr quint16 kWideLength = 0xFFFF;
// The archive marks a string of wide characters so; names here are bytes.
constexpr quint16 kWideCharacterMark = 0xFFFE;

// Reads a length as EncodeSysConfig writes it.
bool ReadLength(LittleEndianReader& reader, quint32& length) {
    if (!reader.Read(1, length))
        return false;
    if (length != kLongLength)
        return true;
    // The mark is refused as a length, which is why the encoder never writes 0xFFFE in the
    // two-byte form.
    if (!reader.Read(2, length) || length == kWideCharacterMark)
        return false;
    if (length != kWideLength)
        return true;
    return reader.Read(4, length);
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
        // The limit is 0xFFFE, so that length and 0xFFFF take the four-byte form. A name of 300
        // bytes is written with the prefix FF 2C 01.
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
    LittleEndianReader reader(bytes);
    quint32 autoLoad = 0;
    quint32 length = 0;
    QByteArray name;
    // The fields are read in file order, each only if the one before it succeeded; ReadBytes needs
    // the length just read.
    if (!reader.ReadU32(autoLoad) || !ReadLength(reader, length) ||
        !reader.ReadBytes(length, name) || !reader.AtEnd())
        return std::nullopt;
    return SysConfig{static_cast<qint32>(autoLoad), name};
}

std::optional<SysConfig> ReadSysConfigFile(const QString& path) {
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes).ok()) // a named pipe is never waited on
        return std::nullopt;
    return DecodeSysConfig(bytes);
}

bool WriteSysConfigFile(const QString& folder, const SysConfig& config) {
    // mkpath also succeeds when the folder is there already.
    if (!QDir().mkpath(folder))
        return false;
    const QString path = QDir(folder).filePath(QStringLiteral("sys.cfg"));
    return AtomicFileWriter::Replace(path, EncodeSysConfig(config)).ok();
}
