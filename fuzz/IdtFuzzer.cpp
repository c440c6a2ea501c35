// The outline reader: whatever it accepts and the writer can number (40
// levels at most) reads back as the same list.

#include "FuzzChecks.h"
#include "IndentFormat.h"
#include "TreeItemList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TreeItemList list;
    if (!ParseIndentBytes(InputBytes(data, size), list).ok()) {
        Require(list.count == 0 && list.entries.empty(), "a failed read left entries");
        return 0;
    }
    Require(list.MaxLevel() > 0, "the reader built an inconsistent list");
    QByteArray written;
    if (TreeFileStatus status = SerializeIndent(list, written); !status.ok()) {
        Require(status.error() == TTE_TOO_DEEP && list.MaxLevel() > kMaxIndentLevels,
                "the writer refused a list the reader built");
        return 0;
    }
    TreeItemList again;
    Require(ParseIndentBytes(written, again).ok(), "the written outline does not read");
    RequireSameEntries(list, again, "the written outline reads as another list");
    return 0;
}
