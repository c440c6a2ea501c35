/*
 * Makes the item lists that the book tests start from. ListOf, FullTree and MixedClan each produce
 * generations and names in tree order, and FromLevels turns these into entries with child counts
 * and ids; ExampleClan parses a file instead. Entry 0 is no person but holds the number of roots,
 * so persons begin at entry 1.
 */
#include "BookTestTrees.h"

#include "CodePage.h"
#include "IndentFormat.h"

#include <QFile>
#include <QString>

#include <cstdint>

namespace {

// Levels start at 1 and may rise by at most one from a person to the next; the count must fit in
// 16 bits.
TreeItemList FromLevels(const std::vector<int>& levels, const std::vector<QString>& names) {
    TreeItemList list;
    list.Allocate(static_cast<int>(levels.size()));
    list.count = static_cast<quint16>(levels.size());
    // The father of each entry is the nearest earlier entry one generation up.
    std::vector<size_t> open{0};
    for (size_t i = 0; i < levels.size(); ++i) {
        // Cuts the path back to the father. For levels 1, 2, 3, 2 the path before the last person
        // is {0, 1, 2, 3}; resized to 2 it ends in entry 1, the father.
        open.resize(static_cast<size_t>(levels[i]));
        ++list.entries[open.back()].childCount;
        TreeItemEntry& entry = list.entries[i + 1];
        entry.text = codepage::Encode(names[i]);
        entry.personId = static_cast<qint32>(i + 1);
        entry.state = 0;
        open.push_back(i + 1);
    }
    return list;
}

// The number at the end keeps names distinct once the characters repeat: 20 gives 林厚承20, from 20 %
// 14 = 6 and 20 / 14 = 1.
QString NameOf(size_t i) {
    static const QString kGiven = QStringLiteral("文承绍世泽德厚远达通恩祖昌荣");
    return QStringLiteral("林") + kGiven[static_cast<qsizetype>(i % 14)] +
           kGiven[static_cast<qsizetype>(i / 14 % 14)] + QString::number(i);
}

} // namespace

TreeItemList ListOf(const std::vector<std::pair<int, const char*>>& persons) {
    std::vector<int> levels;
    std::vector<QString> names;
    for (const auto& [level, name] : persons) {
        levels.push_back(level);
        names.push_back(QString::fromUtf8(name));
    }
    return FromLevels(levels, names);
}

TreeItemList FullTree(int generations, int sons) {
    std::vector<int> levels;
    // Depth first: a stack of the generations still to walk.
    std::vector<int> stack{1};
    while (!stack.empty()) {
        const int level = stack.back();
        stack.pop_back();
        levels.push_back(level);
        // Brothers share a level, so their order on the stack does not matter. FullTree(3, 2)
        // yields 1, 2, 3, 3, 2, 3, 3.
        if (level < generations)
            stack.insert(stack.end(), static_cast<size_t>(sons), level + 1);
    }
    std::vector<QString> names;
    for (size_t i = 0; i < levels.size(); ++i)
        names.push_back(NameOf(i));
    return FromLevels(levels, names);
}

TreeItemList MixedClan(int persons) {
    std::uint32_t state = 17;
    auto below = [&state](int n) {
        // The fixed seed and unsigned wraparound give the same clan on each run; the shift below
        // drops the low bits, which repeat soonest in such a generator.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    std::vector<int> levels;
    std::vector<int> stack{1};
    // Stops at `persons` and drops sons still waiting; the clan is smaller if all lines die out
    // first.
    while (!stack.empty() && static_cast<int>(levels.size()) < persons) {
        const int level = stack.back();
        stack.pop_back();
        levels.push_back(level);
        // Two draws in ten give no sons; otherwise one to six in generations 1 and 2, one to three
        // later.
        const int sons = below(10) < 2 ? 0 : 1 + below(level < 3 ? 6 : 3);
        stack.insert(stack.end(), static_cast<size_t>(sons), level + 1);
    }
    std::vector<QString> names;
    for (size_t i = 0; i < levels.size(); ++i)
        names.push_back(NameOf(i));
    return FromLevels(levels, names);
}

TreeItemList ExampleClan() {
    QFile file(QStringLiteral(KELDO_EXAMPLES "/lin-clan/tree.idt"));
    TreeItemList list;
    if (!file.open(QIODevice::ReadOnly) ||
        !ParseIndentBytes(codepage::Encode(QString::fromUtf8(file.readAll())), list).ok())
        list.Clear(); // the tests then fail on an empty tree
    // Ids follow the order of the file, so a test can name a person by position.
    for (int i = 1; i <= list.count; ++i)
        list.entries[static_cast<size_t>(i)].personId = i;
    return list;
}
