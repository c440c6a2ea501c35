#pragma once

#include "DateAnswer.h"
#include "DateReader.h"
#include "EraConverter.h"
#include "ModernConverter.h"

#include <QString>

#include <cstdint>

class MonthTable;

// A written date converted: a Chinese date to the days it names in every
// regime that wrote it so, a Western date to its name in every regime in
// force that day.  What the library offers Convert and Keldo.
class DateConverter {
public:
    explicit DateConverter(const MonthTable& table);

    [[nodiscard]] DateConversion Convert(const QString& text) const;
    // The conversion of a date the reader read.
    [[nodiscard]] DateConversion Convert(const DateQuery& query) const;
    // The name of `jdn` in every regime in force, in table order, and in
    // the modern calendar from 1912-02-18.
    [[nodiscard]] DateConversion NamesOf(int32_t jdn) const;

    [[nodiscard]] const DateReader& Reader() const { return m_reader; }
    [[nodiscard]] const EraConverter& Eras() const { return m_eras; }

private:
    [[nodiscard]] DateConversion ConvertDay(const DateQuery& query) const;

    DateReader m_reader;
    EraConverter m_eras;
    ModernConverter m_modern;
};
