/*
 * Reads one result set through a shared handle, giving the current row's fields as code-page text;
 * a closed empty result fills the handle until another is attached.
 */
#include "DbRecordset.h"

#include "FormatFieldValue.h"

#include <memory>
#include <utility>

CDbRecordset::CDbRecordset() : m_pRecordset(std::make_shared<DbResultSet>()) {}

CDbRecordset::~CDbRecordset() {
    Close();
}

DbResultSetPtr CDbRecordset::Attach(DbResultSetPtr result) {
    // Closing acts on the shared result, so other holders of the old handle see it closed too.
    Close();
    if (!result)
        return nullptr;
    m_pRecordset = std::move(result);
    return m_pRecordset;
}

FieldRead CDbRecordset::GetFieldText(const QByteArray& name, CodePageText& out) {
    if (!IsOpen())
        return FieldRead::Closed;
    DbVariant value;
    if (!m_pRecordset->Collect(name, value))
        return FieldRead::NoValue;
    out = FormatFieldValue(value);
    return FieldRead::Read;
}
