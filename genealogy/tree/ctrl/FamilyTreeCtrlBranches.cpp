// The connecting lines and the expand buttons left of each node, and the
// hint an empty genealogy shows, and where a drag drops.

#include "FamilyTreeCtrl.h"

#include <QPainter>

namespace {

const QString kEmptyTreeHint = QStringLiteral(
    "族谱还是空的：按 Enter 添加始祖，选中一个人再按 Enter 添加子女、按空格键添加兄弟。");

bool HasNextSibling(const TreeNode* node) {
    return node->parent && static_cast<size_t>(node->row) + 1 < node->parent->children.size();
}

void DrawButton(QPainter* painter, const QPoint& centre, bool expanded, const QPalette& colours) {
    painter->setPen(colours.color(QPalette::Dark));
    painter->setBrush(colours.color(QPalette::Base));
    painter->drawRect(QRect(centre.x() - 4, centre.y() - 4, 8, 8));
    painter->setPen(colours.color(QPalette::Text));
    painter->drawLine(centre.x() - 2, centre.y(), centre.x() + 2, centre.y());
    if (!expanded)
        painter->drawLine(centre.x(), centre.y() - 2, centre.x(), centre.y() + 2);
}

} // namespace

void CFamilyTreeCtrl::drawBranches(QPainter* painter, const QRect& rect,
                                   const QModelIndex& index) const {
    const TreeNode* node = m_model->NodeFromIndex(index);
    if (!node)
        return;
    const int indent = indentation();
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    // The right-most cell joins the node to its siblings; the cells to its
    // left carry the lines of the ancestors that have siblings further down.
    QRect cell(rect.right() + 1 - indent, rect.top(), indent, rect.height());
    const QPoint mid = cell.center();
    const bool firstInTree = node->parent == Root() && node->row == 0;
    painter->drawLine(mid.x(), firstInTree ? mid.y() : cell.top(), mid.x(),
                      HasNextSibling(node) ? cell.bottom() : mid.y());
    painter->drawLine(mid.x(), mid.y(), cell.right(), mid.y());
    for (const TreeNode* up = node->parent; up && up != Root() && cell.left() > rect.left();
         up = up->parent) {
        cell.translate(-indent, 0);
        if (HasNextSibling(up))
            painter->drawLine(cell.center().x(), cell.top(), cell.center().x(), cell.bottom());
    }
    if (!node->children.empty())
        DrawButton(painter, mid, isExpanded(index), palette());
    painter->restore();
}

void CFamilyTreeCtrl::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    QPainter painter(viewport());
    PaintDropMark(painter);
    if (GetCount() != 0 || !IsGenealogyLoaded())
        return;
    // A new genealogy is an empty white pane: tell how it starts.
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignTop | Qt::TextWordWrap,
                     kEmptyTreeHint);
}
