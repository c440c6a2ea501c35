#pragma once

#include "CodePageText.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// What a date typed into a person's record means: a day, a longer span
// (a year or a month), or why it names no day.  The text stays as typed;
// this is only its reading.
struct RecordDate {
    enum class Kind {
        Empty,   // nothing typed
        Unread,  // no date the reader knows how to read ("不详", a place)
        Refused, // read as a date, but the calendar has no such day
        Day,
        Span, // a year or a month: firstJdn … lastJdn
    };

    // One reading of a known date: the days it names and the regime whose
    // era names them.
    struct Reading {
        QString regime; // empty for 民国, 公元 and Western dates
        int32_t firstJdn = 0;
        int32_t lastJdn = 0;

        bool operator==(const Reading&) const = default;
    };

    Kind kind = Kind::Empty;
    // Of an ambiguous date, from the first day of any reading to the last:
    // whatever it means lies between.
    int32_t firstJdn = 0;
    int32_t lastJdn = 0;
    // For Day and Span: "公元1765年4月24日", "公元1368年1月23日（儒略历）",
    // "公元1765年"; of an ambiguous date each reading after its regime, with
    // "或" between: "前凉：公元348年…或明：公元1405年…".  For Unread and
    // Refused: the reason, in Chinese.
    QString meaning;
    // The readings of a Day or Span that fit the date alike, in the order
    // of their days, each naming other days: one, or, of an era name
    // several regimes used that nothing told apart, one for each regime.
    std::vector<Reading> readings;

    // The known date of `readings` (at least one), its meaning told.
    [[nodiscard]] static RecordDate Known(std::vector<Reading> readings);

    // True for a day or a span: the days are known, to one reading or to
    // several.
    [[nodiscard]] bool IsKnown() const { return kind == Kind::Day || kind == Kind::Span; }
    // True when the days are known and no other reading fits as well: what
    // an age, a GEDCOM date or a book's note may be made of.  An ambiguous
    // date gives none of them.
    [[nodiscard]] bool IsCertain() const { return IsKnown() && readings.size() == 1; }
    [[nodiscard]] bool IsAmbiguous() const { return readings.size() > 1; }
    // The Western year of the first day (astronomical: 0 is 1 BC).
    [[nodiscard]] int FirstYear() const;

    // "享年66岁": the age at death as the family book counts it, the year
    // of death less the year of birth, plus one, in Western years; empty
    // unless both dates are certain and the death is not before the birth.
    [[nodiscard]] static QString AgeAtDeath(const RecordDate& birth, const RecordDate& death);
};

// What a date typed for the person shown means (Genealogy::ReadDateOf).
using RecordDateReading = std::function<RecordDate(const CodePageText& typed)>;
