#pragma once

#include "CodePageText.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class CFamilyTreeCtrl;
struct TreeNode;

// Draws the nodes of a family-tree control, the drop highlight as a
// selection, and edits a label as its bare name in a line editor limited
// to the control's label limit in code-page bytes; a longer name (one read
// from a file) may shrink there but not grow.  While the editor is open it
// keeps the keys of text editing; a key of the window's commands ends the
// edit as Enter does and goes on to its command.  Insert ends the edit as
// Enter does.  An accepted
// edit is handed to the callback it was given: the node's own bytes when
// the text is as it was shown, else the text in the code page.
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
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Ends the open editor as Enter does: a text within its limit is
    // handed on and the editor closes; one past it keeps the editor open.
    // Nothing without an open editor.
    void EndOpenEditor();

    // Where the node's picture and its label text are drawn, in the
    // view's viewport, given the row's item rectangle.
    [[nodiscard]] QRect IconRect(const QRect& itemRect, const QModelIndex& index) const;
    [[nodiscard]] QRect TextRect(const QRect& itemRect, const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    QStyleOptionViewItem OptionFor(const QRect& itemRect, const QModelIndex& index) const;
    void EndEdit(QLineEdit* editor);

    CFamilyTreeCtrl* m_ctrl;
    LabelEdited m_labelEdited;
    // The open editor is closing by Insert; reset as each editor opens.
    mutable bool m_insertContinues = false;
    mutable QPointer<QLineEdit> m_editor; // the open editor; null once the view is done with it
};
