/*
 * Turns the bytes of a binary tree file into a TreeItemList and back. Reading checks the node
 * count and the least size its records need before allocating, then fills the entries in file
 * order and finally checks the shape the child counts describe; a failure on the way clears the
 * list. Writing lets CheckWritable refuse the list first, then computes the exact size and fills
 * the buffer through one advancing pointer.
 */
#include "TreBinaryFormat.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"
#include "TreeItemList.h"
#include "WritableList.h"

#include <algorithm>

namespace {

// Fixed part of a record: childCount, textLength, state, personId.
constexpr qsizetype kRecordFixedBytes = 2 + 2 + 4 + 4;

bool ReadRecord(LittleEndianReader& in, TreeItemEntry& entry) {
    quint16 textLength = 0;
    quint32 personId = 0;
    // The reads run in file order and || stops at the first that fails. The entry may then be half
    // filled, so the caller has to clear the list.
    if (!in.ReadU16(entry.childCount) || !in.ReadU16(textLength) ||
        !in.ReadBytes(textLength, entry.text) || !in.ReadU32(entry.state) || !in.ReadU32(personId))
        return false;
    entry.personId = static_cast<qint32>(personId);
    return true;
}

bool IsLoadableShape(const TreeItemList& list) {
    const std::vector<int> levels = list.Levels();
    // The empty test comes first because max_element would return end(), which must not be
    // dereferenced.
    return !levels.empty() && *std::max_element(levels.begin(), levels.end()) <= kMaxGenerations;
}

// Writes into a buffer sized beforehand, so a clan is serialised without
// a single reallocation.
char* PutRecord(char* out, const TreeItemEntry& entry) {
    out = PutLittleEndian(out, entry.childCount, 2);
    out = PutLittleEndian(out, entry.textLength(), 2);
    out = std::copy(entry.text.cbegin(), entry.text.cend(), out);
    out = PutLittleEndian(out, entry.state, 4);
    return PutLittleEndian(out, static_cast<quint32>(entry.personId), 4);
}

} // namespace

TreeFileStatus ParseTreBytes(const QByteArray& bytes, TreeItemList& list,
                             quint32& largestPersonId) {
    list.Clear();
    largestPersonId = 0;
    if (bytes.isEmpty())
        return TreeFileStatus::Failure(TTE_EMPTY);
    LittleEndianReader in(bytes);
    quint16 count = 0;
    if (!in.ReadU16(count))
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    if (count == 0)
        return TreeFileStatus::Failure(TTE_EMPTY);
    if (count > kMaxTreeNodes)
        return TreeFileStatus::Failure(TTE_TOO_MANY_NODES);
    // Refuses a count the data cannot hold before memory is taken for it: 3 nodes need 4 records
    // with the sentinel, at least 48 bytes.
    if (in.Left() < (qsizetype{count} + 1) * kRecordFixedBytes)
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    if (!list.Allocate(count))
        return TreeFileStatus::Failure(TTE_NO_MEMORY);
    quint32 largest = 0;
    for (TreeItemEntry& entry : list.entries) {
        if (!ReadRecord(in, entry)) {
            list.Clear();
            return TreeFileStatus::Failure(TTE_INVALID_INPUT);
        }
        // Compared unsigned, so a person id of -1 counts as 4294967295.
        largest = std::max(largest, static_cast<quint32>(entry.personId));
    }
    list.count = count;
    if (!IsLoadableShape(list)) {
        list.Clear();
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    }
    largestPersonId = largest;
    return TreeFileStatus::Ok();
}

TreeFileStatus SerializeTre(const TreeItemList& list, QByteArray& bytes) {
    bytes.clear();
    if (TreeFileStatus status = CheckWritable(list); !status.ok())
        return status;
    // Returns before entry 0 is touched, as a cleared list has no sentinel.
    if (list.count == 0)
        return TreeFileStatus::Ok();
    const auto used = list.entries.begin() + list.count + 1;
    // An unnamed sentinel and one node with a 4-byte name give 2 + 2 * 12 + 4 = 30. PutRecord
    // checks no bounds, so this sum must match what it writes.
    qsizetype size = 2 + (list.count + 1) * kRecordFixedBytes;
    for (auto entry = list.entries.begin(); entry != used; ++entry)
        size += entry->text.size();
    bytes.resize(size);
    char* out = PutLittleEndian(bytes.data(), list.count, 2);
    for (auto entry = list.entries.begin(); entry != used; ++entry)
        out = PutRecord(out, *entry);
    return TreeFileStatus::Ok();
}
