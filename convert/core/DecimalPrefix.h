#pragma once

#include <QByteArrayView>

#include <cstdint>

// The decimal number at the start of `text`: an optional sign, then the
// digits up to the first other character.  Text without digits gives 0; a
// number beyond the 32-bit range is clamped to its nearest end instead of
// wrapping.  Leading white space (space, tab, CR, LF, VT, FF) is skipped.
[[nodiscard]] int32_t DecimalPrefix(QByteArrayView text);
