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

// The forms a genealogy is printed in: the chart, the record, or both in
// one volume (BoundBook).
enum class BookForm { Chart, Record, Both };

// "chart", "record" or "both" as the command line spells them; nothing otherwise.
[[nodiscard]] std::optional<BookForm> BookFormFromName(const QString& name);
// "吊线图", "世系录" or "吊线图·世系录".
[[nodiscard]] QString BookFormTitle(BookForm form);
// The book's name from the genealogy's: "林氏" gives "林氏族谱"; a name that
// ends in 谱 already stands as it is.
[[nodiscard]] QString BookNameOf(const QString& genealogyName);

// The book of `form` (the chart or the record) over `tree` (which must
// outlive it) under `title`; the record asks `details` for each person's
// record, names the charts of the same format each person stands on and
// follows the reader's `choices`, set in columns when `vertical`; the
// chart follows `chart`.
[[nodiscard]] std::unique_ptr<BookPages>
MakeTitledBook(BookForm form, const BookTree& tree, const PageFormat& format,
               const BookTitle& title, RecordBook::DetailsSource details, DateNotes notes,
               TextMeasure measure, ChartChoice chart = {}, RecordBook::Choices choices = {},
               bool vertical = false);

// The book of `form` over `tree`, titled after `genealogyName` and
// opening with `front`: for both forms, the volume binding them (set
// horizontally).
[[nodiscard]] std::unique_ptr<BookPages>
MakeBook(BookForm form, const BookTree& tree, const PageFormat& format,
         const QString& genealogyName, RecordBook::DetailsSource details, DateNotes notes,
         TextMeasure measure, ChartChoice chart = {}, FrontMatterText front = {},
         RecordBook::Choices choices = {}, bool vertical = false);
