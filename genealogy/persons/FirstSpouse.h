#pragma once

struct PersonFields;
struct PersonRecord;

// The spouse fields of PersonInfo (name_w, birthDate_w, deathDate_w,
// deathAddr_w) are the first spouse of the record, so that an older
// program reads and edits her.  These two keep both sides alike.

// Writes the first spouse of `record` into the spouse fields of `fields`;
// without spouses they become empty.
void PutFirstSpouse(const PersonRecord& record, PersonFields& fields);

// Makes the first spouse of `record` say what the spouse fields of
// `fields` say, as an older program may have changed them: her name
// stays split into surname and given name while it is the same name, and
// a name changed elsewhere is all surname ("王氏").  Spouse fields with
// text and no spouse give a first spouse; empty ones give none.
void TakeFirstSpouse(const PersonFields& fields, PersonRecord& record);
