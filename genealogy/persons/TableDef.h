#pragma once

#include "CodePageText.h"
#include "ColumnDef.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A table to create.  Create makes it through a connection of its own with
// an auto-increment integer key "NO" first, then `m_columns` in their order.
class CTableDef {
public:
    explicit CTableDef(CodePageText name) : m_strName(std::move(name)) {}
    virtual ~CTableDef() = default;

    // Opens the database file `path` keyed with `password` (code-page
    // text), creates the table `name` (code-page text) in one statement and
    // closes the connection.  False, with nothing created, when the database
    // does not open, a column type is not one of adInteger, adWChar and
    // adLongVarWChar, or the engine refuses (a table of that name in any
    // letter case already exists).
    [[nodiscard]] bool Create(const QString& path, const CodePageText& password,
                              const CodePageText& name) const;

    std::vector<CColumnDef> m_columns;
    CodePageText m_strName;

private:
    QByteArray CreateStatement(const QByteArray& name) const;
};
