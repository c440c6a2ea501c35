#pragma once

#include <QString>

#include <string>
#include <string_view>

// A name of the tree as GEDCOM writes it, and back.  A name in an alphabet
// that writes blanks between its words (Latin, Greek, Cyrillic, Arabic, ...)
// keeps its order and blanks: its last word is the surname, or the word
// before a "Jr." or "III", which is the suffix.  Any other name is Chinese:
// surname first with no blank, compound surnames kept whole, and the 氏 or
// title of a woman known by her surname ("陈氏", "王夫人") stays after the
// surname as its suffix rather than becoming her given name.
struct GedcomName {
    std::string_view given;
    std::string_view surname;
    std::string_view suffix;
    bool spaced = false; // written with blanks between its words

    // The parts of a UTF-8 name; views into it.
    [[nodiscard]] static GedcomName Of(std::string_view utf8);

    // "德明 /张/", "/陈/氏" or "Ingeman /Smith/", into `out`.
    void AppendValue(std::string& out) const;
};

// Whether `utf8` has a letter of an alphabet that writes blanks between words.
[[nodiscard]] bool IsSpacedScript(std::string_view utf8);

// The tree's text of a GEDCOM NAME value: "德明 /张/" gives 张德明,
// "/陈/氏" 陈氏, "Ingeman /Smith/" Ingeman Smith.
[[nodiscard]] QString NameFromGedcom(const QString& value);
