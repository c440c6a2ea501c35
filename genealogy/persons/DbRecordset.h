#pragma once

#include "DbConstants.h"
#include "DbResultSet.h"

#include <QByteArray>
#include <QtGlobal>

class Prompt;

// One result set being read: attach the handle Execute or OpenSchema
// returned, then read the current row's fields as code-page text.  Never
// throws; a failure is the result.  Reading a field while no open result
// is attached tells the user the database may be disconnected, through the
// Prompt given at construction, which must outlive the object.
class CDbRecordset {
public:
    explicit CDbRecordset(Prompt* prompt);
    virtual ~CDbRecordset();
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;

    // Closes the current result and takes `result` over.  Returns `result`
    // (a further reference), or null when it is null; the object then keeps
    // its closed result.
    DbResultSetPtr Attach(DbResultSetPtr result);

    // adStateOpen while an open result is attached, else 0.
    qint32 GetState() const { return m_pRecordset->State(); }
    bool IsOpen() const { return (GetState() & adStateOpen) != 0; }
    // Past the last row (an empty result is at once); false when closed.
    bool IsEof() const { return m_pRecordset->IsEof(); }
    bool MoveNext() { return m_pRecordset->MoveNext(); }
    void Close() { m_pRecordset->Close(); }

    // The named field of the current row (names match without regard to
    // letter case) as FormatFieldValue renders it.  False when the result
    // is not open (after telling the user), at the end, or when no field
    // has the name; `out` is then unchanged.
    bool GetFieldText(const QByteArray& name, QByteArray& out);

private:
    Prompt* m_prompt;
    DbResultSetPtr m_pRecordset; // never null
};
