// The binary reader: whatever it accepts, the writer gives back byte for
// byte (bytes after the last record aside), and reading that again gives
// the same list.

#include "FuzzChecks.h"
#include "TreBinaryFormat.h"
#include "TreeItemList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = InputBytes(data, size);
    TreeItemList list;
    quint32 largest = 0;
    if (!ParseTreBytes(bytes, list, largest).ok()) {
        Require(list.count == 0 && list.entries.empty(), "a failed read left entries");
        return 0;
    }
    QByteArray written;
    Require(SerializeTre(list, written).ok(), "the writer refused a list the reader built");
    Require(bytes.startsWith(written), "the written file differs from the bytes read");
    TreeItemList again;
    quint32 largestAgain = 0;
    Require(ParseTreBytes(written, again, largestAgain).ok(), "the written file does not read");
    RequireSameEntries(list, again, "the written file reads as another list");
    Require(largest == largestAgain, "the largest person id changed");
    return 0;
}
