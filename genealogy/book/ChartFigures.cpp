#include "ChartFigures.h"

#include "ChartBook.h"

std::unordered_map<qint32, int> ChartFiguresOf(const BookTree& tree, const PageFormat& format,
                                               const TextMeasure& measure) {
    std::unordered_map<qint32, int> figures;
    ChartBook charts(tree, format, {}, measure);
    BookPage page;
    while (charts.Next(page)) {
        if (page.figure == 0)
            continue;
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Member)
                figures.emplace(box.personId, page.figure);
    }
    return figures;
}
