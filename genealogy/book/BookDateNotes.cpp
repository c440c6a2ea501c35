#include "BookDateNotes.h"

#include "RecordDates.h"

#include <array>
#include <memory>

namespace {

// No one lives longer: an age above it comes of a date read wrongly.
constexpr int kOldestAge = 120;

// A person's paragraph asks for the birth and the death twice, for their
// notes and then for the age: the latest readings are kept, not read again.
class RecentReadings {
public:
    explicit RecentReadings(const RecordDates& dates) : m_dates(dates) {}

    const RecordDate& Of(const QString& typed) {
        for (const auto& [text, date] : m_recent) {
            if (text == typed)
                return date;
        }
        auto& slot = m_recent[m_next];
        m_next = (m_next + 1) % m_recent.size();
        slot = {typed, m_dates.Read(typed)};
        return slot.second;
    }

    // `typed` read again near the day of `other` where it is an era name
    // several regimes used and `other` names one day or span.
    RecordDate Near(const QString& typed, const RecordDate& date, const RecordDate& other) const {
        if (!date.shared || other.shared || !other.IsKnown())
            return date;
        const std::array<int32_t, 1> near = {other.firstJdn};
        return m_dates.ReadNear(typed, near);
    }

private:
    const RecordDates& m_dates;
    std::array<std::pair<QString, RecordDate>, 4> m_recent;
    size_t m_next = 0;
};

} // namespace

DateNotes BookDateNotes(const RecordDates& dates) {
    const auto readings = std::make_shared<RecentReadings>(dates);
    DateNotes notes;
    notes.western = [readings](const QString& typed, const QString& other) {
        // A Western date typed as the note would say it needs no note.
        const RecordDate typedRead = readings->Of(typed);
        const RecordDate date = readings->Near(typed, typedRead, readings->Of(other));
        const bool sameAsTyped = date.meaning == QStringLiteral("公元") + typed.trimmed();
        return date.IsKnown() && !sameAsTyped ? date.meaning : QString();
    };
    notes.ageAtDeath = [readings](const QString& birth, const QString& death) {
        const RecordDate birthRead = readings->Of(birth);
        const RecordDate deathRead = readings->Of(death);
        const RecordDate birthDate = readings->Near(birth, birthRead, deathRead);
        const RecordDate deathDate = readings->Near(death, deathRead, birthRead);
        // An age from one of several readings would be a guess.
        if (birthDate.shared || deathDate.shared ||
            deathDate.FirstYear() - birthDate.FirstYear() + 1 > kOldestAge)
            return QString();
        return RecordDate::AgeAtDeath(birthDate, deathDate);
    };
    return notes;
}
