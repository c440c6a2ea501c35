/*
 * Derives the Western year and the age at death from day numbers.
 */
#include "RecordDate.h"

#include "WesternCalendar.h"

int RecordDate::FirstYear() const {
    // An unknown date keeps firstJdn at 0, so callers check IsKnown first.
    return WesternCalendar::DateOf(firstJdn, WesternCalendar::InForce(firstJdn)).year;
}

QString RecordDate::AgeAtDeath(const RecordDate& birth, const RecordDate& death) {
    if (!birth.IsKnown() || !death.IsKnown() || death.lastJdn < birth.firstJdn)
        return {};
    // The year of birth counts as one: 1853 to 1904 gives 52.
    return QStringLiteral("享年%1岁").arg(death.FirstYear() - birth.FirstYear() + 1);
}
