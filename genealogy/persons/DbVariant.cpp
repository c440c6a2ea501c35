/*
 * Pairs a type code with a stored value and tells from the code alone which store counts. The
 * factories build on OfType, which leaves the stores at their defaults, and take the code as
 * given, so the caller must match code and value.
 */
#include "DbVariant.h"

#include "CodePage.h"

#include <utility>

DbVariant DbVariant::OfType(quint16 type) {
    DbVariant value;
    value.m_type = type;
    return value;
}

DbVariant DbVariant::Integer(quint16 type, qint64 integer) {
    DbVariant value = OfType(type);
    value.m_integer = integer;
    return value;
}

DbVariant DbVariant::Real(quint16 type, double real) {
    DbVariant value = OfType(type);
    value.m_real = real;
    return value;
}

DbVariant DbVariant::Utf8Text(std::string utf8, quint16 type) {
    DbVariant value = OfType(type);
    value.m_text = std::move(utf8);
    return value;
}

DbVariant DbVariant::Text(const QByteArray& codePageText) {
    return Utf8Text(codepage::ToUtf8(codePageText));
}

DbVariant DbVariant::Bytes(QByteArray bytes, quint16 type) {
    DbVariant value = OfType(type);
    value.m_bytes = std::move(bytes);
    return value;
}

bool DbVariant::CarriesInteger() const {
    // Currency and error codes count here because they are stored as integers; IsWholeNumber takes
    // them out again, so a VT_CY of 12500, meaning 1.25, is not shown as 12500.
    switch (m_type) {
    case VT_I2:
    case VT_I4:
    case VT_CY:
    case VT_ERROR:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_VOID: return true;
    default: return false;
    }
}

bool DbVariant::CarriesReal() const {
    return m_type == VT_R4 || m_type == VT_R8 || m_type == VT_DATE || m_type == VT_DECIMAL;
}

bool DbVariant::CarriesText() const {
    return m_type == VT_BSTR || m_type == VT_LPSTR || m_type == VT_LPWSTR;
}

bool DbVariant::CarriesBytes() const {
    // VT_UI1 alone is an integer; the array flag added to it is what marks bytes.
    return m_type == VT_BLOB || m_type == VT_BLOB_OBJECT || m_type == kByteArrayType;
}
