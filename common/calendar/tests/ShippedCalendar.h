#pragma once

class MonthTable;

// The calendar file the build packed beside Convert, loaded once for the
// tests of this program (the tests fail when it cannot be read).
const MonthTable& ShippedCalendar();
