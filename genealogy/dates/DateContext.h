#pragma once

#include "RecordDate.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// What a date of a person's record is read in, to tell which regime wrote
// an era name several regimes used (永乐 of 前凉 or of 明, 太平 of 吴, 北燕,
// 梁 or 辽): the regimes the genealogy's families lived under, and the days
// the person's other dates, the father's and the children's name.
struct DateContext {
    // A reading fits better than another when it lies at least this much
    // nearer to the family's days: a generation, thirty years.
    static constexpr int32_t kGeneration = 10957;
    // The family's days tell nothing of a reading farther from all of them
    // than a hundred and fifty years, from a father's birth to a son's
    // death and more.
    static constexpr int32_t kFamilySpan = 54787;

    QStringList regimes; // "明", "清"; empty: none known
    std::vector<int32_t> nearDays;

    // Of the readings of `date`, those that fit the context best: the ones
    // within a generation of the reading nearest to nearDays, when that one
    // lies within the family's span of them, and of those, the ones of the
    // regimes when any is.  Several left make the date ambiguous.  A date
    // of one reading, or with no context, is unchanged.
    [[nodiscard]] RecordDate Choose(RecordDate date) const;
};
