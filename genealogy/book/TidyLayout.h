#pragma once

#include <functional>
#include <vector>

class BookTree;

// One person's place in a chart, in slots (one name column each) from the
// chart's left edge; `row` 0 is the chart's top generation.
struct PlacedPerson {
    int person = 0; // index in the BookTree
    int row = 0;
    double x = 0;                  // the centre of the name's column
    double width = 1;              // in slots
    int parent = -1;               // index in the placement of the father, -1 on the top row
    bool hasChildrenBelow = false; // on the last row: his line goes on in another chart
};

// Which persons of the tree a chart shows (a father's excluded children
// and their lines are left out), and how many slots each one takes where
// he stands; none shows everyone, one slot each.
struct TidyChoice {
    std::function<bool(int person)> shows;
    std::function<double(const PlacedPerson& placed)> widthOf;
};

// The persons of `roots` and their descendants down to `rows` generations,
// laid out tidily as Reingold and Tilford do: each father centred over his
// sons, brothers in the tree's order, every subtree pushed as close to its
// left neighbour as its contour allows, never sharing a slot in any row
// and never crossing.  The leftmost person's left edge is at 0.  The
// result is in tree order (pre-order).
[[nodiscard]] std::vector<PlacedPerson> LayOutTidily(const BookTree& tree,
                                                     const std::vector<int>& roots, int rows,
                                                     const TidyChoice& choice = {});
