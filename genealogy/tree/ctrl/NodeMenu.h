#pragma once

#include <QMenu>

// The commands the family-tree control handles itself.  The node menu
// sends the first nine; the sorts, the whole-tree count, the level and
// delete-all are reached by keys or by sending the command to the control.
enum NodeCommand {
    ID_NODE_RENAME = 32771,
    ID_NODE_SHOW_LEVEL = 32772,
    ID_NODE_ADD_CHILD = 32775,
    ID_NODE_ADD_SIBLING = 32776,
    ID_NODE_ANCESTOR_CHAIN = 32778,
    ID_NODE_SORT_TEXT = 32779,
    ID_NODE_SORT_NUMBER = 32780,
    ID_NODE_DELETE = 32786,
    ID_NODE_DELETE_ALL = 32787,
    ID_NODE_EXPAND = 32799,
    ID_NODE_COLLAPSE = 32806,
    ID_NODE_COUNT_DESCENDANTS = 32808,
    ID_TREE_COUNT_ALL = 32809,
};

inline constexpr int IDR_NODE_MENU = 103;

// The popup of IDR_NODE_MENU, made anew for each use.  Each entry's data()
// is its command id; the text after a tab is the shortcut shown.
[[nodiscard]] QMenu* LoadNodeMenu(QWidget* parent);
