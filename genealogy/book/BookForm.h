#pragma once

#include "BookTree.h"
#include "ChartBook.h"
#include "DateNotes.h"
#include "PageFormat.h"
#include "RecordBook.h"
#include "TextMeasure.h"

#include <QString>

#include <memory>
#include <optional>

// The two forms a genealogy is printed in.
enum class BookForm { Chart, Record };

// "chart" or "record" as the command line spells them; nothing otherwise.
[[nodiscard]] std::optional<BookForm> BookFormFromName(const QString& name);
// "吊线图" or "世系录".
[[nodiscard]] QString BookFormTitle(BookForm form);
// The book's name from the genealogy's: "林氏" gives "林氏族谱"; a name that
// ends in 谱 already stands as it is.
[[nodiscard]] QString BookNameOf(const QString& genealogyName);

// The book of `form` over `tree` (which must outlive it), titled after
// `genealogyName` and opening with `front`; the record asks `details` for
// each person's record, names the charts of the same format each person
// stands on and follows the reader's `choices`, set in columns when
// `vertical`; the chart follows `chart`.
[[nodiscard]] std::unique_ptr<BookPages>
MakeBook(BookForm form, const BookTree& tree, const PageFormat& format,
         const QString& genealogyName, RecordBook::DetailsSource details, DateNotes notes,
         TextMeasure measure, ChartChoice chart = {}, FrontMatterText front = {},
         RecordBook::Choices choices = {}, bool vertical = false);
