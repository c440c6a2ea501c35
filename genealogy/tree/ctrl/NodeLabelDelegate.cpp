#include "NodeLabelDelegate.h"

#include "CodePage.h"
#include "FamilyTreeCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <utility>

namespace {

// Refuses any text longer than the limit once in the code page, so a name
// never outgrows the label's room whatever its characters.
class CodePageLengthValidator : public QValidator {
public:
    CodePageLengthValidator(int maxBytes, QObject* parent)
        : QValidator(parent), m_maxBytes(maxBytes) {}

    State validate(QString& input, int&) const override {
        return codepage::Encode(input).size() <= m_maxBytes ? Acceptable : Invalid;
    }

private:
    int m_maxBytes;
};

} // namespace

NodeLabelDelegate::NodeLabelDelegate(CFamilyTreeCtrl* ctrl, LabelEdited labelEdited)
    : QStyledItemDelegate(ctrl), m_ctrl(ctrl), m_labelEdited(std::move(labelEdited)) {}

QWidget* NodeLabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    if (m_ctrl->LabelLimit() > 0)
        editor->setValidator(new CodePageLengthValidator(m_ctrl->LabelLimit(), editor));
    m_insertContinues = false;
    return editor;
}

void NodeLabelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const TreeNode* node = m_ctrl->Model()->NodeFromIndex(index);
    auto* line = static_cast<QLineEdit*>(editor);
    line->setText(node ? codepage::Decode(node->BareLabel()) : QString());
    line->selectAll();
}

void NodeLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const {
    const bool continues = std::exchange(m_insertContinues, false);
    if (TreeNode* node = m_ctrl->Model()->NodeFromIndex(index))
        m_labelEdited(node, codepage::Encode(static_cast<QLineEdit*>(editor)->text()), continues);
}

void NodeLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const TreeNode* node = m_ctrl->Model()->NodeFromIndex(index);
    if (!node || !node->dropHighlighted) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem highlighted = option;
    highlighted.state |= QStyle::State_Selected | QStyle::State_Active;
    QStyledItemDelegate::paint(painter, highlighted, index);
}

QStyleOptionViewItem NodeLabelDelegate::OptionFor(const QRect& itemRect,
                                                  const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(m_ctrl);
    option.rect = itemRect;
    option.decorationSize = m_ctrl->iconSize();
    option.showDecorationSelected = true;
    initStyleOption(&option, index);
    return option;
}

QRect NodeLabelDelegate::IconRect(const QRect& itemRect, const QModelIndex& index) const {
    const QStyleOptionViewItem option = OptionFor(itemRect, index);
    if (!(option.features & QStyleOptionViewItem::HasDecoration))
        return {};
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, option.widget);
}

QRect NodeLabelDelegate::TextRect(const QRect& itemRect, const QModelIndex& index) const {
    const QStyleOptionViewItem option = OptionFor(itemRect, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    // The text area runs to the row's end; the label is only as wide as
    // its text and the margins either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    text.setWidth(option.fontMetrics.horizontalAdvance(option.text) + 2 * margin);
    return text;
}

bool NodeLabelDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // no window shortcut takes a key from the editor
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_insertContinues = key == Qt::Key_Insert;
        if (key == Qt::Key_Insert) {
            auto* widget = static_cast<QWidget*>(editor);
            emit commitData(widget);
            emit closeEditor(widget, NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
