#pragma once

#include "CodePageText.h"
#include "DbConstants.h"
#include "DbResultSet.h"

#include <QByteArray>
#include <QtGlobal>

// What reading one field of the current row met.
enum class FieldRead {
    Read,    // the value is in `out`
    Closed,  // no open result is attached: the database may be disconnected
    NoValue, // at the end, or no field has the name
};

// One result set being read: attach the handle Execute or OpenSchema
// returned, then read the current row's fields as code-page text.  Never
// throws and never shows anything; a failure is the result, and telling the
// user is the caller's part.
class CDbRecordset {
public:
    CDbRecordset();
    virtual ~CDbRecordset();
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;

    // Closes the current result and takes `result` over.  Returns `result`
    // (a further reference), or null when it is null; the object then keeps
    // its closed result.
    DbResultSetPtr Attach(DbResultSetPtr result);

    // adStateOpen while an open result is attached, else 0.
    [[nodiscard]] qint32 GetState() const { return m_pRecordset->State(); }
    [[nodiscard]] bool IsOpen() const { return (GetState() & adStateOpen) != 0; }
    // Past the last row (an empty result is at once); false when closed.
    [[nodiscard]] bool IsEof() const { return m_pRecordset->IsEof(); }
    bool MoveNext() { return m_pRecordset->MoveNext(); }
    void Close() { m_pRecordset->Close(); }

    // The named field of the current row (names match without regard to
    // letter case) as FormatFieldValue renders it, into `out`.  Any other
    // outcome leaves `out` unchanged.
    [[nodiscard]] FieldRead GetFieldText(const QByteArray& name, CodePageText& out);

private:
    DbResultSetPtr m_pRecordset; // never null
};
