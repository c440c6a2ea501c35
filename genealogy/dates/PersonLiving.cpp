/*
 * Takes the first answer of three: the user's own setting, a typed death whether readable or not,
 * and last the birth year.
 */
#include "PersonLiving.h"

#include "PersonFields.h"
#include "PersonRecord.h"
#include "RecordDates.h"

bool IsLiving(const PersonRecord& record, const PersonFields& fields, const RecordDates& dates,
              QDate today) {
    if (record.living)
        return *record.living;
    if (!fields.death.trimmed().isEmpty())
        return false;
    const RecordDate birth = dates.Read(fields.birth);
    // With `today` in 2024 a birth year of 1915 passes and 1914 does not.
    return birth.IsKnown() && birth.FirstYear() > today.year() - kLivingYears;
}
