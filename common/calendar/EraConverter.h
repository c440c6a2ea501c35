#pragma once

#include "DateAnswer.h"
#include "DateQuery.h"
#include "EraDay.h"

#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <utility>
#include <vector>

class MonthTable;

// Days of the reign eras, 25 to 1912, both ways: a written era date to the
// days it names in every regime that used the era, and a day to its name
// in every regime in force.
class EraConverter {
public:
    explicit EraConverter(const MonthTable& table) : m_table(table) {}

    // Appends the name of `jdn` in every regime in force, and in every era
    // not in force that names it, in no fixed order.
    void DatesOn(int32_t jdn, std::vector<EraDay>& days) const;
    // The day `day` names, or -1 when its era run has no such day.
    [[nodiscard]] int32_t JdnOf(const EraDay& day) const;
    // "清 乾隆三十年三月初五"; without the day when it is 0, without the month
    // when it is kNoMonth; "明 崇祯二十年（沿用或追称）" for an era not in force.
    [[nodiscard]] QString Name(const EraDay& day) const;
    // The reading of `day` over [firstJdn, lastJdn], named and with its regime.
    [[nodiscard]] DateAnswer Answer(const EraDay& day, int32_t firstJdn, int32_t lastJdn) const;

    // The answers to a query of kind Era, one per era run that has the
    // date; the reasons of every run when none has it.
    [[nodiscard]] DateConversion Convert(const DateQuery& query) const;

private:
    // Era runs, years or the pieces of a month: a few at most, kept off the
    // heap, since every date of every record is converted.
    using Indexes = QVarLengthArray<int, 8>;

    // Pieces [first, end) of `year` in `run`; empty when the era has no such year.
    [[nodiscard]] std::pair<int, int> YearPieces(int run, int year) const;
    [[nodiscard]] Indexes RunsOf(const DateQuery& query) const;
    [[nodiscard]] Indexes YearsOf(int run, const DateQuery& query) const;
    // True when a piece of [first, end) is of a year of that 干支.
    [[nodiscard]] bool HasYearGanZhi(int first, int end, int ganZhi) const;
    // True when every piece of [first, end) names days of an era not in force.
    [[nodiscard]] bool AllProleptic(int first, int end) const;
    [[nodiscard]] bool IsProlepticOn(const Indexes& month, int32_t jdn) const;
    [[nodiscard]] bool CoveredElsewhere(int run, const Indexes& runs, const DateQuery& query) const;
    void ConvertYear(int run, int year, const DateQuery& query, DateConversion& result) const;
    void ConvertDay(const Indexes& month, EraDay name, const DateQuery& query,
                    DateConversion& result) const;

    const MonthTable& m_table;
};
