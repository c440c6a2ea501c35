#pragma once

#include "DateConflict.h"
#include "PersonFields.h"
#include "PersonRecordStore.h"

#include <QtGlobal>

#include <unordered_map>
#include <vector>

class RecordDates;
struct TreeNode;

// The part of the data check "检查数据" that asks the fuller records
// (PersonRecord).  A child was born when the mother was under 14 or over
// 55, or after her death: the mother is the father's spouse the child's
// record names, and with none named nothing is asked.  A wife was born
// after her husband's death: the man's spouses, or the woman and her
// husbands.  A man's name lacks the character the 字辈诗 gives his
// generation.  Only what is certain is a finding, as in DateCheck: a year
// alone counts from its first day or its last, whichever makes it agree,
// and a date that is not read as days gives none, as does an era name
// several regimes used unless the family's other dates tell which.
class RecordCheck {
public:
    // Fourteen and fifty-five Julian years, in days.
    static constexpr int kFourteenYears = 5113;
    static constexpr int kFiftyFiveYears = 20089;

    // The findings below `root`, in tree order.  `fields` and `records` by
    // person id; each record's first spouse is that of its fields
    // (TakeFirstSpouse), and a person without a record is a man without
    // spouses beyond that.
    [[nodiscard]] static std::vector<DateConflict>
    Find(const TreeNode* root, const std::unordered_map<qint32, PersonFields>& fields,
         const PersonRecordStore::Records& records, const GenealogyRecord& genealogy,
         const RecordDates& dates);
};
