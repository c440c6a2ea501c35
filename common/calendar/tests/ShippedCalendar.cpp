/*
 * Loads the packed calendar on the first call and returns the same table from then on, ending the
 * test program if loading fails.
 */
#include "ShippedCalendar.h"

#include "MonthTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

const MonthTable& ShippedCalendar() {
    static const std::optional<MonthTable> table = MonthTable::Load(QStringLiteral(CALENDAR_FILE));
    if (!table) {
        ADD_FAILURE() << "cannot read " << CALENDAR_FILE;
        std::abort();
    }
    return *table;
}
