#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

// One column of a table to create: its name (code-page text), its data
// type (adInteger, adWChar, adLongVarWChar of DbConstants.h) and its size in
// characters (0 when the type takes none).  The size is the declared one;
// values of any length are stored whole.
class CColumnDef {
public:
    CColumnDef() = default;
    CColumnDef(CodePageText name, qint32 type, qint32 size)
        : m_strName(std::move(name)), m_nType(type), m_nSize(size) {}
    virtual ~CColumnDef() = default;
    CColumnDef(const CColumnDef&) = default;
    CColumnDef& operator=(const CColumnDef&) = default;

    CodePageText m_strName;
    qint32 m_nType = 0;
    qint32 m_nSize = 0;
};
