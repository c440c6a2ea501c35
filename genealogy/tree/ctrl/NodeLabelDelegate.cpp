#include "NodeLabelDelegate.h"

#include "CodePage.h"
#include "FamilyTreeCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// The name as the editor shows it.
QString ShownName(const TreeNode* node) {
    return node ? codepage::Decode(node->BareLabel()) : QString();
}

// Takes a text of up to the limit once in the code page, so a name never
// outgrows the label's room whatever its characters.  A longer name may
// only shrink: past the limit, the room is what the text last held.
class CodePageLengthValidator : public QValidator {
public:
    CodePageLengthValidator(qsizetype maxBytes, qsizetype startBytes, QObject* parent)
        : QValidator(parent), m_maxBytes(maxBytes), m_roomBytes(std::max(maxBytes, startBytes)) {}

    State validate(QString& input, int& /*position*/) const override {
        const qsizetype bytes = codepage::Encode(input).size();
        if (bytes > m_roomBytes)
            return Invalid;
        m_roomBytes = std::max(m_maxBytes, bytes);
        return Acceptable;
    }

private:
    qsizetype m_maxBytes;
    // The line editor validates each text before it keeps it and undoes a
    // refused one, so the room follows the text it holds.
    mutable qsizetype m_roomBytes;
};

// A key that runs a command of the window rather than editing text: with
// Alt or Ctrl, or a function key; Alt or Ctrl alone is none yet.
bool IsWindowKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Meta: return false;
    default:
        return key.modifiers() & (Qt::AltModifier | Qt::ControlModifier) ||
               (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35);
    }
}

} // namespace

NodeLabelDelegate::NodeLabelDelegate(CFamilyTreeCtrl* ctrl, LabelEdited labelEdited)
    : QStyledItemDelegate(ctrl), m_ctrl(ctrl), m_labelEdited(std::move(labelEdited)) {}

QWidget* NodeLabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    if (m_ctrl->LabelLimit() > 0) {
        const qsizetype shownBytes =
            codepage::Encode(ShownName(m_ctrl->Model()->NodeFromIndex(index))).size();
        editor->setValidator(new CodePageLengthValidator(m_ctrl->LabelLimit(), shownBytes, editor));
    }
    m_insertContinues = false;
    m_editor = editor;
    return editor;
}

void NodeLabelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    line->setText(ShownName(m_ctrl->Model()->NodeFromIndex(index)));
    line->selectAll();
}

void NodeLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                     const QModelIndex& index) const {
    const bool continues = std::exchange(m_insertContinues, false);
    TreeNode* node = m_ctrl->Model()->NodeFromIndex(index);
    if (!node)
        return;
    // Bytes that are no valid text do not survive decoding: a name left as
    // it was shown keeps its own bytes.
    const QString text = static_cast<QLineEdit*>(editor)->text();
    m_labelEdited(node, text == ShownName(node) ? node->BareLabel() : codepage::Encode(text),
                  continues);
}

void NodeLabelDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void NodeLabelDelegate::EndOpenEditor() {
    if (m_editor && m_editor->hasAcceptableInput())
        EndEdit(m_editor);
}

void NodeLabelDelegate::EndEdit(QLineEdit* editor) {
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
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
        auto* line = static_cast<QLineEdit*>(editor);
        auto* key = static_cast<QKeyEvent*>(event);
        // The editor keeps the keys it edits with; a key of the window's
        // menus (Alt+letter, Ctrl+S, F1) ends the rename as Enter does and
        // then goes to its command.
        line->event(key);
        if (!key->isAccepted() && IsWindowKey(*key))
            EndOpenEditor();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* line = static_cast<QLineEdit*>(editor);
        // As Enter, Insert takes no text the limit refuses.
        m_insertContinues = key == Qt::Key_Insert && line->hasAcceptableInput();
        if (key == Qt::Key_Insert) {
            if (m_insertContinues)
                EndEdit(line);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
