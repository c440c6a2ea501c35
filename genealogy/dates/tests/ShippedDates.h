#pragma once

class RecordDates;

// The reader of the calendar file the build packed; the test ends when it
// cannot be read.
const RecordDates& ShippedDates();
