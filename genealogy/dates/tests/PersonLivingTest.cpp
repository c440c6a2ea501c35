/*
 * Runs IsLiving over a table of dates and user settings, with the calendar shipped and a fixed day
 * as today.
 */
#include "PersonLiving.h"

#include "GbText.h"
#include "PersonFields.h"
#include "PersonRecord.h"
#include "ShippedDates.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonLivingTest, DerivesLivingFromTheDatesUnlessTheUserSaidSo) {
    // A fixed day keeps the age limit from moving with the clock: 2027 - 1918 = 109 still counts
    // as living, 2027 - 1917 = 110 does not.
    const QDate today(2027, 1, 4);
    struct Case {
        const char* birth;
        const char* death;
        // With nullopt the dates decide; true or false overrides them, even for a birth in 1800.
        std::optional<bool> set;
        bool living;
    };
    const Case cases[] = {
        {"1950年", "", std::nullopt, true},
        {"1918年", "", std::nullopt, true},  // 109 years ago
        {"1917年", "", std::nullopt, false}, // 110 years: no longer counted
        {"民国五年", "", std::nullopt, false},
        {"1990年3月2日", "2020年", std::nullopt, false},
        {"1990年", "不详", std::nullopt, false}, // a death is recorded, if not its day
        {"", "", std::nullopt, false},
        {"不详", "", std::nullopt, false},
        {"1800年", "", true, true}, // the user's word stands
        {"1990年", "", false, false},
    };
    for (const Case& c : cases) {
        PersonRecord record;
        record.living = c.set;
        PersonFields fields;
        fields.birth = Gb(c.birth);
        fields.death = Gb(c.death);
        EXPECT_EQ(IsLiving(record, fields, ShippedDates(), today), c.living)
            << c.birth << " / " << c.death;
    }
}

} // namespace
