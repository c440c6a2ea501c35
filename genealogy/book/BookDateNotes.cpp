#include "BookDateNotes.h"

#include "RecordDates.h"

DateNotes BookDateNotes(const RecordDates& dates) {
    DateNotes notes;
    notes.western = [&dates](const QString& typed) {
        // A Western date typed as the note would say it needs no note.
        const RecordDate date = dates.Read(typed);
        const bool sameAsTyped = date.meaning == QStringLiteral("公元") + typed.trimmed();
        return date.IsKnown() && !sameAsTyped ? date.meaning : QString();
    };
    notes.ageAtDeath = [&dates](const QString& birth, const QString& death) {
        return RecordDate::AgeAtDeath(dates.Read(birth), dates.Read(death));
    };
    return notes;
}
