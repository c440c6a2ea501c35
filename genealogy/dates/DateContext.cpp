/*
 * Narrows a date of several readings to those that fit the family's days, then to those of its
 * regimes. Either step is passed over when it has nothing to go by, so at least one reading is
 * left.
 */
#include "DateContext.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The days between `reading` and the nearest of `days`.
int64_t DistanceTo(const RecordDate::Reading& reading, const std::vector<int32_t>& days) {
    int64_t nearest = INT64_MAX;
    for (const int32_t day : days) {
        // For a reading of days 100 to 200, day 250 gives -150 and 50, so 50; a day inside the
        // span gives 0.
        const int64_t before = int64_t{reading.firstJdn} - day;
        const int64_t after = int64_t{day} - reading.lastJdn;
        nearest = std::min(nearest, std::max<int64_t>({before, after, 0}));
    }
    return nearest;
}

} // namespace

RecordDate DateContext::Choose(RecordDate date) const {
    if (!date.IsAmbiguous())
        return date;
    std::vector<RecordDate::Reading> fit;
    if (nearDays.empty()) {
        fit = date.readings;
    } else {
        std::vector<int64_t> distances;
        std::transform(date.readings.begin(), date.readings.end(), std::back_inserter(distances),
                       [&](const RecordDate::Reading& r) { return DistanceTo(r, nearDays); });
        const int64_t nearest = *std::min_element(distances.begin(), distances.end());
        for (size_t i = 0; i < distances.size(); ++i) {
            // With the nearest reading at 2000 days, those below 2000 + 10957 = 12957 stay. If
            // even the nearest is beyond the family span, all stay.
            if (nearest > kFamilySpan || distances[i] < nearest + kGeneration)
                fit.push_back(date.readings[i]);
        }
    }
    std::vector<RecordDate::Reading> inRegimes;
    std::copy_if(fit.begin(), fit.end(), std::back_inserter(inRegimes),
                 [&](const RecordDate::Reading& r) { return regimes.contains(r.regime); });
    // The regimes only narrow: when no fitting reading belongs to one, the choice by distance
    // stands.
    if (!inRegimes.empty())
        fit = std::move(inRegimes);
    if (fit.size() == date.readings.size())
        return date;
    return RecordDate::Known(std::move(fit));
}
