#pragma once

#include "CalendarData.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The compact calendar file beside Convert, "calendar.dat": little-endian,
// the names once, then fixed-size records.  Written at build time from the
// month tables, read by every program that converts days.
class CalendarFile {
public:
    static const char kFileName[];

    [[nodiscard]] static QByteArray Write(const CalendarData& data);
    // Nothing when the bytes are not a whole calendar file or a record
    // names a name that is not there.
    [[nodiscard]] static std::optional<CalendarData> Read(const QByteArray& bytes);
    [[nodiscard]] static std::optional<CalendarData> Load(const QString& path);
};
