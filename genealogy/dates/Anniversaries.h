#pragma once

#include "PersonFields.h"
#include "TreeItemList.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class CDbConnection;
class FamilyDates;
class RecordDates;
struct TreeNode;

// A person as the anniversaries list names them.
struct AnniversaryPerson {
    qint32 personId = 0;
    QString name;
};

// One birth or death day coming round: "林德厚 诞辰 三月初五 = 2027-04-11
// 星期日 195周年", "… 逝世 …" for a death.
struct Anniversary {
    qint32 personId = 0;
    int32_t jdn = 0; // the day it falls on this time
    QString line;
};

// The birth and death days that come round within the next days: a day
// written in the lunar calendar recurs on its lunar month and day (in the
// modern lunar calendar, 1912 to 2100), one written in the Western
// calendar on its Western month and day.  A day the month lacks this time
// (三十 of a short month, 2月29日) falls on the month's last day; a birth in
// a leap month recurs in that leap month when the year has one, else in
// the plain month of that number.  Only days known to the day count.
class Anniversaries {
public:
    static constexpr int kDefaultDays = 30;

    // The anniversaries of `persons` (in tree order, each person once) on
    // the `days` days from `today` on (today counts), by day and then tree
    // order; `records` by person id, their dates as `family` reads them in
    // their family's time (none: each alone).  A date of several readings
    // has none.
    [[nodiscard]] static std::vector<Anniversary>
    Find(const std::vector<AnniversaryPerson>& persons,
         const std::unordered_map<qint32, PersonFields>& records, const RecordDates& dates,
         int32_t today, int days, const FamilyDates* family = nullptr);
    // The persons below `root` in tree order, each person once.
    [[nodiscard]] static std::vector<AnniversaryPerson> PersonsBelow(const TreeNode* root);
    // The persons of `list` (an item list read from a file) in its order,
    // each person once.
    [[nodiscard]] static std::vector<AnniversaryPerson> PersonsOf(const TreeItemList& list);
    // Find over the persons below `root` and the records of `connection`,
    // read in the genealogy's regimes; nothing when they cannot be read.
    [[nodiscard]] static std::optional<std::vector<Anniversary>> Run(const TreeNode* root,
                                                                     CDbConnection& connection,
                                                                     const RecordDates& dates,
                                                                     int32_t today, int days);
};
