#pragma once

#include "CalendarData.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <vector>

// The form a date is read in: without blanks, full-width digits and signs
// made ASCII, traditional characters simplified one by one by the table
// the calendar file carries (the build made it through OpenCC), so that
// reading a date loads no dictionary.
class ReadingForm {
public:
    explicit ReadingForm(const std::vector<CharacterPair>& simplified);

    // True when the reading form simplifies a character of `text`.
    [[nodiscard]] bool Changes(QStringView text) const;
    // `text` in the reading form.
    [[nodiscard]] QString Of(QString text) const {
        return Compacted(std::move(text), m_simplified.data());
    }
    // `text` without blanks and with ASCII digits and signs, its characters
    // kept: one character for each of Of's, at the same place.
    [[nodiscard]] static QString Typed(QString text) { return Compacted(std::move(text), nullptr); }

private:
    // `simplified`: by character, or none to keep the characters.
    [[nodiscard]] static QString Compacted(QString text, const char16_t* simplified);

    std::vector<char16_t> m_simplified; // by character
};
