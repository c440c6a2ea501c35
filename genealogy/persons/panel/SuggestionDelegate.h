#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a table cell in a combo box of suggestions (原配, 继配 …; 迁居, 任职
// …) that, when `typed`, takes any text typed as well.
class SuggestionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    SuggestionDelegate(QStringList suggestions, bool typed, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QStringList m_suggestions;
    bool m_typed;
};
