/*
 * Runs tables of texts through the two functions and compares the results field by field. The
 * first table uses the widest limit, so it mostly shows how blanks, signs and stray bytes are
 * treated. The second varies the limit to fix the exact digit at which reading stops, and the last
 * covers the plain digit count.
 */
#include "LeadingInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LeadingInteger, ReadsBlanksSignAndDigits) {
    constexpr quint64 kWide = std::numeric_limits<quint64>::max();
    struct Case {
        QByteArrayView text;
        bool negative;
        quint64 magnitude;
        bool overflowed;
    } cases[] = {
        {"", false, 0, false},
        {"abc", false, 0, false},
        {"42", false, 42, false},
        {"42abc", false, 42, false},
        {"007", false, 7, false},
        {"-17", true, 17, false},
        {"+17", false, 17, false},
        {" \t\r\n\v\f-5", true, 5, false},
        {"- 5", true, 0, false}, // no blank after the sign
        {"--5", true, 0, false},
        {"5 6", false, 5, false},
        {"18446744073709551615", false, kWide, false},
        {"18446744073709551616", false, 1844674407370955161, true},
    };
    // In the last row the final 6 is refused because 1844674407370955161 > (kWide - 6) / 10 =
    // 1844674407370955160; a final 5 still fits.
    for (const Case& c : cases) {
        const LeadingInteger number = ReadLeadingInteger(c.text, kWide);
        EXPECT_EQ(number.negative, c.negative) << c.text.data();
        EXPECT_EQ(number.magnitude, c.magnitude) << c.text.data();
        EXPECT_EQ(number.overflowed, c.overflowed) << c.text.data();
    }
}

TEST(LeadingInteger, StopsBeforeTheDigitThatPassesTheLimit) {
    struct Case {
        QByteArrayView text;
        quint64 limit;
        quint64 magnitude;
        bool overflowed;
    } cases[] = {
        {"2147483648", 2147483648, 2147483648, false},
        {"2147483649", 2147483648, 214748364, true},
        {"99999999999", 2147483648, 999999999, true},
        {"123", 123, 123, false},
        {"124", 123, 12, true},
        {"5", 4, 0, true},
        {"0", 0, 0, false},
    };
    // On overflow the magnitude keeps the digits already accepted: "5" with limit 4 gives 0, as
    // its first digit is refused.
    for (const Case& c : cases) {
        const LeadingInteger number = ReadLeadingInteger(c.text, c.limit);
        EXPECT_EQ(number.magnitude, c.magnitude) << c.text.data() << " " << c.limit;
        EXPECT_EQ(number.overflowed, c.overflowed) << c.text.data() << " " << c.limit;
    }
}

TEST(LeadingInteger, LeadingDigitCountSkipsNothing) {
    struct Case {
        QByteArrayView text;
        qsizetype count;
    } cases[] = {
        {"", 0},   {"12\xCA\xC0]", 2}, {" 12", 0}, {"+12", 0}, {"1234567890123456789012", 22},
        {"x1", 0},
    };
    // The count builds no value, so 22 digits cannot overflow.
    for (const Case& c : cases)
        EXPECT_EQ(LeadingDigitCount(c.text), c.count) << c.text.data();
}

} // namespace
