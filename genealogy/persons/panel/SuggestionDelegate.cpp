/*
 * Edits a table cell in a combo box: the view has createEditor make it, setEditorData fill it from
 * the cell and setModelData write its text back, with m_typed deciding whether text other than the
 * suggestions is taken.
 */
#include "SuggestionDelegate.h"

#include <QComboBox>

SuggestionDelegate::SuggestionDelegate(QStringList suggestions, bool typed, QObject* parent)
    : QStyledItemDelegate(parent), m_suggestions(std::move(suggestions)), m_typed(typed) {}

QWidget* SuggestionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                          const QModelIndex& /*index*/) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(m_typed);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(m_suggestions);
    return combo;
}

void SuggestionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // findText gives -1 for a text that is not among the suggestions, and the combo box then shows
    // no choice.
    if (m_typed)
        combo->setCurrentText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}

void SuggestionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}
