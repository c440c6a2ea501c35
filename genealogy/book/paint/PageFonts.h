#pragma once

#include "BookFace.h"
#include "BookPage.h"

#include <QFont>

#include <vector>

class QPainter;

// The fonts of one page's texts, each made once: a font made anew is
// looked up in the font database again when drawn.
//
// Qt sets type in whole device dots and spaces letters in steps of its
// own: drawn scaled, type takes the width it was laid out with, and
// spaced type, drawn large and scaled down, its spacing too.
class PageFonts {
public:
    struct Font {
        QFont font;
        double scale = 1; // the painter's scale to draw it with
    };

    // `painter` and `face` must outlive this.
    PageFonts(QPainter& painter, const BookFace& face, double dotsPerInch);

    // The font to draw `text` in, and the scale to draw it at.
    [[nodiscard]] Font Of(const BookText& text);

private:
    struct Known {
        double sizePt;
        bool bold;
        Font font; // its scale per dot an em of the size laid out
    };

    [[nodiscard]] Font Unspaced(double sizePt, bool bold);
    // How many dots one unit of QFont's absolute letter spacing adds after
    // each character.
    [[nodiscard]] double SpacingUnit();

    QPainter& m_painter;
    const BookFace& m_face;
    const double m_dotsPerInch;
    std::vector<Known> m_known;
    double m_spacingUnit = 0;
};
