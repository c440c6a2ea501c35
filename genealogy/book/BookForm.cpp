/*
 * Turns a form's name into a BookForm, and a form into the book that prints it. MakeBook composes
 * the title, then either binds both forms into one BoundBook or leaves a single form to
 * MakeTitledBook, which picks the chart, the vertical record or the horizontal one. The callbacks
 * and choices are taken by value and moved down this chain, so nothing may use them after they are
 * handed over.
 */
#include "BookForm.h"

#include "BoundBook.h"
#include "ChartBook.h"
#include "ChartFigures.h"
#include "VerticalRecordBook.h"

// The match is exact and minds the case: "Chart" or an empty name gives nothing.
std::optional<BookForm> BookFormFromName(const QString& name) {
    if (name == QLatin1String("chart"))
        return BookForm::Chart;
    if (name == QLatin1String("record"))
        return BookForm::Record;
    if (name == QLatin1String("both"))
        return BookForm::Both;
    return std::nullopt;
}

QString BookFormTitle(BookForm form) {
    switch (form) {
    case BookForm::Chart: return QStringLiteral("吊线图");
    case BookForm::Record: return QStringLiteral("世系录");
    case BookForm::Both: break;
    }
    return QStringLiteral("吊线图·世系录");
}

// "林谱" stays as it is, and an empty name becomes "族谱".
QString BookNameOf(const QString& genealogyName) {
    return genealogyName.endsWith(u'谱') ? genealogyName : genealogyName + QStringLiteral("族谱");
}

std::unique_ptr<BookPages> MakeTitledBook(BookForm form, const BookTree& tree,
                                          const PageFormat& format, const BookTitle& title,
                                          RecordBook::DetailsSource details, DateNotes notes,
                                          TextMeasure measure, ChartChoice chart,
                                          RecordBook::Choices choices, bool vertical) {
    if (form == BookForm::Chart)
        return std::make_unique<ChartBook>(tree, format, title, std::move(measure), chart);
    // Both would land here too and get a record alone, so MakeBook deals with it beforehand. The
    // figures are worked out before either record is built, while `measure` has not yet been moved
    // away.
    RecordBook::Figures figures = ChartFiguresOf(tree, format, measure, chart);
    if (vertical)
        return std::make_unique<VerticalRecordBook>(tree, format, title, std::move(details),
                                                    std::move(notes), std::move(measure),
                                                    std::move(figures), std::move(choices));
    auto record =
        std::make_unique<RecordBook>(tree, format, title, std::move(details), std::move(notes),
                                     std::move(measure), std::move(figures));
    record->SetChoices(std::move(choices));
    return record;
}

std::unique_ptr<BookPages> MakeBook(BookForm form, const BookTree& tree, const PageFormat& format,
                                    const QString& genealogyName, RecordBook::DetailsSource details,
                                    DateNotes notes, TextMeasure measure, ChartChoice chart,
                                    FrontMatterText front, RecordBook::Choices choices,
                                    bool vertical) {
    BookTitle title{BookNameOf(genealogyName), BookFormTitle(form), tree.BranchName(),
                    std::move(front)};
    if (form == BookForm::Both) {
        std::vector<BookSection> whole;
        // One section without a name, holding tree.Part(-1, {}). `vertical` is not passed on, so
        // it has no effect on a bound volume.
        whole.push_back({QString(), tree.Part(-1, {})});
        return std::make_unique<BoundBook>(std::move(whole), form, format, std::move(title),
                                           std::move(details), std::move(notes), std::move(measure),
                                           chart, std::move(choices));
    }
    return MakeTitledBook(form, tree, format, title, std::move(details), std::move(notes),
                          std::move(measure), chart, std::move(choices), vertical);
}
