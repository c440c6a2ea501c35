#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class MonthTable;

// The eras of the regimes the day tables know and the era table does not
// (西燕, 代, 西辽 …), as `Convert --list` writes era lines:
// "西燕(384-394)|燕兴|384|2", the regime with its first and last AD year,
// the era's first AD year and the number of AD years it touches.  Eras
// known only as not in force are left out.  `listed`: the regimes the era
// table has, by name.
[[nodiscard]] QStringList ErasOfUnlistedRegimes(const MonthTable& table,
                                                const QSet<QString>& listed);
