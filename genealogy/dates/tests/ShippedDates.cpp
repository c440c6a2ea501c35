/*
 * Loads the calendar file once, on the first call, and hands that same reader to each later
 * caller.
 */
#include "ShippedDates.h"

#include "RecordDates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

const RecordDates& ShippedDates() {
    static const std::unique_ptr<RecordDates> dates =
        RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    if (!dates) {
        ADD_FAILURE() << "cannot read " << CALENDAR_FILE;
        std::abort();
    }
    return *dates;
}
