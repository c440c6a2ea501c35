#pragma once

#include "BookPage.h"
#include "BookTree.h"
#include "PageFormat.h"
#include "TextMeasure.h"
#include "TidyLayout.h"
#include "TitledBook.h"

#include <vector>

// The 吊线图 of a book: five generations a chart, one row each from the
// top, every name written vertically under its generation mark and hung
// from the bar of its father's sons.  A man on a chart's last row whose
// line goes on is repeated at the top of the chart that continues it; his
// two places say "见第N图" and "接第M图".  A family wider than a page goes
// on over the next pages: the bar runs out at the page's edge with the
// same references there.  Every page is one 图, numbered from 1 in the
// order the charts are reached, breadth first.
//
// The whole plan (which chart holds whom, on which figures) is worked out
// at construction without keeping any page; Next lays out one chart at a
// time again, so memory grows with the largest chart, not the clan.
class ChartBook : public TitledBook {
public:
    static constexpr int kGenerationsPerChart = 5;

    // `tree` must outlive the book.
    ChartBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
              TextMeasure measure = EmTextMeasure());

    int Total() const override { return m_tree.Size(); }
    int Done() const override { return m_done; }

    // The number of figures (chart pages), the title page not counted.
    [[nodiscard]] int FigureCount() const { return m_figureCount; }

protected:
    bool NextBodyPage(BookPage& page) override;

private:
    struct ChartPlan {
        std::vector<int> roots;
        int continuesFrom =
            0; // the figure where the top man stands on the last row; 0 for the first chart
        int firstFigure = 0;
        int topFigure = 0; // the figure that shows the top man
    };
    // One laid-out chart cut into page-wide slices.
    struct Slices {
        std::vector<PlacedPerson> placed;
        std::vector<int> sliceOf;              // by placement
        std::vector<double> start;             // by slice: its left edge in slots
        std::vector<std::vector<int>> sons;    // by placement
        std::vector<std::vector<int>> members; // by slice, placements in tree order
        std::vector<std::vector<int>> bars;    // by slice, the fathers whose bar crosses it
    };

    [[nodiscard]] Slices LayOut(const ChartPlan& plan) const;
    void Plan();
    void EmitFigure(BookPage& page);
    void AddPerson(BookPage& page, const Slices& slices, int placement, double left) const;
    void AddFamilyBar(BookPage& page, const Slices& slices, int father, double left) const;
    void AddCutReference(BookPage& page, int row, int figure, bool forward) const;
    void AddVertical(BookPage& page, const QString& text, double centre, double top, double pitch,
                     double sizePt) const;
    [[nodiscard]] double RowTop(int row) const;
    [[nodiscard]] double SlotsPerPage() const;
    [[nodiscard]] double ContentLeft() const;
    [[nodiscard]] double ContentRight() const;

    const BookTree& m_tree;
    std::vector<ChartPlan> m_plans;
    std::vector<int> m_chartOf; // by person: the chart his line goes on in, -1 for none
    int m_figureCount = 0;

    size_t m_chart = 0;
    size_t m_laidOutChart = static_cast<size_t>(-1);
    size_t m_slice = 0;
    Slices m_current;
    int m_done = 0;
};
