#pragma once

#include "BookTree.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

// How a book is divided: not at all, one section per 房, or one per son of
// a chosen man.
enum class BookSections { None, Branches, Sons };

// "branches" or "sons" as the command line spells them; nothing otherwise.
[[nodiscard]] std::optional<BookSections> BookSectionsFromName(const QString& name);

// The 房 a person's record sets, by person id (empty for none).
using BranchOf = std::function<QString(qint32 personId)>;

// The persons of the branch of `scope` in `tree` (every person when -1)
// who open a section, in tree order.  By 房: every man whose record names
// a 房 other than the one he inherits from his nearest ancestor that sets
// one (ancestors outside the scope count too), daughters never.  By sons:
// the sons of `scope`, or of the first founder when it is -1.
[[nodiscard]] std::vector<int> SectionOpeners(const BookTree& tree, int scope, BookSections rule,
                                              const BranchOf& branchOf);

// One section of a divided book: its title and its persons.
struct BookSection {
    QString title; // "长房", "林文远支"; "总世系" for the persons above every 房
    BookTree tree;
};

// The sections of the branch of `scope` in `tree` (every person when -1)
// divided by `rule`: first the persons above the openers, when there are
// any, then each opener's branch in tree order.  A section's tree stops
// at the openers below it, who stand as its last men with a note naming
// the section that goes on; so a 房's founder closes the section above
// his and opens his own, as printed genealogies repeat him.  A 房 that
// two unrelated men open is told apart by their names ("长房（林文远）").
// With BookSections::None the one section is the whole scope, untitled.
[[nodiscard]] std::vector<BookSection> SectionsOf(const BookTree& tree, int scope,
                                                  BookSections rule, const BranchOf& branchOf);
