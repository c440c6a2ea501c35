#include "TypedDates.h"

#include "RecordDates.h"
#include "WesternCalendar.h"

DateInterpreter TypedDateInterpreter(const RecordDates* dates, QStringList regimes) {
    if (!dates)
        return WesternDigitsDate;
    return [dates, regimes = std::move(regimes)](const QString& typed) -> std::optional<EventDate> {
        if (std::optional<EventDate> western = WesternDigitsDate(typed))
            return western;
        const RecordDate date = dates->Read(typed, DateContext{regimes, {}});
        if (date.IsAmbiguous())
            return std::nullopt; // any day would be a guess
        switch (date.kind) {
        case RecordDate::Kind::Day: {
            const WesternReckoning reckoning = WesternCalendar::InForce(date.firstJdn);
            const WesternDate day = WesternCalendar::DateOf(date.firstJdn, reckoning);
            return EventDate{day.year, day.month, day.day, reckoning == WesternReckoning::Julian};
        }
        // A Chinese year or month runs across Western months: the year it
        // begins in is what GEDCOM can say of it.
        case RecordDate::Kind::Span: return EventDate{date.FirstYear(), 0, 0, false};
        case RecordDate::Kind::Empty:
        case RecordDate::Kind::Unread:
        case RecordDate::Kind::Refused: break;
        }
        return std::nullopt;
    };
}
