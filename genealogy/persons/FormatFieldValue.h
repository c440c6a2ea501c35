#pragma once

#include "CodePageText.h"
#include "DbVariant.h"

#include <QByteArray>

// A field value as code-page text, by its type code.  Numbers are written
// with "." as the decimal mark whatever the locale; a currency value shows
// its digits with at most four decimals and no trailing zeros; a date
// outside 1 January 100 to 31 December 9999 shows as empty text.  Codes
// without a rendering of their own (objects, errors, by-reference values,
// other arrays) give "UN_KNOW".
[[nodiscard]] CodePageText FormatFieldValue(const DbVariant& value);
