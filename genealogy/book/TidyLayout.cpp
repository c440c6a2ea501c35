#include "TidyLayout.h"

#include "BookTree.h"

#include <algorithm>
#include <limits>

namespace {

// The left and right edges of a subtree in each row below its top,
// relative to the centre of the subtree's top person.
struct Contour {
    std::vector<double> left;
    std::vector<double> right;
};

// The persons of the chart in pre-order, each with its father's index there.
std::vector<PlacedPerson> Collect(const BookTree& tree, const std::vector<int>& roots, int rows,
                                  const TidyChoice& choice) {
    const auto shows = [&choice](int person) { return !choice.shows || choice.shows(person); };
    std::vector<PlacedPerson> placed;
    std::vector<PlacedPerson> stack;
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        stack.push_back({*root, 0, 0, 1, -1, false});
    while (!stack.empty()) {
        PlacedPerson next = stack.back();
        stack.pop_back();
        const int self = static_cast<int>(placed.size());
        const int children = tree.At(next.person).childCount;
        bool anyShown = false;
        for (int i = 0; i < children && !anyShown; ++i)
            anyShown = shows(tree.Child(next.person, i));
        next.hasChildrenBelow = next.row == rows - 1 && anyShown;
        if (choice.widthOf)
            next.width = choice.widthOf(next);
        placed.push_back(next);
        if (next.row + 1 >= rows)
            continue;
        for (int i = children; i-- > 0;)
            if (const int child = tree.Child(next.person, i); shows(child))
                stack.push_back({child, next.row + 1, 0, 1, self, false});
    }
    return placed;
}

// Places the subtrees of `members` side by side as closely as their
// contours allow; their offsets from the first go into `offset`, and the
// contour of the row of subtrees, relative to the first, is returned.
Contour PackSideBySide(const std::vector<int>& members, const std::vector<Contour>& contours,
                       std::vector<double>& offset) {
    Contour packed;
    for (int member : members) {
        const Contour& next = contours[static_cast<size_t>(member)];
        double shift = 0;
        if (!packed.left.empty()) {
            shift = -std::numeric_limits<double>::infinity();
            const size_t common = std::min(packed.right.size(), next.left.size());
            for (size_t d = 0; d < common; ++d)
                shift = std::max(shift, packed.right[d] - next.left[d]);
        }
        offset[static_cast<size_t>(member)] = shift;
        for (size_t d = 0; d < next.left.size(); ++d) {
            if (d < packed.left.size()) {
                packed.right[d] = next.right[d] + shift;
            } else {
                packed.left.push_back(next.left[d] + shift);
                packed.right.push_back(next.right[d] + shift);
            }
        }
    }
    return packed;
}

} // namespace

std::vector<PlacedPerson> LayOutTidily(const BookTree& tree, const std::vector<int>& roots,
                                       int rows, const TidyChoice& choice) {
    std::vector<PlacedPerson> placed = Collect(tree, roots, rows, choice);
    const size_t count = placed.size();
    std::vector<std::vector<int>> children(count);
    std::vector<int> tops;
    for (size_t i = 0; i < count; ++i) {
        if (placed[i].parent < 0)
            tops.push_back(static_cast<int>(i));
        else
            children[static_cast<size_t>(placed[i].parent)].push_back(static_cast<int>(i));
    }
    // Sons before fathers: the reverse of pre-order.  Each father's sons
    // are packed, and he is put over the middle of the first and the last.
    std::vector<Contour> contours(count);
    std::vector<double> offset(count, 0); // from the father
    for (size_t i = count; i-- > 0;) {
        Contour& own = contours[i];
        own.left = {-placed[i].width / 2};
        own.right = {placed[i].width / 2};
        const std::vector<int>& sons = children[i];
        if (sons.empty())
            continue;
        const Contour below = PackSideBySide(sons, contours, offset);
        const double middle =
            (offset[static_cast<size_t>(sons.front())] + offset[static_cast<size_t>(sons.back())]) /
            2;
        for (int son : sons)
            offset[static_cast<size_t>(son)] -= middle;
        for (size_t d = 0; d < below.left.size(); ++d) {
            own.left.push_back(below.left[d] - middle);
            own.right.push_back(below.right[d] - middle);
        }
        for (int son : sons)
            contours[static_cast<size_t>(son)] = {};
    }
    const Contour forest = PackSideBySide(tops, contours, offset);
    double leftmost = std::numeric_limits<double>::infinity();
    for (double left : forest.left)
        leftmost = std::min(leftmost, left);
    // Fathers come before their sons, so one pass adds up the offsets.
    for (size_t i = 0; i < count; ++i) {
        const int father = placed[i].parent;
        placed[i].x = offset[i] + (father < 0 ? -leftmost : placed[static_cast<size_t>(father)].x);
    }
    return placed;
}
