#pragma once

#include <QAbstractTableModel>
#include <QString>

struct TreeNode;

// A list of persons of the tree, a row each: the label with its
// generation, a column of what the list is about, and the line of
// ancestors from the person up.  Rows are written when shown.  The nodes
// must outlive the rows.
class PersonListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, FieldColumn, ChainColumn, ColumnCount };

    // The node of `row`; null outside the rows.
    [[nodiscard]] virtual TreeNode* NodeAt(int row) const = 0;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // `fieldHeader`: the heading of the middle column.
    PersonListModel(QString fieldHeader, QObject* parent);
    // The middle column of a row there is a node for.
    [[nodiscard]] virtual QString FieldText(int row) const = 0;

private:
    QString m_fieldHeader;
};
