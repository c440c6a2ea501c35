#pragma once

#include <QString>

#include <cstdint>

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

    Kind kind = Kind::Empty;
    int32_t firstJdn = 0;
    int32_t lastJdn = 0;
    // For Day and Span: "公元1765年4月24日", "公元1368年1月23日（儒略历）",
    // "公元1765年", with "或" between the readings of an era name several
    // regimes used.  For Unread and Refused: the reason, in Chinese.
    QString meaning;
    // Read without the person's other days, of an era name several regimes
    // used for different days: the first in table order stands for now.
    bool shared = false;

    // True for a day or a span: the days are known.
    [[nodiscard]] bool IsKnown() const { return kind == Kind::Day || kind == Kind::Span; }
    // The Western year of the first day (astronomical: 0 is 1 BC).
    [[nodiscard]] int FirstYear() const;

    // "享年66岁": the age at death as the family book counts it, the year
    // of death less the year of birth, plus one, in Western years; empty
    // unless both dates are known and the death is not before the birth.
    [[nodiscard]] static QString AgeAtDeath(const RecordDate& birth, const RecordDate& death);
};
