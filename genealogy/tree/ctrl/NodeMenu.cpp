#include "NodeMenu.h"

namespace {

struct NodeMenuEntry {
    int command; // 0 for a separator
    const char* text;
};

constexpr NodeMenuEntry kNodeMenu[] = {
    {ID_NODE_EXPAND, "&展开当前结点"},
    {ID_NODE_COLLAPSE, "&收缩当前结点"},
    {0, nullptr},
    {ID_NODE_ADD_CHILD, "添加子女结点\tEnter"},
    {ID_NODE_ADD_SIBLING, "添加兄弟结点\tSpace"},
    {0, nullptr},
    {ID_NODE_RENAME, "&重命名结点\tF2"},
    {0, nullptr},
    {ID_NODE_DELETE, "删除结点\tDelete"},
    {0, nullptr},
    {ID_NODE_COUNT_DESCENDANTS, "统计子孙人数"},
    {0, nullptr},
    {ID_NODE_ANCESTOR_CHAIN, "寻祖追踪之链"},
};

} // namespace

QMenu* LoadNodeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const NodeMenuEntry& entry : kNodeMenu) {
        if (!entry.command) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        action->setData(entry.command);
    }
    return menu;
}
