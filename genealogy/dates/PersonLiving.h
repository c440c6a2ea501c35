#pragma once

#include <QDate>

struct PersonFields;
struct PersonRecord;
class RecordDates;

// How many years after birth a person with no death recorded still counts
// as living.
inline constexpr int kLivingYears = 110;

// 在世: what the user set, or else no death typed and a birth read within
// kLivingYears before `today`.  A person with neither date is not counted
// living: nothing says he was born in living memory.
[[nodiscard]] bool IsLiving(const PersonRecord& record, const PersonFields& fields,
                            const RecordDates& dates, QDate today);
