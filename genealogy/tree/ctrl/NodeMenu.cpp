/*
 * Keeps the commands' texts and needs in one table and answers from it both for the popup and for
 * single ids. LoadNodeMenu walks a second list that fixes the order and the separators and looks
 * up each id's text. The two query functions take an id from the caller and accept unknown ones.
 */
#include "NodeMenu.h"

#include <algorithm>
#include <iterator>

namespace {

// A key is written either after a tab in the text or in the key field, not both, because
// NodeCommandText would append the second one to the first.
struct NodeCommandEntry {
    int command;
    const char* text; // UTF-8, as the node menu shows it: with the key after a tab, or without
    bool needsNode;
    const char* key = nullptr; // the key the node menu does not show
};

// Rows are found by id, so their order is free, but a repeated id would hide the later row.
constexpr NodeCommandEntry kCommands[] = {
    {ID_NODE_EXPAND, "&展开当前结点", false},
    {ID_NODE_COLLAPSE, "&收缩当前结点", false},
    {ID_NODE_ADD_CHILD, "添加子女结点\tEnter", false},
    {ID_NODE_ADD_SIBLING, "添加兄弟结点\tSpace", false},
    {ID_NODE_RENAME, "&重命名结点\tF2", true},
    {ID_NODE_DELETE, "删除结点\tDelete", true},
    {ID_NODE_COUNT_DESCENDANTS, "统计子孙人数", true, "Ctrl+N"},
    {ID_NODE_ANCESTOR_CHAIN, "寻祖追踪之链", true},
    {ID_NODE_SHOW_LEVEL, "所在世代\tCtrl+L", true},
    {ID_NODE_SORT_TEXT, "子女按姓名排序\tCtrl+T", true},
    {ID_NODE_SORT_NUMBER, "子女按名前数字排序\tCtrl+Shift+T", true},
    {ID_NODE_SORT_BIRTH, "子女按出生日期排序", true},
    {ID_NODE_DELETE_ALL, "删除所有结点", false},
    {ID_TREE_COUNT_ALL, "统计全族人数\tCtrl+Shift+N", false},
    {ID_TREE_EXPAND_ALL_TOGGLE, "全部展开/收缩\tF4", false},
    {ID_NODE_PASTE_SIBLING, "粘贴为兄弟结点\tCtrl+A", false},
    {ID_TREE_PASTE_TOP, "粘贴为顶层结点\tCtrl+Shift+V", false},
    {ID_TREE_COPY_TEXT, "复制整个族谱为文本\tCtrl+Insert", false},
    {ID_TREE_LOAD_TEXT, "从剪贴板文本载入族谱\tShift+Insert", false},
};

// The node menu's commands in their order; 0 for a separator.
constexpr int kNodeMenu[] = {
    ID_NODE_EXPAND,
    ID_NODE_COLLAPSE,
    0,
    ID_NODE_ADD_CHILD,
    ID_NODE_ADD_SIBLING,
    0,
    ID_NODE_RENAME,
    0,
    ID_NODE_DELETE,
    0,
    ID_NODE_SORT_BIRTH,
    0,
    ID_NODE_COUNT_DESCENDANTS,
    0,
    ID_NODE_ANCESTOR_CHAIN,
};

// The entry belongs to the constant table and stays valid for the whole run; null means the id has
// no row.
const NodeCommandEntry* FindEntry(int command) {
    const auto* found =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [command](const auto& entry) { return entry.command == command; });
    return found == std::end(kCommands) ? nullptr : found;
}

} // namespace

QMenu* LoadNodeMenu(QWidget* parent) {
    // The parent owns the menu, so a menu made for one use lives as long as the parent unless the
    // caller deletes it sooner.
    auto* menu = new QMenu(parent);
    for (int command : kNodeMenu) {
        if (!command) {
            menu->addSeparator();
            continue;
        }
        // The entry is used without a null test: each nonzero id in kNodeMenu must have a row in
        // kCommands.
        QAction* action = menu->addAction(QString::fromUtf8(FindEntry(command)->text));
        action->setData(command);
    }
    return menu;
}

QString NodeCommandText(int command) {
    const NodeCommandEntry* entry = FindEntry(command);
    if (!entry)
        return {};
    const QString text = QString::fromUtf8(entry->text);
    // ID_NODE_COUNT_DESCENDANTS gets Ctrl+N appended here, while the popup shows its bare text;
    // ID_NODE_RENAME already carries F2 and passes unchanged.
    return entry->key ? text + QLatin1Char('\t') + QString::fromUtf8(entry->key) : text;
}

bool NodeCommandNeedsNode(int command) {
    const NodeCommandEntry* entry = FindEntry(command);
    // An unknown id answers false, the same as a command that needs no node.
    return entry && entry->needsNode;
}
