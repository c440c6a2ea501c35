#pragma once

#include "DateConflict.h"
#include "PersonFields.h"

#include <QStringList>
#include <QtGlobal>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class RecordDates;
struct TreeNode;

// The dates of the data check "检查数据" (DataCheck): every person whose
// dates conflict.  A person died before being born (or the spouse did);
// was born more than a year after the father's death; was born when the
// father (the parent node) or the mother was under 12, the mother taken
// for the father's first spouse where the child's record names none (a
// mother named is RecordCheck's); or has a date naming a day the calendar
// does not have.  Only what is certain is a conflict: a
// year alone counts from its first day or its last, whichever makes it
// agree.  Dates that read as no date ("不详") are left alone.  An era name
// several regimes used is read in the family's time (FamilyDates); one
// that still has several readings is listed, and its days count only as
// far as every reading agrees.
class DateCheck {
public:
    // A child born this many days after the father's death or more is
    // born more than a year after it.
    static constexpr int kMoreThanAYear = 367;
    // Twelve Julian years, in days.
    static constexpr int kTwelveYears = 4383;

    // The conflicts below `root`, in tree order; `records` by person id,
    // `mothersNamed` the persons whose fuller record names their mother;
    // the dates read in `regimes` (empty: those the dates tell).
    [[nodiscard]] static std::vector<DateConflict>
    Find(const TreeNode* root, const std::unordered_map<qint32, PersonFields>& records,
         const std::unordered_set<qint32>& mothersNamed, const RecordDates& dates,
         const QStringList& regimes = {});
};
