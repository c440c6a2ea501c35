#include "FamilyTreeCtrl.h"

#include "NodeLabelDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <optional>

// Sideways scrolling: the one column is as wide as the widest label of the
// rows in sight, never narrower than the viewport, so deep generations
// scroll into view instead of being cut off.  Only the rows shown are
// measured, whatever the size of the tree.

void CFamilyTreeCtrl::SetUpLabelWidth() {
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_labelWidthTimer.setSingleShot(true);
    m_labelWidthTimer.setInterval(0);
    connect(&m_labelWidthTimer, &QTimer::timeout, this, &CFamilyTreeCtrl::FitColumnToLabels);
}

void CFamilyTreeCtrl::ScheduleLabelWidth() {
    if (!m_labelWidthTimer.isActive())
        m_labelWidthTimer.start();
}

// While the view is scrolled sideways the column keeps at least what is
// in sight, so moving up and down never throws the view back to the left.
// Every node has the same picture, so the label's place beside it and its
// margins are taken from the first row and only the texts are measured.
void CFamilyTreeCtrl::FitColumnToLabels() {
    m_labelWidthTimer.stop();
    const int viewportWidth = viewport()->width();
    int width = qMax(viewportWidth, horizontalOffset() + viewportWidth);
    const QFontMetrics metrics(font());
    std::optional<int> besideText; // from the item's start to the label's end, less the text
    const int bottom = viewport()->height();
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        const QRect item = visualRect(index);
        if (item.top() >= bottom)
            break;
        const int text = metrics.horizontalAdvance(index.data().toString());
        if (!besideText)
            besideText = m_pLabelDelegate->TextRect(item, index).right() + 1 - item.left() - text;
        width = qMax(width, item.left() + horizontalOffset() + *besideText + text);
    }
    if (header()->sectionSize(0) != width)
        header()->resizeSection(0, width);
}

void CFamilyTreeCtrl::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int sideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // The base view scrolls a column wider than the viewport back to its
    // start; the label shown is what has to be in sight.
    horizontalScrollBar()->setValue(sideways);
    FitColumnToLabels();
    // From the node's expand button to the end of its label, the start
    // first when both do not fit.
    const QRect item = visualRect(index);
    const int left = item.left() - indentation();
    const int right = m_pLabelDelegate->TextRect(item, index).right() + 1;
    int shift = 0;
    if (right > viewport()->width())
        shift = qMin(right - viewport()->width(), left);
    else if (left < 0)
        shift = left;
    horizontalScrollBar()->setValue(sideways + shift);
}

void CFamilyTreeCtrl::updateGeometries() {
    QTreeView::updateGeometries();
    ScheduleLabelWidth();
}

void CFamilyTreeCtrl::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    if (dy != 0)
        ScheduleLabelWidth();
}

void CFamilyTreeCtrl::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QList<int>& roles) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    ScheduleLabelWidth();
}
