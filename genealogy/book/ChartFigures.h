#pragma once

#include "BookTree.h"
#include "ChartBook.h"
#include "PageFormat.h"
#include "TextMeasure.h"

#include <QtGlobal>

#include <unordered_map>

// The 图 of the book's 吊线图 on which each person of `tree` stands as a
// member, by person id, as the chart book numbers its figures: the plan of
// the same charts, so the record's references cannot differ from the
// charts printed beside it, daughters shown or not as `choice` says.
[[nodiscard]] std::unordered_map<qint32, int> ChartFiguresOf(const BookTree& tree,
                                                             const PageFormat& format,
                                                             const TextMeasure& measure,
                                                             const ChartChoice& choice = {});
