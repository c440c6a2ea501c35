#include "ChartFigures.h"

#include "ChartBook.h"

std::unordered_map<qint32, int> ChartFiguresOf(const BookTree& tree, const PageFormat& format,
                                               const TextMeasure& measure,
                                               const ChartChoice& choice) {
    std::unordered_map<qint32, int> figures;
    ChartBook charts(tree, format, {}, measure, choice);
    BookPage page;
    // A page may hold several charts: each box names its own.
    while (charts.Next(page)) {
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Member && box.figure != 0)
                figures.emplace(box.personId, box.figure);
    }
    return figures;
}
