#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// A decimal number at the start of a text: blanks (codepage::IsBlank)
// skipped, an optional '+' or '-', then ASCII digits up to the first other
// byte.  The text is code-page bytes or ASCII; no byte of a multi-byte
// character is a blank, a sign or a digit's lead.
struct LeadingInteger {
    bool negative = false;   // a '-' came before the digits
    quint64 magnitude = 0;   // the digits read; 0 when there are none
    bool overflowed = false; // a digit was left unread: it would have passed the limit
};

// Reads digits while the magnitude stays at most `limit`; the first digit
// that would take it past `limit` ends the read, with `overflowed` set.
// What a caller makes of an overflow (clamp, or keep the digits read) is its own.
[[nodiscard]] LeadingInteger ReadLeadingInteger(QByteArrayView text, quint64 limit);

// The number of ASCII digits at the start of `text`: no blank or sign is
// skipped.
[[nodiscard]] qsizetype LeadingDigitCount(QByteArrayView text);
