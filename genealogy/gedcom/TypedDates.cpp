#include "TypedDates.h"

DateInterpreter TypedDateInterpreter() {
    return WesternDigitsDate;
}
