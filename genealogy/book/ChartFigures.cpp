/*
 * Builds a temporary chart book with a default title, whose plan yields the member figures without
 * drawing pages.
 */
#include "ChartFigures.h"

#include "ChartBook.h"

std::unordered_map<qint32, int> ChartFiguresOf(const BookTree& tree, const PageFormat& format,
                                               const TextMeasure& measure,
                                               const ChartChoice& choice) {
    return ChartBook(tree, format, {}, measure, choice).MemberFigures();
}
