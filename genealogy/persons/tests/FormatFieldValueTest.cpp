/*
 * Pins the text FormatFieldValue gives for each variant type the table lists. Every case pairs a
 * value with the exact bytes expected, in the program's code page and not in UTF-8. Types without
 * a text form are expected as fixed words: [BLOB] for binary data and UN_KNOW for objects, errors,
 * references and other arrays.
 */
#include "FormatFieldValue.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase {
    const char* what;
    DbVariant value;
    QByteArray text;
};

std::vector<FormatCase> Cases() {
    // 4294967301, whose low 32 bits are just 5, so a cut to 32 bits would show at once.
    const qint64 bigger = (qint64(1) << 32) + 5;
    // Integers take the width and sign of their format: 0x18000 keeps its low 16 bits, 0x8000, and
    // prints -32768, while a signed byte of -1 prints 255. Currency counts ten-thousandths, so
    // 125000 is 12.5. Dates count days from 1899-12-30, with the fraction as time of day: 37742.5
    // is noon. Before zero the fraction still runs forward, so -1.25 is one day back at 06:00.
    // 1.9999999 lies under a hundredth of a second before midnight and rounds into the next day.
    return {
        {"empty", DbVariant(), ""},
        {"null", DbVariant::Null(), ""},
        {"double 1.5", DbVariant::Real(VT_R8, 1.5), "1.50000000"},
        {"negative double", DbVariant::Real(VT_R8, -0.000000004), "-0.00000000"},
        {"float 2.25", DbVariant::Real(VT_R4, 2.25), "2.2500"},
        {"float widened", DbVariant::Real(VT_R4, 0.1), "0.1000"},
        {"decimal", DbVariant::Real(VT_DECIMAL, 0.125), "0.12500000"},
        {"16-bit -5", DbVariant::Integer(VT_I2, -5), "-5"},
        {"16-bit wraps", DbVariant::Integer(VT_I2, 0x18000), "-32768"},
        {"32-bit", DbVariant::Int32(std::numeric_limits<qint32>::min()), "-2147483648"},
        {"boolean 0", DbVariant::Integer(VT_BOOL, 0), "FALSE"},
        {"boolean -1", DbVariant::Integer(VT_BOOL, -1), "TRUE"},
        {"signed byte -1", DbVariant::Integer(VT_I1, -1), "255"},
        {"unsigned byte", DbVariant::Integer(VT_UI1, 200), "200"},
        {"unsigned 16-bit", DbVariant::Integer(VT_UI2, 65535), "65535"},
        {"unsigned 32-bit high", DbVariant::Integer(VT_UI4, 0x80000000LL), "-2147483648"},
        {"int", DbVariant::Integer(VT_INT, 7), "7"},
        {"unsigned int high", DbVariant::Integer(VT_UINT, 0xFFFFFFFFLL), "-1"},
        {"64-bit beyond 32 bits", DbVariant::Integer(VT_I8, bigger), "4294967301"},
        {"64-bit negative", DbVariant::Integer(VT_I8, -bigger), "-4294967301"},
        {"unsigned 64-bit", DbVariant::Integer(VT_UI8, -1), "18446744073709551615"},
        {"void", DbVariant::Integer(VT_VOID, 0xabc), "     abc"},
        {"currency", DbVariant::Integer(VT_CY, 125000), "12.5"},
        {"currency whole", DbVariant::Integer(VT_CY, -30000), "-3"},
        {"currency smallest", DbVariant::Integer(VT_CY, -1), "-0.0001"},
        {"date 1 May 2003 noon", DbVariant::Real(VT_DATE, 37742.5), "2003-05-01 12:00:00"},
        {"date zero", DbVariant::Real(VT_DATE, 0), "1899-12-30 00:00:00"},
        {"date before zero", DbVariant::Real(VT_DATE, -1.25), "1899-12-29 06:00:00"},
        {"date rounds up to midnight", DbVariant::Real(VT_DATE, 1.9999999), "1900-01-01 00:00:00"},
        {"date out of range", DbVariant::Real(VT_DATE, 3.0e6), ""},
        {"string", DbVariant::Utf8Text("张氏"), "\xD5\xC5\xCA\xCF"},
        {"narrow string", DbVariant::Utf8Text("abc", VT_LPSTR), "abc"},
        {"wide string", DbVariant::Utf8Text("é", VT_LPWSTR), codepage::Encode(QStringLiteral("é"))},
        {"byte array", DbVariant::Bytes("\x01\x02"), "[BLOB]"},
        {"blob", DbVariant::Bytes("x", VT_BLOB), "[BLOB]"},
        {"blob object", DbVariant::Bytes("x", VT_BLOB_OBJECT), "[BLOB]"},
        {"object", DbVariant::OfType(VT_DISPATCH), "UN_KNOW"},
        {"unknown object", DbVariant::OfType(VT_UNKNOWN), "UN_KNOW"},
        {"error", DbVariant::Integer(VT_ERROR, 5), "UN_KNOW"},
        {"by reference", DbVariant::Integer(VT_BYREF | VT_I4, 5), "UN_KNOW"},
        {"array of 32-bit", DbVariant::OfType(VT_ARRAY | VT_I4), "UN_KNOW"},
    };
}

TEST(FormatFieldValueTest, RendersEveryTypeCode) {
    for (const FormatCase& c : Cases()) {
        // Names the case in a failure, since many of the expected texts are alike.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatFieldValue(c.value), c.text);
    }
}

} // namespace
