#pragma once

#include <QByteArray>
#include <QtGlobal>

// Reads unsigned little-endian values and byte runs from the front of a
// byte string, never past its end.  A read that does not fit in what is
// left returns false and consumes nothing.  The bytes must outlive the
// reader.  Inline: the tree-file reader calls it for every field.
class LittleEndianReader {
public:
    explicit LittleEndianReader(const QByteArray& bytes) : m_bytes(bytes) {}
    explicit LittleEndianReader(QByteArray&&) = delete;

    [[nodiscard]] qsizetype Left() const { return m_bytes.size() - m_pos; }
    [[nodiscard]] bool AtEnd() const { return m_pos == m_bytes.size(); }

    // A value of `size` bytes, 1 to 4.
    [[nodiscard]] bool Read(int size, quint32& value) {
        if (Left() < size)
            return false;
        quint32 read = 0;
        for (int i = size - 1; i >= 0; --i)
            read = (read << 8) | static_cast<unsigned char>(m_bytes[m_pos + i]);
        value = read;
        m_pos += size;
        return true;
    }
    [[nodiscard]] bool ReadU16(quint16& value) {
        quint32 wide = 0;
        if (!Read(2, wide))
            return false;
        value = static_cast<quint16>(wide);
        return true;
    }
    [[nodiscard]] bool ReadU32(quint32& value) { return Read(4, value); }
    // The next `size` bytes as they stand.
    [[nodiscard]] bool ReadBytes(qsizetype size, QByteArray& out) {
        if (Left() < size)
            return false;
        out = m_bytes.mid(m_pos, size);
        m_pos += size;
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};
