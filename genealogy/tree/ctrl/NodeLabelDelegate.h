#pragma once

#include <QStyledItemDelegate>

class CFamilyTreeCtrl;

// Draws the nodes of a family-tree control, the drop highlight as a
// selection, and edits a label as its bare name in a line editor limited
// to the control's label limit in code-page bytes.  While the editor is
// open it takes every key, and Insert ends the edit as Enter does.
class NodeLabelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit NodeLabelDelegate(CFamilyTreeCtrl* ctrl);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where the node's picture and its label text are drawn, in the
    // view's viewport, given the row's item rectangle.
    QRect IconRect(const QRect& itemRect, const QModelIndex& index) const;
    QRect TextRect(const QRect& itemRect, const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    QStyleOptionViewItem OptionFor(const QRect& itemRect, const QModelIndex& index) const;

    CFamilyTreeCtrl* m_ctrl;
};
