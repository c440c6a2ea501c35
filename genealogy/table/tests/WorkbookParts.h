#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// An .xlsx file taken apart for tests: the parts of its zip archive by
// name, and the cells of a sheet.
class WorkbookParts {
public:
    // Empty when `bytes` is no zip archive this reader understands (stored
    // or deflated entries, no zip64).
    explicit WorkbookParts(const QByteArray& bytes);

    [[nodiscard]] bool Read() const { return !m_parts.empty(); }
    [[nodiscard]] QByteArray Part(const QString& name) const;

    // The names of the sheets, in the workbook's order.
    [[nodiscard]] QStringList SheetNames() const;
    // The rows of sheet `index` (from 1), each cell's text as shown with
    // empty cells between; numbers as written in the file.
    [[nodiscard]] std::vector<QStringList> Rows(int index) const;
    // Whether any cell of sheet `index` holds a formula.
    [[nodiscard]] bool HasFormula(int index) const;

private:
    std::map<QString, QByteArray> m_parts;
};
