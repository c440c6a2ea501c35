/*
 * Compares page rectangles: overlap uses strict comparisons, so neighbours may share an edge,
 * while containment accepts shared edges and tiny rounding errors.
 */
#include "BookPage.h"

bool MmRect::Overlaps(const MmRect& other) const {
    return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
}

bool MmRect::Contains(const MmRect& other) const {
    constexpr double kSlack = 1e-6; // positions are sums of doubles
    return other.x >= x - kSlack && other.y >= y - kSlack && other.Right() <= Right() + kSlack &&
           other.Bottom() <= Bottom() + kSlack;
}
