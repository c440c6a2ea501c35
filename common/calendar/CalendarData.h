#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// One piece of a lunar month of one regime and era: a month split between
// two eras (or two rulers) is two pieces.  Names are indexes into
// CalendarData::names.
struct MonthPiece {
    uint16_t dynasty = 0;
    uint16_t emperor = 0;
    uint16_t era = 0;
    uint16_t eraTraditional = 0;
    uint16_t label = 0; // the month's name: 正, 二 … 十二, 闰X, 腊, 一, 后十二, 子 …
    uint16_t yearOfEra = 0;
    uint8_t month = 0; // 1-12 in the modern reckoning, for ordering only
    bool leap = false;
    bool proleptic = false; // the era was not yet (or no longer) in force
    uint8_t firstDay = 1;   // day of the month the piece begins on
    uint8_t yearGanZhi = 0; // 0 = 甲子 … 59
    int32_t firstJdn = 0;
    int32_t lastJdn = 0;
};

// Another spelling of an era, written as input.
struct EraAlias {
    uint16_t dynasty = 0;
    uint16_t era = 0;
    uint16_t alias = 0;
};

// An era's first and last AD year as the era table gives them, for the
// eras some of whose years have no months in the table (隋 大业十四年).
struct ListedEraYears {
    uint16_t dynasty = 0;
    uint16_t era = 0;
    int16_t firstYear = 0;
    int16_t lastYear = 0;
};

// A month of the modern calendar (农历), 1912 to 2100.
struct LunarMonth {
    int16_t lunarYear = 0; // the AD year its 正月 falls in
    uint8_t month = 0;
    bool leap = false;
    uint8_t days = 0;
    int32_t firstJdn = 0;
};

// A traditional character and the simplified one a date is read with.
struct CharacterPair {
    char16_t traditional = 0;
    char16_t simplified = 0;
};

// The calendar file's content: every piece in the source's order (regime
// by regime, each by day), the aliases, the modern months and the years
// of the eras whose months are missing in part, and the characters a date
// is read with in their simplified form.
struct CalendarData {
    std::vector<QString> names;
    std::vector<MonthPiece> pieces;
    std::vector<EraAlias> aliases;
    std::vector<LunarMonth> lunarMonths;
    std::vector<ListedEraYears> eraYears;
    std::vector<CharacterPair> simplified;

    [[nodiscard]] const QString& Name(uint16_t index) const { return names[index]; }
};
