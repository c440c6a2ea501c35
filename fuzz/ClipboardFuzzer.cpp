// Clipboard text: whatever the reader accepts is written as text that
// reads back as the same list.

#include "FuzzChecks.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TreeItemList list;
    if (!ReadClipboardText(InputBytes(data, size), list).ok()) {
        Require(list.count == 0 && list.entries.empty(), "a failed read left entries");
        return 0;
    }
    const QByteArray text = WriteClipboardText(list);
    Require(!text.isEmpty(), "the writer gave no text for a list the reader built");
    Require(!text.endsWith('\n'), "the text ends with a line end");
    TreeItemList again;
    Require(ReadClipboardText(text, again).ok(), "the written text does not read");
    RequireSameEntries(list, again, "the written text reads as another list");
    return 0;
}
