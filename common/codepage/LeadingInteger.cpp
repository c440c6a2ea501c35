/*
 * Reads the number in one forward pass over blanks, at most one sign and then digits, testing each
 * digit against the limit before adding it.
 */
#include "LeadingInteger.h"

#include "CodePage.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

LeadingInteger ReadLeadingInteger(QByteArrayView text, quint64 limit) {
    LeadingInteger number;
    qsizetype pos = 0;
    while (pos < text.size() && codepage::IsBlank(text[pos]))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        number.negative = text[pos++] == '-';
    // With limit 123, "124" stops at 12, since 12 > (123 - 4) / 10 = 11. Testing digit > limit
    // first keeps the unsigned subtraction from wrapping.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const auto digit = static_cast<quint64>(text[pos] - '0');
        // magnitude * 10 + digit <= limit, without overflowing on the way.
        if (digit > limit || number.magnitude > (limit - digit) / 10) {
            number.overflowed = true;
            break;
        }
        number.magnitude = number.magnitude * 10 + digit;
    }
    return number;
}

qsizetype LeadingDigitCount(QByteArrayView text) {
    qsizetype count = 0;
    while (count < text.size() && IsDigit(text[count]))
        ++count;
    return count;
}
