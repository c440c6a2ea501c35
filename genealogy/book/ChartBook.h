#pragma once

#include "BookPage.h"
#include "BookTree.h"
#include "PageFormat.h"
#include "TextMeasure.h"
#include "TidyLayout.h"
#include "TitledBook.h"
#include "VerticalText.h"

#include <unordered_map>
#include <vector>

// What the reader chose to see on the charts.
struct ChartChoice {
    bool daughters = false; // show daughters (and their lines, when the tree has them)
};

// The 吊线图 of a book: five generations a chart, one row each from the
// top, every name written vertically under its generation mark and hung
// from the bar of its father's sons.  A man on a chart's last row whose
// line goes on is repeated at the top of the chart that continues it; his
// two places say "见第N图" and "接第M图".  A family wider than a page goes
// on over the next pages: the bar runs out at the page's edge with the
// same references there.  Every chart or page-wide part of one is a 图,
// numbered from 1 in the order the lines are followed: the founder's
// chart first, then, breadth first, the charts that continue its last
// row; the part holding a chart's top man comes first, the others in the
// order of their first persons in the tree.  Narrow charts share a page,
// side by side in their order.
//
// Names are all of one size; a name too long for its row is set in two
// columns.  Beside a name stand in small type its references and marks:
// 女 for a daughter, the other node of an heir ("出嗣见第N图" where he was
// born, "本生见第M图" where he was taken in), 入赘, and where a line cut
// off in this book goes on ("见长房").
//
// The whole plan (which chart holds whom, on which figures and pages) is
// worked out at construction without keeping any page; Next lays out one
// chart at a time again, so memory grows with the largest chart, not the
// clan.
class ChartBook : public TitledBook {
public:
    static constexpr int kGenerationsPerChart = 5;

    // `tree` must outlive the book.
    ChartBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
              TextMeasure measure = EmTextMeasure(), ChartChoice choice = {});

    int Total() const override { return m_total; }
    int Done() const override { return m_done; }

    // The number of pages the figures take, the title page not counted.
    [[nodiscard]] int PageCount() const { return static_cast<int>(m_pageStarts.size()); }
    // The figure each person stands on as a member, by person id, the lowest
    // of his nodes'; known from the plan, before any page is drawn.
    [[nodiscard]] std::unordered_map<qint32, int> MemberFigures() const;

protected:
    bool NextBodyPage(BookPage& page) override;

private:
    struct ChartPlan {
        std::vector<int> roots;
        int continuesFrom =
            0; // the figure where the top man stands on the last row; 0 for the first chart
        int firstFigure = 0;
    };
    // One laid-out chart cut into page-wide slices, numbered in their own order.
    struct Slices {
        std::vector<PlacedPerson> placed;
        std::vector<int> sliceOf;              // by placement
        std::vector<double> start;             // by slice from the left: its left edge in slots
        std::vector<int> rank;                 // by slice from the left: its place in the numbering
        std::vector<std::vector<int>> sons;    // by placement
        std::vector<std::vector<int>> members; // by slice, placements in tree order
        std::vector<std::vector<int>> bars;    // by slice, the fathers whose bar crosses it
        double widthSlots = 0;                 // of the whole chart
    };
    struct FigurePlan {
        int chart = 0;
        int slice = 0;      // from the left
        double widthMm = 0; // on the page, with the strips of cut bars
    };
    // A person's name and small notes, set in columns from the right.
    struct Columns {
        std::vector<std::vector<VerticalUnit>> name;
        std::vector<std::vector<VerticalUnit>> notes;
        double widthMm = 0;
    };

    void MarkShown(bool daughters);
    [[nodiscard]] Slices LayOut(const ChartPlan& plan) const;
    void Plan();
    void PackPages();
    [[nodiscard]] bool IsContinuation(const ChartPlan& plan, const PlacedPerson& placed) const;
    [[nodiscard]] QStringList NotesOf(const ChartPlan& plan, const PlacedPerson& placed,
                                      bool worstCase) const;
    [[nodiscard]] Columns ColumnsOf(const ChartPlan& plan, const PlacedPerson& placed,
                                    bool worstCase) const;
    [[nodiscard]] QString FigureNumeral(int figure, bool worstCase) const;
    [[nodiscard]] const Slices& ChartLaidOut(int chart);
    void EmitFigure(BookPage& page, int figure, double left);
    void AddPerson(BookPage& page, const ChartPlan& plan, const Slices& slices, int placement,
                   double origin, int figure) const;
    void AddFamilyBar(BookPage& page, const ChartPlan& plan, const Slices& slices, int slice,
                      int father, double origin, double left, double right) const;
    void AddCutReference(BookPage& page, int row, double centre, int from, int to) const;
    // Draws `units` downwards from `top`, centred on `centre`; returns the bottom.
    double AddVertical(BookPage& page, const std::vector<VerticalUnit>& units, double centre,
                       double top, double step, double sizePt) const;
    [[nodiscard]] double UnitHeight(const VerticalUnit& unit, double step, double sizePt) const;
    [[nodiscard]] double RowTop(int row) const;
    [[nodiscard]] double TextTop(int row) const;
    [[nodiscard]] double TextRoom(int row) const;

    const BookTree& m_tree;
    std::vector<bool> m_shown; // by person
    int m_total = 0;
    double m_markPt = 0;
    std::vector<ChartPlan> m_plans;
    std::vector<FigurePlan> m_figures; // by figure - 1
    std::vector<int> m_chartOf;        // by person: the chart his line goes on in, -1 for none
    std::vector<int> m_memberFigure;   // by person: the figure he stands on, 0 for none
    std::vector<int> m_pageStarts;     // by page: its first figure - 1
    QString m_worstNumeral;            // as long as the numeral of any figure

    size_t m_page = 0;
    int m_laidOutChart = -1;
    Slices m_current;
    int m_done = 0;
};
