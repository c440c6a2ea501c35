#pragma once

#include <QByteArray>

// What the information panel shows of one person and keeps as its memory of
// the row: every value is code-page text, free text that is never parsed.
struct PersonFields {
    QByteArray personName;   // name (from the node's label, never read from the row)
    QByteArray spouseName;   // name_w
    QByteArray death;        // deathdate
    QByteArray birth;        // birthdate
    QByteArray burial;       // deathaddr
    QByteArray spouseDeath;  // deathdate_w
    QByteArray spouseBirth;  // birthdate_w
    QByteArray spouseBurial; // deathaddr_w
    QByteArray description;  // description

    bool operator==(const PersonFields&) const = default;
};

// The parts of a node label the panel shows: "[3世]张三" gives "3世" and
// "张三"; a label without "]" after its first character gives "--" and the
// whole label.  Code-page text; "]" is found only where a character starts.
struct NodeIdentity {
    QByteArray generation;
    QByteArray name;
};
NodeIdentity SplitNodeLabel(const QByteArray& label);

// `text` without trailing blanks, tabs, line feeds, carriage returns,
// vertical tabs and form feeds.
QByteArray TrimTrailingSpace(const QByteArray& text);

// The description as it is stored: trailing white space removed, then at
// most kMaxDescriptionBytes, cut back to the start of the character the
// limit falls in so no half character is stored.
inline constexpr int kMaxDescriptionBytes = 2048;
QByteArray StoredDescription(const QByteArray& text);
