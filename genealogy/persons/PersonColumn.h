#pragma once

#include "CodePageText.h"
#include "DbConstants.h"
#include "PersonFields.h"

#include <QtGlobal>

// One column of table PersonInfo that holds a field of PersonFields.  The
// table is created, a new row inserted, a row loaded and updated, all from
// kPersonColumns, so a column is named in one place.
struct PersonColumn {
    const char* name; // as the table is created; the engine matches names without case
    CodePageText PersonFields::*field; // the field it holds
    qint32 type;                       // adWChar or adLongVarWChar (DbConstants.h)
    qint32 size;                       // the declared characters; 0 for adLongVarWChar
    const char* placeholder;           // what older versions wrote into a new row; read as empty
};

// The person fields in the order of the table's columns, which follow the
// key "NO" and the person id "idd".
inline constexpr PersonColumn kPersonColumns[] = {
    {"name", &PersonFields::personName, adWChar, 20, "???"},
    {"birthDate", &PersonFields::birth, adWChar, 20, "?a"},
    {"deathDate", &PersonFields::death, adWChar, 20, "?b"},
    {"deathAddr", &PersonFields::burial, adWChar, 50, "?c"},
    {"name_w", &PersonFields::spouseName, adWChar, 20, "?d"},
    {"birthDate_w", &PersonFields::spouseBirth, adWChar, 20, "?e"},
    {"deathDate_w", &PersonFields::spouseDeath, adWChar, 20, "?f"},
    {"deathAddr_w", &PersonFields::spouseBurial, adWChar, 50, "?g"},
    {"description", &PersonFields::description, adLongVarWChar, 0, "?h"},
};
