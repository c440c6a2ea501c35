#pragma once

#include <QString>

#include <functional>

// The width in millimetres that `text` takes at `sizePt` points, bold or
// not.  The painter gives one that asks the book face itself; the layouts
// fall back on EmTextMeasure.
using TextMeasure = std::function<double(const QString& text, double sizePt, bool bold)>;

// Millimetres in one typographic point.
inline constexpr double kMmPerPoint = 25.4 / 72;

// A measure without a font: a Chinese character (or any other wide one)
// takes one em, every other character 0.6 em, more than the book face's
// Latin letters and digits need, so text measured so never runs out of
// its line.
[[nodiscard]] TextMeasure EmTextMeasure();

// Whether `c` is set as a wide (full-width) character.
[[nodiscard]] bool IsWideCharacter(char32_t c);
