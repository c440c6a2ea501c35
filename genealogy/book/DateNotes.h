#pragma once

#include <QString>

#include <functional>

// What the record adds to a date as the user typed it (dates are free
// text, "道光十二年三月初五" or "1952年8月20日").  Both are empty by
// default, and then the record shows the dates as typed; a calendar
// library plugs in here.
struct DateNotes {
    // The Western date of a typed date, such as "公元1832年4月5日", where
    // `other` is the other date of the same life (the death beside a
    // birth), which tells the reading of an era name several regimes used;
    // empty when it cannot tell.  Shown in brackets after the date.
    std::function<QString(const QString& typed, const QString& other)> western;
    // The age at death from the typed birth and death, such as "享年五十二岁";
    // empty when it cannot tell.  Shown after the death.
    std::function<QString(const QString& birth, const QString& death)> ageAtDeath;
};
