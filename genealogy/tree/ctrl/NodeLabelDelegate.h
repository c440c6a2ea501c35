#pragma once

#include "CodePageText.h"

#include <QStyledItemDelegate>

#include <functional>

class CFamilyTreeCtrl;
struct TreeNode;

// Draws the nodes of a family-tree control, the drop highlight as a
// selection, and edits a label as its bare name in a line editor limited
// to the control's label limit in code-page bytes.  While the editor is
// open it takes every key, and Insert ends the edit as Enter does.  An
// accepted edit is handed to the callback it was given.
class NodeLabelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The editor of `node` closed with `text` accepted; `insertContinues`:
    // it was closed by Insert.
    using LabelEdited =
        std::function<void(TreeNode* node, const CodePageText& text, bool insertContinues)>;

    NodeLabelDelegate(CFamilyTreeCtrl* ctrl, LabelEdited labelEdited);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where the node's picture and its label text are drawn, in the
    // view's viewport, given the row's item rectangle.
    [[nodiscard]] QRect IconRect(const QRect& itemRect, const QModelIndex& index) const;
    [[nodiscard]] QRect TextRect(const QRect& itemRect, const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    QStyleOptionViewItem OptionFor(const QRect& itemRect, const QModelIndex& index) const;

    CFamilyTreeCtrl* m_ctrl;
    LabelEdited m_labelEdited;
    // The open editor is closing by Insert; reset as each editor opens.
    mutable bool m_insertContinues = false;
};
