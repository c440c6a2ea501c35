/*
 * Shows rows of text for editing in a table and announces changes through RowsEdited. SetRows and
 * SetText put strings into the cells, and Rows reads them back. Both raise m_filling while they
 * write, which keeps the itemChanged handler silent, so a caller loading data does not hear its
 * own writes as edits. Adding and removing rows, by button or key, announce themselves once the
 * table has changed.
 */
#include "RecordTable.h"

#include "SuggestionDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

RecordTable::RecordTable(const QStringList& headers, QWidget* parent) : QTableWidget(parent) {
    setColumnCount(static_cast<int>(headers.size()));
    setHorizontalHeaderLabels(headers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false); // Tab goes on to the page's next field
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            emit RowsEdited();
    });
}

void RecordTable::SetSuggestions(int column, const QStringList& suggestions, bool typed) {
    // The view does not delete a column delegate it lets go, so the old one is fetched before the
    // switch and deleted after it; on a column's first call it is null, which delete ignores.
    QAbstractItemDelegate* replaced = itemDelegateForColumn(column);
    setItemDelegateForColumn(column, new SuggestionDelegate(suggestions, typed, this));
    delete replaced;
}

// Call this before the cells are made: NewItem sets the flag on creation, so existing cells stay
// editable until SetRows replaces them.
void RecordTable::SetReadOnlyColumn(int column) {
    m_readOnlyColumns.push_back(column);
}

bool RecordTable::IsReadOnlyColumn(int column) const {
    return std::find(m_readOnlyColumns.begin(), m_readOnlyColumns.end(), column) !=
           m_readOnlyColumns.end();
}

QTableWidgetItem* RecordTable::NewItem(int column, const QString& text) const {
    auto* cell = new QTableWidgetItem(text);
    if (IsReadOnlyColumn(column))
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

std::vector<QStringList> RecordTable::Rows() const {
    std::vector<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < columnCount(); ++column)
            texts << Text(row, column);
        rows.push_back(texts);
    }
    return rows;
}

void RecordTable::SetRows(const std::vector<QStringList>& rows) {
    const QScopedValueRollback filling(m_filling, true);
    // Dropping to zero rows first discards the old cells. A row shorter than the table is padded,
    // as value() gives an empty string past its end.
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, NewItem(column, rows[row].value(column)));
    }
}

QString RecordTable::Text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void RecordTable::SetText(int row, int column, const QString& text) {
    const QScopedValueRollback filling(m_filling, true);
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, NewItem(column, text));
}

void RecordTable::AddRow() {
    {
        // Silences itemChanged for each new cell; the guard ends with this block, so the whole row
        // is announced once, below.
        const QScopedValueRollback filling(m_filling, true);
        const int row = rowCount();
        insertRow(row);
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, NewItem(column, QString()));
        setCurrentCell(row, 0);
        editItem(item(row, 0));
    }
    emit RowsEdited();
}

void RecordTable::RemoveCurrentRow() {
    const int row = currentRow();
    if (row < 0)
        return;
    // Removing a row does not raise itemChanged, so the signal is sent by hand.
    removeRow(row);
    emit RowsEdited();
}

QLayout* RecordTable::MakeButtons() {
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("添加（Enter）"));
    auto* remove = new QPushButton(QStringLiteral("删除（Delete）"));
    for (QPushButton* button : {add, remove}) {
        button->setFocusPolicy(Qt::NoFocus); // the keys do the same in the table
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(add, &QPushButton::clicked, this, &RecordTable::AddRow);
    connect(remove, &QPushButton::clicked, this, &RecordTable::RemoveCurrentRow);
    return buttons;
}

QModelIndex RecordTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !current.isValid())
        return QTableWidget::moveCursor(action, modifiers);
    // Cell by cell along the rows, wrapping from a row's end to the next.
    const int step = action == MoveNext ? 1 : -1;
    const int cells = rowCount() * columnCount();
    int at = current.row() * columnCount() + current.column();
    for (int tried = 0; tried < cells; ++tried) {
        // Adding `cells` keeps the remainder from going negative. With 2 rows of 3 columns,
        // stepping back from 0 gives (0 - 1 + 6) % 6 = 5, the last cell; stepping on from 2 gives
        // 3, row 1, column 0. Read-only cells are passed over, and the loop's bound ends the
        // search when every column is read-only.
        at = (at + step + cells) % cells;
        if (!IsReadOnlyColumn(at % columnCount()))
            return model()->index(at / columnCount(), at % columnCount());
    }
    return current;
}

void RecordTable::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited, Enter and Delete must not add or remove rows, so they go to
    // the base class.
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            AddRow();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            RemoveCurrentRow();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}
