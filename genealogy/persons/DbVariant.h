#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

// Type codes of a field value, numbered as OLE Automation numbers them so
// that every code keeps its rendering in FormatFieldValue.
enum VarType : quint16 {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_BLOB = 65,
    VT_BLOB_OBJECT = 70,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

// An array of unsigned bytes: how a binary field arrives.
inline constexpr quint16 kByteArrayType = VT_ARRAY | VT_UI1;

// One field value or statement parameter: a type code and the value that
// code carries.  Integer codes (VT_I1 .. VT_UINT, VT_BOOL, VT_VOID, VT_ERROR)
// carry `integer`, VT_CY carries it in ten-thousandths; VT_R4, VT_R8,
// VT_DATE (days since 30 December 1899, the time as the fraction) and
// VT_DECIMAL carry `real`; the string codes carry UTF-8 `text`; the binary
// codes carry `bytes`.  Any other code carries nothing.
class DbVariant {
public:
    DbVariant() = default; // VT_EMPTY

    [[nodiscard]] static DbVariant Null() { return OfType(VT_NULL); }
    [[nodiscard]] static DbVariant OfType(quint16 type);
    [[nodiscard]] static DbVariant Integer(quint16 type, qint64 integer);
    [[nodiscard]] static DbVariant Int32(qint32 value) { return Integer(VT_I4, value); }
    [[nodiscard]] static DbVariant Real(quint16 type, double real);
    [[nodiscard]] static DbVariant Utf8Text(std::string utf8, quint16 type = VT_BSTR);
    // Code-page text, converted to UTF-8 here at the layer's edge.
    [[nodiscard]] static DbVariant Text(const CodePageText& codePageText);
    [[nodiscard]] static DbVariant Bytes(QByteArray bytes, quint16 type = kByteArrayType);

    [[nodiscard]] quint16 type() const { return m_type; }
    // Which of the values the type code carries.
    [[nodiscard]] bool CarriesInteger() const;
    // An integer that stands for a plain whole number: not a currency
    // amount (ten-thousandths) and not an error code.
    [[nodiscard]] bool IsWholeNumber() const {
        return CarriesInteger() && m_type != VT_CY && m_type != VT_ERROR;
    }
    [[nodiscard]] bool CarriesReal() const;
    [[nodiscard]] bool CarriesText() const;
    [[nodiscard]] bool CarriesBytes() const;
    [[nodiscard]] qint64 integer() const { return m_integer; }
    [[nodiscard]] double real() const { return m_real; }
    [[nodiscard]] const std::string& text() const { return m_text; }
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }

private:
    quint16 m_type = VT_EMPTY;
    qint64 m_integer = 0;
    double m_real = 0;
    std::string m_text;
    QByteArray m_bytes;
};
