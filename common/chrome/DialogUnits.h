#pragma once

#include <QRect>
#include <QSize>

class QFont;
class QWidget;

// Places widgets by the dialog-unit rectangles of a dialog template: a
// horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;
    // Moves and sizes `widget` to the template rectangle.
    void Place(QWidget& widget, int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};
