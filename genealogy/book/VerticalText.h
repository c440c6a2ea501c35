#pragma once

#include <QString>

#include <vector>

// Text set top to bottom, as the names of a chart stand: each Chinese
// character upright in its own step, punctuation in its vertical form
// (（ as ︵, 《 as ︽, — as ︱) and a run of Latin letters or digits turned
// a quarter clockwise, so that it reads downwards as a whole.
struct VerticalUnit {
    QString text;
    bool turned = false; // a Latin run, drawn turned; otherwise one upright character
};

[[nodiscard]] std::vector<VerticalUnit> VerticalUnits(const QString& text);

// The vertical presentation form of a punctuation mark, or `c` itself
// when it has none.
[[nodiscard]] char32_t VerticalForm(char32_t c);
