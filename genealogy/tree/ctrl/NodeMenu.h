#pragma once

#include <QMenu>
#include <QString>

// The commands the family-tree control handles itself.  The node menu
// sends the first nine; the others are reached by the control's keys and
// by the main window's menu, which sends them to the control.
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
    ID_TREE_EXPAND_ALL_TOGGLE = 32810, // F4
    ID_NODE_PASTE_SIBLING = 32811,     // Ctrl+A
    ID_TREE_PASTE_TOP = 32812,         // Ctrl+Shift+V
    ID_TREE_COPY_TEXT = 32813,         // Ctrl+Insert: the whole tree as clipboard text
    ID_TREE_LOAD_TEXT = 32814,         // Shift+Insert: the tree from clipboard text
    ID_NODE_SORT_BIRTH = 32815,        // the node menu's too
};

inline constexpr int IDR_NODE_MENU = 103;

// The popup of IDR_NODE_MENU, made anew for each use.  Each entry's data()
// is its command id; the text after a tab is the shortcut shown.
[[nodiscard]] QMenu* LoadNodeMenu(QWidget* parent);

// A command's text as a menu shows it, the control's key for it after a
// tab ("添加子女结点\tEnter"); empty for an id that is not a NodeCommand.
[[nodiscard]] QString NodeCommandText(int command);
// Whether the command acts on the selected node, and so does nothing
// without one.
[[nodiscard]] bool NodeCommandNeedsNode(int command);
