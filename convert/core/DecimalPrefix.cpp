#include "DecimalPrefix.h"

#include "LeadingInteger.h"

#include <algorithm>
#include <limits>

int32_t DecimalPrefix(QByteArrayView text) {
    // One past the largest magnitude either sign can hold: a longer number
    // clamps to it, and then to the nearest end of the range.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    const LeadingInteger number = ReadLeadingInteger(text, kLimit);
    const int64_t magnitude = number.overflowed ? kLimit : static_cast<int64_t>(number.magnitude);
    const int64_t value = number.negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
