#pragma once

#include "TextLines.h"
#include "TextMeasure.h"

#include <QString>

#include <vector>

// One step of a column: an upright character (punctuation in its vertical
// form) or a turned run of Latin letters or digits, `topMm` below the
// column's top and `lengthMm` long, spacing included.
struct VerticalCell {
    QString text;
    bool bold = false;
    bool turned = false;
    double topMm = 0;
    double lengthMm = 0;
    double spacingMm = 0; // after each character of a turned run
};

// One column of a broken paragraph, read top to bottom.
struct VerticalColumn {
    std::vector<VerticalCell> cells;
};

// Breaks paragraphs into columns of a height, by the rules TextLines sets
// lines with: a column starts with no closing mark and ends with no opening
// one, a number stays with its unit, a column followed by more of its
// paragraph is justified to the full height.  Each upright character takes
// one em down the column; a turned run is as long as it is wide.
class VerticalLines {
public:
    VerticalLines(const TextMeasure& measure, double sizePt);

    [[nodiscard]] std::vector<VerticalColumn> Break(const std::vector<TextPiece>& pieces,
                                                    double heightMm, double indentMm) const;

private:
    TextMeasure m_measure;
    double m_sizePt;
    TextLines m_lines; // over the lengths down the column
};
