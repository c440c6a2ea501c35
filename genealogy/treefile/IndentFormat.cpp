/*
 * Writes a tree as numbered lines and reads such lines back. The writer keeps a running position
 * per level while it walks the pre-order list and prints the chain of positions for each node. The
 * reader takes only the depth from a number, not its digits, so BuildFromLevels places nodes by
 * line order and level alone.
 */
#include "IndentFormat.h"

#include "LevelLines.h"
#include "TreeItemList.h"
#include "WritableList.h"

#include <algorithm>

namespace {

// The first two tab-separated tokens; runs of tabs count as one.
bool FirstTwoTokens(const QByteArray& line, QByteArray& number, QByteArray& name) {
    QByteArray* tokens[] = {&number, &name};
    qsizetype pos = 0;
    // pos stays on the tab after a token and the next round skips it: "1.2\t\tname\tmore" gives
    // "1.2" and "name".
    for (QByteArray* token : tokens) {
        while (pos < line.size() && line[pos] == '\t')
            ++pos;
        if (pos >= line.size())
            return false;
        qsizetype end = line.indexOf('\t', pos);
        if (end < 0)
            end = line.size();
        *token = line.mid(pos, end - pos);
        pos = end;
    }
    return true;
}

// "3." at the top level, "3.1.4" below it.
QByteArray OutlineNumber(const std::vector<int>& positions, int level) {
    QByteArray number;
    for (int i = 0; i < level; ++i) {
        if (i > 0)
            number.append('.');
        number.append(QByteArray::number(positions[static_cast<size_t>(i)]));
    }
    // No byte follows this dot, so CountLevel reads "3." back as level 1.
    if (level == 1)
        number.append('.');
    return number;
}

} // namespace

TreeFileStatus ParseIndentBytes(const QByteArray& bytes, TreeItemList& list) {
    list.Clear();
    LevelLineCollector lines(TTE_INVALID_INPUT);
    TextLineReader text(bytes);
    QByteArray line;
    QByteArray number;
    QByteArray name;
    while (text.Next(line)) {
        if (!FirstTwoTokens(line, number, name))
            continue;
        if (TreeFileStatus status = lines.Add(CountLevel(number, '.'), name); !status.ok())
            return status;
    }
    // Caught here because BuildFromLevels would answer TTE_EMPTY, which LoadFailureMessage has no
    // wording for in this format.
    if (lines.IsEmpty())
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    return BuildFromLevels(lines.Lines(), list);
}

TreeFileStatus SerializeIndent(const TreeItemList& list, QByteArray& bytes) {
    bytes.clear();
    std::vector<int> levels;
    if (TreeFileStatus status = LevelsForWriting(list, levels); !status.ok())
        return status;
    const int depth = *std::max_element(levels.begin(), levels.end());
    if (depth > kMaxIndentLevels)
        return TreeFileStatus::Failure(TTE_TOO_DEEP);
    // positions[L - 1] numbers the nodes of level L below their parent.
    std::vector<int> positions(static_cast<size_t>(depth) + 1, 0);
    for (int i = 1; i <= list.count; ++i) {
        const int level = levels[static_cast<size_t>(i)];
        ++positions[static_cast<size_t>(level) - 1];
        // For the deepest level this is the extra last slot. Clearing one level is enough, as
        // deeper ones are cleared when their own parents come: levels 1, 2, 2, 1, 2 give 1., 1.1,
        // 1.2, 2., 2.1.
        positions[static_cast<size_t>(level)] = 0; // its children count from 1
        bytes.append(OutlineNumber(positions, level));
        bytes.append('\t');
        bytes.append(list.entries[static_cast<size_t>(i)].text);
        bytes.append('\n');
    }
    return TreeFileStatus::Ok();
}
