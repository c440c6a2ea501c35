#pragma once

#include "CodePageText.h"

// What the information panel shows of one person and keeps as its memory of
// the row: every value is code-page text, free text that is never parsed.
// The column of each field is in kPersonColumns (PersonColumn.h); the name
// comes from the node's label and is never read from the row.
struct PersonFields {
    CodePageText personName;
    CodePageText spouseName;
    CodePageText death;
    CodePageText birth;
    CodePageText burial;
    CodePageText spouseDeath;
    CodePageText spouseBirth;
    CodePageText spouseBurial;
    CodePageText description;

    bool operator==(const PersonFields&) const = default;
};

// The parts of a node label the panel shows: "[3世]张三" gives "3世" and
// "张三"; a label without "]" after its first character gives "--" and the
// whole label.  Code-page text; "]" is found only where a character starts.
struct NodeIdentity {
    CodePageText generation;
    CodePageText name;
};
[[nodiscard]] NodeIdentity SplitNodeLabel(const CodePageText& label);

// The description as it is stored: whole, of any length, without its
// trailing white space.
[[nodiscard]] CodePageText StoredDescription(const CodePageText& text);
