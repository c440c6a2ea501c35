#pragma once

#include <QLayout>
#include <QStringList>
#include <QTableWidget>

#include <vector>

// A table of a record's rows (further names, events, citations), quick with
// the keyboard: Enter adds a row and starts typing its first cell, Delete
// removes the selected row, typing edits the current cell.  Columns given
// suggestions edit in a combo box that takes typed text as well.
class RecordTable : public QTableWidget {
    Q_OBJECT

public:
    RecordTable(const QStringList& headers, QWidget* parent = nullptr);

    // Column `column` edits with these suggestions; only them when not `typed`.
    void SetSuggestions(int column, const QStringList& suggestions, bool typed = true);
    // Column `column` is shown, never edited (what another column means).
    void SetReadOnlyColumn(int column);

    // The texts of every row, column by column.
    [[nodiscard]] std::vector<QStringList> Rows() const;
    // Replaces every row by `rows` (each as many texts as there are columns).
    void SetRows(const std::vector<QStringList>& rows);
    [[nodiscard]] QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);

    // A new last row, its first cell being edited.
    void AddRow();
    // Removes the current row; nothing without one.
    void RemoveCurrentRow();
    // Buttons 添加 and 删除 for the mouse, doing what Enter and Delete do.
    [[nodiscard]] QLayout* MakeButtons();

signals:
    // A row was added or removed, or a cell's text changed by the user.
    void RowsEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab inside the table pass over the columns shown only.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    [[nodiscard]] QTableWidgetItem* NewItem(int column, const QString& text) const;
    [[nodiscard]] bool IsReadOnlyColumn(int column) const;

    std::vector<int> m_readOnlyColumns;
    bool m_filling = false;
};
