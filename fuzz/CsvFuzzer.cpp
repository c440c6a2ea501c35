// The table reader: the first input byte picks the delimiter, the rest is
// the table.  Whatever the reader accepts reads back as the same list, but
// for the one thing the layout cannot say: a name that ends in a lone lead
// byte, written before a delimiter that can be a second byte ("|"), reads
// back as one character with it.

#include "CodePage.h"
#include "DelimitedFormat.h"
#include "FuzzChecks.h"
#include "TreeItemList.h"

namespace {

constexpr char kDelimiters[] = {',', '\t', '|', ';', ' ', '@', '\xA1'};

// True when `name` followed by `delimiter` hides the delimiter in its last
// character.
bool SwallowsDelimiter(const QByteArray& name, char delimiter) {
    return codepage::WholeCharactersEnd(name + delimiter, 0, name.size()) < name.size();
}

bool AnyNameSwallows(const TreeItemList& list, char delimiter) {
    for (size_t i = 1; i <= list.count; ++i)
        if (SwallowsDelimiter(list.entries[i].text, delimiter))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const char delimiter = kDelimiters[data[0] % sizeof kDelimiters];
    TreeItemList list;
    if (!ParseDelimitedBytes(InputBytes(data + 1, size - 1), delimiter, list).ok()) {
        Require(list.count == 0 && list.entries.empty(), "a failed read left entries");
        return 0;
    }
    QByteArray written;
    Require(SerializeDelimited(list, delimiter, written).ok(),
            "the writer refused a list the reader built");
    TreeItemList again;
    const bool readsAgain = ParseDelimitedBytes(written, delimiter, again).ok();
    if (readsAgain && SameEntries(list, again))
        return 0;
    Require(AnyNameSwallows(list, delimiter), "the written table reads as another list");
    return 0;
}
