/*
 * Turns a tree into a table with one column per level and reads such a table back. Writing takes
 * each node's level from LevelsForWriting and pads its name with delimiters on both sides; the
 * file and clipboard forms differ only in delimiter and line ends. Reading gathers a level and a
 * name per line, and BuildFromLevels makes the tree once the lines have passed.
 */
#include "DelimitedFormat.h"

#include "LevelLines.h"
#include "TreeItemList.h"
#include "WritableList.h"

#include <algorithm>

namespace {

// Writes each line of the table followed by `lineEnd`; `finalLineEnd`
// says whether the last line gets one too.
TreeFileStatus SerializeTable(const TreeItemList& list, char delimiter, const char* lineEnd,
                              bool finalLineEnd, QByteArray& bytes) {
    bytes.clear();
    std::vector<int> levels;
    if (TreeFileStatus status = LevelsForWriting(list, levels); !status.ok())
        return status;
    const int columns = *std::max_element(levels.begin(), levels.end());
    for (int i = 1; i <= list.count; ++i) {
        if (i > 1)
            bytes.append(lineEnd);
        const int level = levels[static_cast<size_t>(i)];
        bytes.append(QByteArray(level - 1, delimiter));
        bytes.append(AsField(list.entries[static_cast<size_t>(i)].text, delimiter));
        // With three columns and ',' a level 2 name becomes ",name,": one delimiter before and one
        // after, so a row has columns - 1 of them outside its name.
        bytes.append(QByteArray(columns - level, delimiter));
    }
    if (finalLineEnd && list.count > 0)
        bytes.append(lineEnd);
    return TreeFileStatus::Ok();
}

} // namespace

TreeFileStatus ParseDelimitedBytes(const QByteArray& bytes, char delimiter, TreeItemList& list) {
    list.Clear();
    LevelLineCollector lines(TTE_BAD_LEVEL);
    TextLineReader text(bytes);
    QByteArray line;
    while (text.Next(line)) {
        QByteArray name = LastNonEmptyField(line, delimiter);
        // Skipped before Add, so a row such as ",,," is not checked as a level 4 line.
        if (name.isEmpty())
            continue;
        if (TreeFileStatus status = lines.Add(CountLeadingLevel(line, delimiter), std::move(name));
            !status.ok())
            return status;
    }
    return BuildFromLevels(lines.Lines(), list);
}

TreeFileStatus SerializeDelimited(const TreeItemList& list, char delimiter, QByteArray& bytes) {
    return SerializeTable(list, delimiter, "\n", true, bytes);
}

TreeFileStatus SerializeClipboard(const TreeItemList& list, QByteArray& bytes) {
    return SerializeTable(list, '\t', "\r\n", false, bytes);
}
