#include "TreBinaryFormat.h"

#include "TreeItemList.h"
#include "WritableList.h"

#include <algorithm>

namespace {

// Fixed part of a record: childCount, textLength, state, personId.
constexpr qsizetype kRecordFixedBytes = 2 + 2 + 4 + 4;

// Little-endian reads that never pass the end of the bytes.
class ByteCursor {
public:
    explicit ByteCursor(const QByteArray& bytes) : m_bytes(bytes) {}

    qsizetype Left() const { return m_bytes.size() - m_pos; }

    bool ReadU16(quint16& value) {
        quint32 wide = 0;
        if (!ReadLittleEndian(2, wide))
            return false;
        value = static_cast<quint16>(wide);
        return true;
    }
    bool ReadU32(quint32& value) { return ReadLittleEndian(4, value); }
    bool ReadBytes(qsizetype size, QByteArray& out) {
        if (Left() < size)
            return false;
        out = m_bytes.mid(m_pos, size);
        m_pos += size;
        return true;
    }

private:
    bool ReadLittleEndian(int size, quint32& value) {
        if (Left() < size)
            return false;
        value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_pos + i]);
        m_pos += size;
        return true;
    }

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

bool ReadRecord(ByteCursor& in, TreeItemEntry& entry) {
    quint16 textLength = 0;
    quint32 personId = 0;
    if (!in.ReadU16(entry.childCount) || !in.ReadU16(textLength) ||
        !in.ReadBytes(textLength, entry.text) || !in.ReadU32(entry.state) || !in.ReadU32(personId))
        return false;
    entry.personId = static_cast<qint32>(personId);
    return true;
}

bool IsLoadableShape(const TreeItemList& list) {
    const std::vector<int> levels = list.Levels();
    return !levels.empty() && *std::max_element(levels.begin(), levels.end()) <= kMaxGenerations;
}

void AppendLittleEndian(QByteArray& out, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendRecord(QByteArray& out, const TreeItemEntry& entry) {
    AppendLittleEndian(out, entry.childCount, 2);
    AppendLittleEndian(out, entry.textLength(), 2);
    out.append(entry.text);
    AppendLittleEndian(out, entry.state, 4);
    AppendLittleEndian(out, static_cast<quint32>(entry.personId), 4);
}

} // namespace

TreeFileStatus ParseTreBytes(const QByteArray& bytes, TreeItemList& list,
                             quint32& largestPersonId) {
    list.Clear();
    largestPersonId = 0;
    if (bytes.isEmpty())
        return TreeFileFailure{TTE_EMPTY};
    ByteCursor in(bytes);
    quint16 count = 0;
    if (!in.ReadU16(count))
        return TreeFileFailure{TTE_INVALID_INPUT};
    if (count == 0)
        return TreeFileFailure{TTE_EMPTY};
    if (count > kMaxTreeNodes)
        return TreeFileFailure{TTE_TOO_MANY_NODES};
    if (in.Left() < (qsizetype{count} + 1) * kRecordFixedBytes)
        return TreeFileFailure{TTE_INVALID_INPUT};
    if (!list.Allocate(count))
        return TreeFileFailure{TTE_NO_MEMORY};
    quint32 largest = 0;
    for (TreeItemEntry& entry : list.entries) {
        if (!ReadRecord(in, entry)) {
            list.Clear();
            return TreeFileFailure{TTE_INVALID_INPUT};
        }
        largest = std::max(largest, static_cast<quint32>(entry.personId));
    }
    list.count = count;
    if (!IsLoadableShape(list)) {
        list.Clear();
        return TreeFileFailure{TTE_INVALID_INPUT};
    }
    largestPersonId = largest;
    return {};
}

TreeFileStatus SerializeTre(const TreeItemList& list, QByteArray& bytes) {
    bytes.clear();
    std::vector<int> levels;
    if (TreeFileStatus failure = LevelsForWriting(list, levels))
        return failure;
    if (list.count == 0)
        return {};
    bytes.reserve(2 + (list.count + 1) * kRecordFixedBytes);
    AppendLittleEndian(bytes, list.count, 2);
    for (int i = 0; i <= list.count; ++i)
        AppendRecord(bytes, list.entries[static_cast<size_t>(i)]);
    return {};
}
