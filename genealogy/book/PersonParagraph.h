#pragma once

#include "BookTree.h"
#include "DateNotes.h"
#include "PersonFields.h"
#include "TextLines.h"

#include <vector>

// One person's paragraph of the 世系录, as pieces to be set:
// "林文远，林德厚长子。生于咸丰三年正月十六，卒于光绪三十年八月初九，葬后山祖茔左侧。
// 配黄氏，生于…，卒于…，葬…。子二：承业、承志。" and then the life story.
// Names of persons are bold.  `fields` holds the person's record (code
// page); an empty field is left out with its words.
[[nodiscard]] std::vector<TextPiece> PersonParagraph(const BookTree& tree, int person,
                                                     const PersonFields& fields,
                                                     const DateNotes& notes);
