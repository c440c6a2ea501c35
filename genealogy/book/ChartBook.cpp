/*
 * Draws a genealogy as charts of a fixed number of generations, cut into numbered figures that
 * refer to one another. Construction plans the whole book: it decides who is shown, lays out each
 * chart once to number its figures, and packs the figures onto pages. Drawing then goes page by
 * page and lays the charts out again. Both layouts must agree, so positions and widths may not
 * depend on figure numbers, which are not yet known while planning; the longest possible numeral
 * stands in for them.
 */
#include "ChartBook.h"

#include "ChineseNumeral.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

constexpr double kSlotMm = 7.5;        // one name column and the space beside it
// Just a name column, the gap and one note column: 4.0 + 0.2 + 2.2 = 6.4, so a name with a single
// column of notes still takes one slot.
constexpr double kBoxMm = 6.4;         // the most a person of one slot takes
constexpr double kStripMm = 7;         // at each side of a cut chart, for its references
constexpr double kHangMm = 2.5;        // the line from the bar down to a name
constexpr double kDropMm = 3;          // the least line from a name down to his sons' bar
constexpr double kCaptionColumnMm = 3; // "第三图", down the left of each chart
constexpr double kFigureGapMm = 4;     // between two charts on a page, a rule in its middle
constexpr double kMarkPt = 5.5;        // the generation mark, at most
constexpr double kNamePt = 11;         // every name of the book
constexpr double kNameStepMm = 4.3;    // from one character of a name to the next
constexpr double kNameColumnMm = 4.0;  // the width of a column of a name
constexpr double kNotePt = 6;          // references and marks beside a name
constexpr double kNoteStepMm = 2.3;
constexpr double kNoteColumnMm = 2.2;
constexpr double kColumnGapMm = 0.2;
constexpr double kGapMm = 0.8; // between the mark and the name
constexpr double kEpsilon = 1e-9;

const QString kTakenInByMarriage = QStringLiteral("入赘");

QString Caption(int figure) {
    return QStringLiteral("第%1图").arg(ChineseNumeral(figure));
}

QString Reference(const QString& numeral, bool forward) {
    return (forward ? QStringLiteral("见第%1图") : QStringLiteral("接第%1图")).arg(numeral);
}

// The longest numeral of a number up to `count`.
QString LongestNumeralUpTo(int count) {
    // Only these samples are tried, and one replaces the last if it is within `count` and its
    // numeral has more characters; for a count of 50, 11 and 21 are tried.
    QString longest = ChineseNumeral(1);
    for (int n : {11, 21, 111, 1111})
        if (n <= count && ChineseNumeral(n).size() > longest.size())
            longest = ChineseNumeral(n);
    return longest;
}

// `units` in as few columns of `room` as hold them, as evenly filled as
// may be; a column holds at least one unit.
template <typename Height>
std::vector<std::vector<VerticalUnit>> InColumns(const std::vector<VerticalUnit>& units,
                                                 double room, Height height) {
    // Starts from the fewest columns the total height allows and adds one until all fit. A total
    // of 9 in a room of 4 starts at 3 columns; the small subtraction keeps an exact 8 in 4 from
    // being rounded up to 3. Seven units in 3 columns are set as 3, 3 and 1.
    double total = 0;
    for (const VerticalUnit& unit : units)
        total += height(unit);
    const size_t count = units.size();
    for (size_t columns = std::max<size_t>(1, static_cast<size_t>(std::ceil(total / room - 1e-6)));;
         ++columns) {
        const size_t each = (count + columns - 1) / columns;
        std::vector<std::vector<VerticalUnit>> filled;
        bool fits = true;
        for (size_t i = 0; i < count; i += each) {
            filled.emplace_back(units.begin() + static_cast<std::ptrdiff_t>(i),
                                units.begin() +
                                    static_cast<std::ptrdiff_t>(std::min(count, i + each)));
            double used = 0;
            for (const VerticalUnit& unit : filled.back())
                used += height(unit);
            // A unit taller than the room is accepted when it has the column to itself, since more
            // columns would not make it shorter.
            fits = fits && (used <= room + kEpsilon || filled.back().size() == 1);
        }
        if (fits || columns >= count)
            return filled;
    }
}

} // namespace

// The order of the steps matters: the count of shown persons bounds the longest numeral, that
// numeral and the mark size go into the layout, and packing needs the figure widths the plan has
// found.
ChartBook::ChartBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
                     TextMeasure measure, ChartChoice choice)
    : TitledBook(format, title, std::move(measure)), m_tree(tree) {
    MarkShown(choice.daughters);
    // One size of mark for the book: the widest mark fits a name's slot.
    double widest = kEpsilon;
    // Measured at 1 point, so the division gives the size at which the widest mark just fills the
    // box. A width of 1.6 mm gives 4 points; 1 mm would give 6.4, which is held to 5.5. The tiny
    // starting value keeps an empty tree from dividing by zero.
    for (int generation = m_tree.FirstGeneration(); generation <= m_tree.LastGeneration();
         ++generation)
        widest = std::max(widest, m_measure(GenerationMark(generation), 1, false));
    m_markPt = std::min(kMarkPt, kBoxMm / widest);
    // A figure holds a member or the top man of a chart at least.
    m_worstNumeral = LongestNumeralUpTo(2 * m_total);
    Plan();
    PackPages();
}

// Hiding a daughter hides all her descendants too, since a person is shown only if the father
// entry is. The total counts the shown persons alone, which is also what drawing adds up to.
void ChartBook::MarkShown(bool daughters) {
    m_shown.assign(static_cast<size_t>(m_tree.Size()), false);
    // Fathers come before their children.
    for (int i = 0; i < m_tree.Size(); ++i) {
        const BookTree::Person& person = m_tree.At(i);
        const bool lineShown = person.parent < 0 || m_shown[static_cast<size_t>(person.parent)];
        m_shown[static_cast<size_t>(i)] = lineShown && (daughters || !person.daughter);
        m_total += m_shown[static_cast<size_t>(i)] ? 1 : 0;
    }
}

double ChartBook::RowTop(int row) const {
    // The row after the last begins at the foot of the body, so the room of the last row can be
    // worked out like the others.
    return m_format.body.y + row * m_format.body.height / kGenerationsPerChart;
}

double ChartBook::TextTop(int row) const {
    return RowTop(row) + kHangMm + m_markPt * kMmPerPoint + kGapMm;
}

double ChartBook::TextRoom(int row) const {
    // The space from below the generation mark to the least drop line above the next row; names
    // and notes break into further columns when they exceed it.
    return RowTop(row + 1) - kDropMm - TextTop(row);
}

bool ChartBook::IsContinuation(const ChartPlan& plan, const PlacedPerson& placed) const {
    // The man at the top of a continuing chart is already a member of an earlier figure. He is
    // drawn again to carry the line on, but is neither counted nor numbered a second time.
    return placed.row == 0 && plan.continuesFrom > 0;
}

QString ChartBook::FigureNumeral(int figure, bool worstCase) const {
    return worstCase ? m_worstNumeral : ChineseNumeral(figure);
}

QStringList ChartBook::NotesOf(const ChartPlan& plan, const PlacedPerson& placed,
                               bool worstCase) const {
    const BookTree::Person& person = m_tree.At(placed.person);
    QStringList notes;
    if (person.daughter)
        notes << QStringLiteral("女");
    if (!person.lineageKind.isEmpty()) {
        // A figure is named only if the other node is in this book and shown; otherwise the kind
        // stands alone.
        const bool referred =
            person.linkedNode >= 0 && m_shown[static_cast<size_t>(person.linkedNode)];
        const QString other =
            referred
                ? FigureNumeral(m_memberFigure[static_cast<size_t>(person.linkedNode)], worstCase)
                : QString();
        // At the node that took him in, an adopted son with a known birth figure gets just
        // "本生见第…图", while 入赘 is written out before it. At the birth node the kind and the figure
        // share one note.
        if (person.takenIn) {
            if (person.lineageKind == kTakenInByMarriage || !referred)
                notes << person.lineageKind;
            if (referred)
                notes << QStringLiteral("本生见第%1图").arg(other);
        } else {
            notes << (referred ? QStringLiteral("%1见第%2图").arg(person.lineageKind, other)
                               : person.lineageKind);
        }
    }
    if (!person.goesOnIn.isEmpty())
        notes << person.goesOnIn;
    // The top man of a continuing chart also has children below, but they hang under him here, so
    // the backward reference must be tested first.
    if (IsContinuation(plan, placed))
        notes << Reference(FigureNumeral(plan.continuesFrom, worstCase), false);
    else if (placed.hasChildrenBelow) {
        // While planning, the chart that carries him on has no index yet; the worst case passes -1
        // and the 0 that results is not printed.
        const int chart = worstCase ? -1 : m_chartOf[static_cast<size_t>(placed.person)];
        notes << Reference(
            FigureNumeral(chart < 0 ? 0 : m_plans[static_cast<size_t>(chart)].firstFigure,
                          worstCase),
            true);
    }
    return notes;
}

double ChartBook::UnitHeight(const VerticalUnit& unit, double step, double sizePt) const {
    if (unit.text.isEmpty())
        return step / 2; // between two notes
    if (!unit.turned)
        return step;
    // A turned run takes its measured length along the column plus the slack that an upright
    // character has between its size and its step.
    return m_measure(unit.text, sizePt, false) + (step - sizePt * kMmPerPoint);
}

ChartBook::Columns ChartBook::ColumnsOf(const ChartPlan& plan, const PlacedPerson& placed,
                                        bool worstCase) const {
    const double room = TextRoom(placed.row);
    Columns columns;
    const QString& name = m_tree.At(placed.person).name;
    // A nameless person gets a full-width space, so the place of the name is kept and the columns
    // beside it are set as usual.
    columns.name = InColumns(
        VerticalUnits(name.isEmpty() ? QStringLiteral("　") : name), room,
        [this](const VerticalUnit& unit) { return UnitHeight(unit, kNameStepMm, kNamePt); });
    std::vector<VerticalUnit> notes;
    for (const QString& note : NotesOf(plan, placed, worstCase)) {
        if (!notes.empty())
            notes.push_back({});
        for (VerticalUnit& unit : VerticalUnits(note))
            notes.push_back(std::move(unit));
    }
    if (!notes.empty()) {
        // The notes fill each column before the next begins.
        std::vector<VerticalUnit> column;
        double used = 0;
        for (VerticalUnit& unit : notes) {
            const double height = UnitHeight(unit, kNoteStepMm, kNotePt);
            if (!column.empty() && used + height > room + kEpsilon) {
                columns.notes.push_back(std::move(column));
                column.clear();
                used = 0;
            }
            // The half step between two notes is dropped at the head of a column, where it would
            // only push the text down.
            if (column.empty() && unit.text.isEmpty())
                continue;
            used += height;
            column.push_back(std::move(unit));
        }
        if (!column.empty())
            columns.notes.push_back(std::move(column));
    }
    const size_t count = columns.name.size() + columns.notes.size();
    columns.widthMm = static_cast<double>(columns.name.size()) * kNameColumnMm +
                      static_cast<double>(columns.notes.size()) * kNoteColumnMm +
                      static_cast<double>(count - 1) * kColumnGapMm;
    return columns;
}

// Places the persons of one chart, cuts the chart into page-wide slices if needed, lists the
// members and family bars of each slice, and ranks the slices. The indexes in `sons`, `sliceOf`,
// `members` and `bars` are placements in this chart, not persons of the tree; a slice is counted
// from the left, its rank is its place in the numbering.
ChartBook::Slices ChartBook::LayOut(const ChartPlan& plan) const {
    Slices s;
    TidyChoice choice;
    choice.shows = [this](int person) { return m_shown[static_cast<size_t>(person)]; };
    choice.widthOf = [this, &plan](const PlacedPerson& placed) {
        // Worked out from the longest references the book may give, so
        // that the numbers found later never widen a person.
        const double width = ColumnsOf(plan, placed, true).widthMm;
        // A width of 6.4 mm gives 1 slot. Two note columns make 4.0 + 4.4 + 0.4 = 8.8 mm, which is
        // 2.4 over the box and gives 2 slots.
        return 1 + std::max(0.0, std::ceil((width - kBoxMm) / kSlotMm - 1e-6));
    };
    s.placed = LayOutTidily(m_tree, plan.roots, kGenerationsPerChart, choice);
    const size_t count = s.placed.size();
    s.sons.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (s.placed[i].parent >= 0)
            s.sons[static_cast<size_t>(s.placed[i].parent)].push_back(static_cast<int>(i));
        s.widthSlots = std::max(s.widthSlots, s.placed[i].x + s.placed[i].width / 2);
    }
    const auto leftOf = [&s](size_t p) { return s.placed[p].x - s.placed[p].width / 2; };
    const auto rightOf = [&s](size_t p) { return s.placed[p].x + s.placed[p].width / 2; };
    s.sliceOf.assign(count, -1);
    if (s.widthSlots * kSlotMm <= m_format.body.width + kEpsilon) {
        s.sliceOf.assign(count, 0);
        s.start = {0};
    } else {
        // Greedy cuts: a page takes every person that fits whole from the
        // leftmost one not yet taken; one cut by the edge starts the next.
        std::vector<size_t> byLeft(count);
        std::iota(byLeft.begin(), byLeft.end(), size_t{0});
        std::stable_sort(byLeft.begin(), byLeft.end(),
                         [&](size_t a, size_t b) { return leftOf(a) < leftOf(b); });
        // Counted in slots, with a strip left free on both sides for the references to the
        // neighbouring figures.
        const double width = (m_format.body.width - 2 * kStripMm) / kSlotMm;
        size_t first = 0;
        for (size_t taken = 0; taken < count;) {
            while (s.sliceOf[byLeft[first]] >= 0)
                ++first;
            // With slices 10 slots wide, a person spanning 9.5 to 10.5 is not taken by the slice
            // from 0 and starts the next one at 9.5. Slices may therefore overlap on the chart,
            // but a person belongs to one. The starting person is himself taken as long as he is
            // no wider than a slice.
            const double start = leftOf(byLeft[first]);
            const int slice = static_cast<int>(s.start.size());
            s.start.push_back(start);
            for (size_t j = first; j < count && leftOf(byLeft[j]) < start + width; ++j) {
                const size_t p = byLeft[j];
                if (s.sliceOf[p] < 0 && rightOf(p) <= start + width + kEpsilon) {
                    s.sliceOf[p] = slice;
                    ++taken;
                }
            }
        }
    }
    const size_t slices = s.start.size();
    s.members.resize(slices);
    s.bars.resize(slices);
    for (size_t i = 0; i < count; ++i) {
        s.members[static_cast<size_t>(s.sliceOf[i])].push_back(static_cast<int>(i));
        if (s.sons[i].empty())
            continue;
        // A bar is listed on the slices between its ends as well, even where no one of the family
        // stands: a father on slice 0 with sons on 0 and 2 has it on 0, 1 and 2.
        int low = s.sliceOf[i];
        int high = low;
        for (int son : s.sons[i]) {
            low = std::min(low, s.sliceOf[static_cast<size_t>(son)]);
            high = std::max(high, s.sliceOf[static_cast<size_t>(son)]);
        }
        for (int k = low; k <= high; ++k)
            s.bars[static_cast<size_t>(k)].push_back(static_cast<int>(i));
    }
    // The slice of the chart's first person in the tree comes first, then
    // always the one whose first person comes next of those whose
    // fathers' slices are numbered: the numbering follows the line, not
    // the paper, and no son stands on a figure before his father's.
    std::vector<std::set<int>> sonSlices(slices);
    // How many other slices hold fathers of persons on this one and are still without a number; a
    // slice becomes ready when this reaches 0.
    std::vector<int> fatherSlices(slices, 0);
    for (size_t i = 0; i < count; ++i) {
        const int father = s.placed[i].parent;
        const int from = father < 0 ? -1 : s.sliceOf[static_cast<size_t>(father)];
        // The set lets a pair of slices count once however many sons cross between them. The count
        // is also lowered once per pair, so counting sons would leave it above 0.
        if (from >= 0 && from != s.sliceOf[i] &&
            sonSlices[static_cast<size_t>(from)].insert(s.sliceOf[i]).second)
            ++fatherSlices[static_cast<size_t>(s.sliceOf[i])];
    }
    const auto firstOf = [&s](int slice) { return s.members[static_cast<size_t>(slice)].front(); };
    // Ordered by first person, so the front is the next slice to number.
    std::set<std::pair<int, int>> ready; // (first person, slice)
    std::vector<bool> numbered(slices, false);
    for (size_t k = 0; k < slices; ++k)
        if (fatherSlices[k] == 0)
            ready.insert({firstOf(static_cast<int>(k)), static_cast<int>(k)});
    s.rank.assign(slices, 0);
    for (int next = 0; next < static_cast<int>(slices); ++next) {
        int slice = 0;
        if (ready.empty()) { // fathers' slices in a ring: the earliest first
            while (numbered[static_cast<size_t>(slice)])
                ++slice;
        } else {
            slice = ready.begin()->second;
            ready.erase(ready.begin());
        }
        // A slice taken out of a ring may still see its count fall to 0 later; this flag keeps it
        // from being numbered twice.
        numbered[static_cast<size_t>(slice)] = true;
        s.rank[static_cast<size_t>(slice)] = next;
        for (int son : sonSlices[static_cast<size_t>(slice)])
            if (--fatherSlices[static_cast<size_t>(son)] == 0 &&
                !numbered[static_cast<size_t>(son)])
                ready.insert({firstOf(son), son});
    }
    return s;
}

// A person with several nodes may stand on several figures; the lowest is given. Nodes with figure
// 0 are not shown and are left out.
std::unordered_map<qint32, int> ChartBook::MemberFigures() const {
    std::unordered_map<qint32, int> figures;
    for (size_t node = 0; node < m_memberFigure.size(); ++node) {
        const int figure = m_memberFigure[node];
        if (figure == 0)
            continue;
        const auto [at, made] = figures.emplace(m_tree.At(static_cast<int>(node)).personId, figure);
        if (!made)
            at->second = std::min(at->second, figure);
    }
    return figures;
}

// The charts form a queue that grows as it is worked through: each man whose children do not fit
// adds a chart at its end. Figures are thus numbered chart by chart, with a continuing chart after
// the one it continues.
void ChartBook::Plan() {
    const auto size = static_cast<size_t>(m_tree.Size());
    m_chartOf.assign(size, -1);
    m_memberFigure.assign(size, 0);
    std::vector<int> roots;
    for (int root : m_tree.Roots())
        if (m_shown[static_cast<size_t>(root)])
            roots.push_back(root);
    if (!roots.empty())
        m_plans.push_back({roots, 0, 0});
    int figure = 1;
    for (size_t c = 0; c < m_plans.size(); ++c) {
        const Slices s = LayOut(m_plans[c]);
        m_plans[c].firstFigure = figure;
        const size_t slices = s.start.size();
        for (size_t p = 0; p < s.placed.size(); ++p) {
            const PlacedPerson& placed = s.placed[p];
            // For a chart that starts at figure 5, a person on the slice of rank 2 stands on
            // figure 7.
            const int at = figure + s.rank[static_cast<size_t>(s.sliceOf[p])];
            if (!IsContinuation(m_plans[c], placed))
                m_memberFigure[static_cast<size_t>(placed.person)] = at;
            if (!placed.hasChildrenBelow)
                continue;
            // The index must be read before the push that creates the chart. The push may also
            // move the plans in memory, which is why they are reached by index throughout the
            // loop.
            m_chartOf[static_cast<size_t>(placed.person)] = static_cast<int>(m_plans.size());
            m_plans.push_back({{placed.person}, at, 0});
        }
        // Figures are stored by rank, not from left to right, so that figure n is always entry n -
        // 1. A slice of a cut chart takes the full body width, an uncut chart only its own.
        std::vector<FigurePlan> figures(slices);
        for (size_t k = 0; k < slices; ++k)
            figures[static_cast<size_t>(s.rank[k])] = {
                static_cast<int>(c), static_cast<int>(k),
                slices == 1 ? kCaptionColumnMm + s.widthSlots * kSlotMm : m_format.body.width};
        m_figures.insert(m_figures.end(), figures.begin(), figures.end());
        figure += static_cast<int>(slices);
    }
}

// Fills pages in figure order without moving a figure forward. In a body 150 mm wide, figures of
// 60 and 80 take 144 with the gap; one of 40 would make 188 and starts a new page.
void ChartBook::PackPages() {
    double used = 0;
    for (size_t f = 0; f < m_figures.size(); ++f) {
        const double width = m_figures[f].widthMm;
        if (m_pageStarts.empty() || used + kFigureGapMm + width > m_format.body.width + kEpsilon) {
            m_pageStarts.push_back(static_cast<int>(f));
            used = width;
        } else {
            used += kFigureGapMm + width;
        }
    }
}

// Keeps the last chart laid out, as the slices of one chart are consecutive figures. The reference
// holds until another chart is asked for.
const ChartBook::Slices& ChartBook::ChartLaidOut(int chart) {
    if (m_laidOutChart != chart) {
        m_current = LayOut(m_plans[static_cast<size_t>(chart)]);
        m_laidOutChart = chart;
    }
    return m_current;
}

bool ChartBook::NextBodyPage(BookPage& page) {
    if (m_page >= m_pageStarts.size())
        return false;
    const auto first = static_cast<size_t>(m_pageStarts[m_page]);
    const size_t end = m_page + 1 < m_pageStarts.size()
                           ? static_cast<size_t>(m_pageStarts[m_page + 1])
                           : m_figures.size();
    ++m_page;
    // `first` and `end` count from 0 with `end` exclusive, so `end` is also the number of the last
    // figure: 4 and 7 mean figures 5 to 7.
    page.figure = static_cast<int>(first) + 1;
    const QString numbers =
        end - first == 1 ? ChineseNumeral(page.figure)
                         : QStringLiteral("%1至%2").arg(ChineseNumeral(page.figure),
                                                        ChineseNumeral(static_cast<int>(end)));
    StartBodyPage(page, QStringLiteral("第%1图").arg(numbers));
    double total = 0;
    for (size_t f = first; f < end; ++f)
        total += m_figures[f].widthMm + (f > first ? kFigureGapMm : 0);
    // The charts of a page stand together in its middle.
    double left = m_format.body.x + (m_format.body.width - total) / 2;
    for (size_t f = first; f < end; ++f) {
        if (f > first) {
            const double rule = left + kFigureGapMm / 2;
            page.lines.push_back({rule, m_format.body.y, rule, m_format.body.Bottom(), 0.15});
            left += kFigureGapMm;
        }
        EmitFigure(page, static_cast<int>(f) + 1, left);
        left += m_figures[f].widthMm;
    }
    if (m_page == m_pageStarts.size())
        m_current = {};
    return true;
}

void ChartBook::EmitFigure(BookPage& page, int figure, double left) {
    const FigurePlan& plan = m_figures[static_cast<size_t>(figure - 1)];
    const ChartPlan& chart = m_plans[static_cast<size_t>(plan.chart)];
    const Slices& slices = ChartLaidOut(plan.chart);
    const auto slice = static_cast<size_t>(plan.slice);
    const bool cut = slices.start.size() > 1;
    const double contentLeft = left + (cut ? kStripMm : kCaptionColumnMm);
    const double contentRight = cut ? left + plan.widthMm - kStripMm : left + plan.widthMm;
    // The place on paper where slot 0 of the chart would lie. For a slice starting at slot 12 that
    // is 90 mm left of the content, and adding a person's own position brings him back into view.
    const double origin = contentLeft - slices.start[slice] * kSlotMm;
    // The caption stands down the left edge, in the strip of a cut chart:
    // no cut bar runs in its first row.
    const double captionCentre = left + (cut ? kStripMm : kCaptionColumnMm) / 2;
    const double captionBottom = AddVertical(page, VerticalUnits(Caption(figure)), captionCentre,
                                             m_format.body.y, kNoteStepMm, kNotePt);
    BookBox captionBox;
    captionBox.kind = BookBoxKind::Frame;
    captionBox.rect = {captionCentre - kNoteColumnMm / 2, m_format.body.y, kNoteColumnMm,
                       captionBottom - m_format.body.y};
    captionBox.figure = figure;
    page.boxes.push_back(captionBox);
    for (int m : slices.members[slice]) {
        AddPerson(page, chart, slices, m, origin, figure);
        // Continued men were counted on their earlier figure, so the count ends at the total of
        // shown persons.
        if (!IsContinuation(chart, slices.placed[static_cast<size_t>(m)]))
            ++m_done;
    }
    for (int father : slices.bars[slice])
        AddFamilyBar(page, chart, slices, plan.slice, father, origin, contentLeft, contentRight);
}

// Sets the units down one column from `top` and returns the height reached. It advances by the
// same UnitHeight that the column breaking used, so what was found to fit there also fits on
// paper. The 0.38 below is half the difference of 0.88 and 0.12.
double ChartBook::AddVertical(BookPage& page, const std::vector<VerticalUnit>& units, double centre,
                              double top, double step, double sizePt) const {
    double y = top;
    for (const VerticalUnit& unit : units) {
        const double height = UnitHeight(unit, step, sizePt);
        if (unit.turned) {
            // Turned a quarter clockwise, the glyphs lie right of the
            // baseline: the em box (0.88 up, 0.12 down) centred on the column.
            page.texts.push_back(
                {centre - 0.38 * sizePt * kMmPerPoint, y, sizePt, false, unit.text, 0, true});
        } else if (!unit.text.isEmpty()) {
            page.texts.push_back({centre - m_measure(unit.text, sizePt, false) / 2,
                                  y + BaselineBelowTop(sizePt), sizePt, false, unit.text});
        }
        y += height;
    }
    return y;
}

void ChartBook::AddPerson(BookPage& page, const ChartPlan& plan, const Slices& slices,
                          int placement, double origin, int figure) const {
    const PlacedPerson& placed = slices.placed[static_cast<size_t>(placement)];
    const BookTree::Person& person = m_tree.At(placed.person);
    const double centre = origin + placed.x * kSlotMm;
    const double rowTop = RowTop(placed.row);
    const double top = rowTop + kHangMm;

    BookBox box;
    box.personId = person.personId;
    box.figure = figure;
    if (IsContinuation(plan, placed)) {
        box.kind = BookBoxKind::Continuation;
        box.referencedFigure = plan.continuesFrom;
    } else if (placed.hasChildrenBelow) {
        box.referencedFigure =
            m_plans[static_cast<size_t>(m_chartOf[static_cast<size_t>(placed.person)])].firstFigure;
        box.referenceForward = true;
    }

    // Real numerals are used now; they may need less width than was reserved, and the columns are
    // then centred in the space.
    const Columns columns = ColumnsOf(plan, placed, false);
    const QString mark = GenerationMark(person.generation);
    page.texts.push_back({centre - m_measure(mark, m_markPt, false) / 2,
                          top + BaselineBelowTop(m_markPt), m_markPt, false, mark});
    const double textTop = TextTop(placed.row);
    // The name's columns from the right, then the notes' on their left.
    double x = centre + columns.widthMm / 2;
    // The lowest point of all columns, since either the name or the notes may reach further down;
    // the box and the line to the sons start from it.
    double bottom = textTop;
    for (const std::vector<VerticalUnit>& column : columns.name) {
        bottom = std::max(bottom, AddVertical(page, column, x - kNameColumnMm / 2, textTop,
                                              kNameStepMm, kNamePt));
        x -= kNameColumnMm + kColumnGapMm;
    }
    for (const std::vector<VerticalUnit>& column : columns.notes) {
        bottom = std::max(bottom, AddVertical(page, column, x - kNoteColumnMm / 2, textTop,
                                              kNoteStepMm, kNotePt));
        x -= kNoteColumnMm + kColumnGapMm;
    }
    const double width = std::max(columns.widthMm, m_measure(mark, m_markPt, false));
    box.rect = {centre - width / 2, top, width, bottom - top};
    page.boxes.push_back(box);

    // The top row hangs from no bar. In later rows this line and the father's line below meet the
    // family bar at the top of the row.
    if (placed.row > 0)
        page.lines.push_back({centre, rowTop, centre, top});
    if (!slices.sons[static_cast<size_t>(placement)].empty())
        page.lines.push_back({centre, bottom + kGapMm / 2, centre, RowTop(placed.row + 1)});
}

void ChartBook::AddFamilyBar(BookPage& page, const ChartPlan& plan, const Slices& slices, int slice,
                             int father, double origin, double left, double right) const {
    const int row = slices.placed[static_cast<size_t>(father)].row + 1;
    // The ends start crossed over, so the first person found on this slice sets both. If father
    // and son stand exactly in line, they stay equal and no bar is needed between the two upright
    // lines.
    double from = right;
    double to = left;
    bool before = false;
    bool after = false;
    auto take = [&](int placement) {
        const int at = slices.sliceOf[static_cast<size_t>(placement)];
        before = before || at < slice;
        after = after || at > slice;
        // Relatives on other slices add no position, but they have already told on which side the
        // bar must run on. On a slice the bar merely crosses, both sides are set and it spans the
        // whole content.
        if (at != slice)
            return;
        const double x = origin + slices.placed[static_cast<size_t>(placement)].x * kSlotMm;
        from = std::min(from, x);
        to = std::max(to, x);
    };
    take(father);
    for (int son : slices.sons[static_cast<size_t>(father)])
        take(son);
    const int figure = plan.firstFigure + slices.rank[static_cast<size_t>(slice)];
    // The neighbour is the next slice on the paper, but its figure comes from the rank, so the
    // slice to the left may bear a higher number.
    const auto neighbour = [&](int at) {
        return plan.firstFigure + slices.rank[static_cast<size_t>(at)];
    };
    if (before) {
        from = left;
        AddCutReference(page, row, left - kStripMm / 2, figure, neighbour(slice - 1));
    }
    if (after) {
        to = right;
        AddCutReference(page, row, right + kStripMm / 2, figure, neighbour(slice + 1));
    }
    const double y = RowTop(row);
    if (to > from)
        page.lines.push_back({from, y, to, y});
}

void ChartBook::AddCutReference(BookPage& page, int row, double centre, int from, int to) const {
    // The wording follows the numbers and not the side of the page: "见" for a higher figure, "接"
    // for a lower one.
    const bool forward = to > from;
    const double top = RowTop(row) + kHangMm;
    const double bottom = AddVertical(page, VerticalUnits(Reference(ChineseNumeral(to), forward)),
                                      centre, top, kNoteStepMm, kNotePt);
    BookBox box;
    box.kind = BookBoxKind::Reference;
    box.rect = {centre - kBoxMm / 2, top, kBoxMm, bottom - top};
    box.referencedFigure = to;
    box.referenceForward = forward;
    box.figure = from;
    page.boxes.push_back(box);
}
