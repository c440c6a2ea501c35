#pragma once

#include "PersonFields.h"
#include "PersonRecord.h"

// What the record prints of one person: the information panel's fields
// (code page) and the whole person of a 族谱.  The record's first spouse
// is the one the fields name.
struct PersonDetails {
    PersonFields fields;
    PersonRecord record;
};
