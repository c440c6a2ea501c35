/*
 * Draws the charts of a genealogy page by page, after a dry run that numbers the pages. The
 * constructor lays out each chart once through LayOut to learn how many figures it takes and which
 * men on its last row need a chart of their own, so that references can name figures far ahead.
 * NextBodyPage lays the current chart out again, keeps it in m_current and emits one slice for
 * each call. Both passes must cut a chart alike, or the printed references would point at wrong
 * pages. Horizontal positions are in slots until AddPerson and AddFamilyBar turn them into
 * millimetres.
 */
#include "ChartBook.h"

#include "ChineseNumeral.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kSlotMm = 7.5; // one name column
constexpr double kBoxMm = 6.4;  // the width a name takes in its column
constexpr double kStripMm = 7;  // at each side, for the references of cut bars
constexpr double kHangMm = 2.5; // the line from the bar down to a name
constexpr double kDropMm = 3;   // the least line from a name down to his sons' bar
constexpr double kMarkPt = 5.5; // the generation mark
constexpr double kNamePt = 11;
constexpr double kNamePitchMm = 4.3; // from one character of a name to the next
constexpr double kRefPt = 6;
constexpr double kRefPitchMm = 2.4;
constexpr double kGapMm = 0.8; // between the mark, the name and a reference
constexpr double kEpsilon = 1e-9;

QString ForwardReference(int figure) {
    return QStringLiteral("见第%1图").arg(figure);
}

QString BackReference(int figure) {
    return QStringLiteral("接第%1图").arg(figure);
}

// Sizes in steps of half a point: every size is a font of its own to the
// painter, and a clan's names need not make hundreds of them.
double Stepped(double sizePt) {
    // Rounds down, since the size passed in is already the largest that fits: 7.8 gives 7.5, not
    // 8.
    return std::floor(sizePt * 2) / 2;
}

int CharacterCount(const QString& text) {
    return static_cast<int>(QStringView(text).toUcs4().size());
}

} // namespace

ChartBook::ChartBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
                     TextMeasure measure)
    : TitledBook(format, title, std::move(measure)), m_tree(tree) {
    Plan();
}

// A row equal to kGenerationsPerChart gives the bottom of the body, which AddPerson relies on when
// it asks for the row below the last. On A4 a row is 235 / 5 = 47 mm high.
double ChartBook::RowTop(int row) const {
    return m_format.body.y + row * m_format.body.height / kGenerationsPerChart;
}

double ChartBook::ContentLeft() const {
    return m_format.body.x + kStripMm;
}

double ChartBook::ContentRight() const {
    return m_format.body.Right() - kStripMm;
}

// At least one slot, so that the greedy cut in LayOut can take a column on each pass and come to
// an end. On A4 this is (174 - 14) / 7.5, about 21.3 slots.
double ChartBook::SlotsPerPage() const {
    return std::max(1.0, (ContentRight() - ContentLeft()) / kSlotMm);
}

ChartBook::Slices ChartBook::LayOut(const ChartPlan& plan) const {
    Slices s;
    s.placed = LayOutTidily(m_tree, plan.roots, kGenerationsPerChart);
    const size_t count = s.placed.size();
    s.sons.resize(count);
    for (size_t i = 0; i < count; ++i)
        if (s.placed[i].parent >= 0)
            s.sons[static_cast<size_t>(s.placed[i].parent)].push_back(static_cast<int>(i));
    // Greedy cuts: a page takes every column that fits whole from the
    // leftmost column not yet taken; a column cut by the edge starts the next.
    std::vector<size_t> byLeft(count);
    std::iota(byLeft.begin(), byLeft.end(), size_t{0});
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&s](size_t a, size_t b) { return s.placed[a].x < s.placed[b].x; });
    s.sliceOf.assign(count, -1);
    const double width = SlotsPerPage();
    size_t first = 0;
    for (size_t taken = 0; taken < count;) {
        while (s.sliceOf[byLeft[first]] >= 0)
            ++first;
        // x is the centre of a column one slot wide, so its edges lie half a slot to either side.
        const double start = s.placed[byLeft[first]].x - 0.5;
        const int slice = static_cast<int>(s.start.size());
        s.start.push_back(start);
        // With 21.3 slots and columns centred on 0.5, 1.5 and so on, a slice starting at 0 takes
        // those up to 20.5; the one at 21.5 would end at 22, so the next slice starts at 21.
        for (size_t j = first; j < count && s.placed[byLeft[j]].x - 0.5 < start + width; ++j) {
            const size_t p = byLeft[j];
            if (s.sliceOf[p] < 0 && s.placed[p].x + 0.5 <= start + width + kEpsilon) {
                s.sliceOf[p] = slice;
                ++taken;
            }
        }
    }
    s.members.resize(s.start.size());
    s.bars.resize(s.start.size());
    for (size_t i = 0; i < count; ++i) {
        s.members[static_cast<size_t>(s.sliceOf[i])].push_back(static_cast<int>(i));
        if (s.sons[i].empty())
            continue;
        // The bar spans the slices of the father and his sons, and those in between that show none
        // of them: a father on slice 0 with sons on 1 and 3 puts his bar on 0 to 3.
        int low = s.sliceOf[i];
        int high = low;
        for (int son : s.sons[i]) {
            low = std::min(low, s.sliceOf[static_cast<size_t>(son)]);
            high = std::max(high, s.sliceOf[static_cast<size_t>(son)]);
        }
        for (int k = low; k <= high; ++k)
            s.bars[static_cast<size_t>(k)].push_back(static_cast<int>(i));
    }
    return s;
}

void ChartBook::Plan() {
    m_chartOf.assign(static_cast<size_t>(m_tree.Size()), -1);
    if (!m_tree.Roots().empty())
        m_plans.push_back({m_tree.Roots(), 0, 0, 0});
    int figure = 1;
    // m_plans grows while it is walked, which gives the breadth-first order; an index is used
    // because push_back may move the elements.
    for (size_t c = 0; c < m_plans.size(); ++c) {
        const Slices s = LayOut(m_plans[c]);
        m_plans[c].firstFigure = figure;
        // Placement 0 stands for the top man, who in a wide chart may be on a later slice: with
        // figure 3 and slice 1 he is on figure 4.
        m_plans[c].topFigure = figure + s.sliceOf[0];
        for (size_t p = 0; p < s.placed.size(); ++p) {
            if (!s.placed[p].hasChildrenBelow)
                continue;
            const int person = s.placed[p].person;
            m_chartOf[static_cast<size_t>(person)] = static_cast<int>(m_plans.size());
            m_plans.push_back({{person}, figure + s.sliceOf[p], 0, 0});
        }
        figure += static_cast<int>(s.start.size());
    }
    m_figureCount = figure - 1;
}

bool ChartBook::NextBodyPage(BookPage& page) {
    if (m_chart >= m_plans.size())
        return false;
    if (m_laidOutChart != m_chart) {
        m_current = LayOut(m_plans[m_chart]);
        m_laidOutChart = m_chart;
        m_slice = 0;
    }
    EmitFigure(page);
    if (++m_slice >= m_current.start.size()) {
        ++m_chart;
        m_current = {};
    }
    return true;
}

void ChartBook::EmitFigure(BookPage& page) {
    const ChartPlan& plan = m_plans[m_chart];
    page.figure = plan.firstFigure + static_cast<int>(m_slice);
    StartBodyPage(page, QStringLiteral("第%1图").arg(page.figure));
    const std::vector<int>& members = m_current.members[m_slice];
    double left = m_current.start[m_slice];
    if (m_current.start.size() == 1) {
        // A chart that fits one page stands in the middle of it.
        double right = left;
        for (int m : members)
            right = std::max(right, m_current.placed[static_cast<size_t>(m)].x + 0.5);
        // Moving the left edge back shifts the chart right by half the free width: a chart of 3
        // slots on a page of 21.3 leaves 18.3, so left drops by about 9.2.
        left -= (SlotsPerPage() - (right - left)) / 2;
    }
    for (int m : members) {
        AddPerson(page, m_current, m, left);
        // A man repeated at the top of a continuing chart was counted on the last row of the
        // earlier one; counting him again would push Done past Total.
        if (!(m_current.placed[static_cast<size_t>(m)].row == 0 && plan.continuesFrom > 0))
            ++m_done;
    }
    for (int father : m_current.bars[m_slice])
        AddFamilyBar(page, m_current, father, left);
}

void ChartBook::AddVertical(BookPage& page, const QString& text, double centre, double top,
                            double pitch, double sizePt) const {
    double y = top;
    for (char32_t c : QStringView(text).toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const double width = m_measure(one, sizePt, false);
        page.texts.push_back(
            {centre - width / 2, y + BaselineBelowTop(sizePt), sizePt, false, one});
        y += pitch;
    }
}

void ChartBook::AddPerson(BookPage& page, const Slices& slices, int placement, double left) const {
    const PlacedPerson& placed = slices.placed[static_cast<size_t>(placement)];
    const BookTree::Person& person = m_tree.At(placed.person);
    const ChartPlan& plan = m_plans[m_chart];
    const double centre = ContentLeft() + (placed.x - left) * kSlotMm;
    const double rowTop = RowTop(placed.row);
    const double top = rowTop + kHangMm;

    BookBox box;
    box.personId = person.personId;
    QString reference;
    if (placed.row == 0 && plan.continuesFrom > 0) {
        box.kind = BookBoxKind::Continuation;
        box.referencedFigure = plan.continuesFrom;
        reference = BackReference(plan.continuesFrom);
    } else if (placed.hasChildrenBelow) {
        // Looked up only now, since the topFigure of a later chart was not yet known when Plan
        // queued it.
        box.referencedFigure =
            m_plans[static_cast<size_t>(m_chartOf[static_cast<size_t>(placed.person)])].topFigure;
        box.referenceForward = true;
        reference = ForwardReference(box.referencedFigure);
    }

    const QString mark = GenerationMark(person.generation);
    // The width at 1 pt divides the box to give the largest size that fits: four characters of one
    // em are 1.41 mm wide, so 6.4 / 1.41 gives 4.5 pt instead of 5.5.
    const double markPt = Stepped(std::min(kMarkPt, kBoxMm / m_measure(mark, 1, false)));
    page.texts.push_back({centre - m_measure(mark, markPt, false) / 2,
                          top + BaselineBelowTop(markPt), markPt, false, mark});
    double y = top + markPt * kMmPerPoint + kGapMm;

    const int referenceLength = CharacterCount(reference);
    const double referenceHeight = referenceLength ? referenceLength * kRefPitchMm + kGapMm : 0;
    const double rowBottom = RowTop(placed.row + 1) - kDropMm;
    // Avoids a division by zero and keeps room for one character when the name is empty.
    const int nameLength = std::max(1, CharacterCount(person.name));
    // A long name is squeezed into what is left above kDropMm once the reference has its share. On
    // A4, with the mark at 5.5 pt and no reference, about 38.8 mm are left, enough for nine
    // characters at full pitch.
    const double pitch = std::min(kNamePitchMm, (rowBottom - y - referenceHeight) / nameLength);
    const double namePt =
        Stepped(std::min({kNamePt, pitch * 0.92 / kMmPerPoint, kBoxMm / kMmPerPoint}));
    AddVertical(page, person.name, centre, y, pitch, namePt);
    y += nameLength * pitch;
    if (referenceLength) {
        y += kGapMm;
        AddVertical(page, reference, centre, y, kRefPitchMm, kRefPt);
        y += referenceLength * kRefPitchMm;
    }
    box.rect = {centre - kBoxMm / 2, top, kBoxMm, y - top};
    page.boxes.push_back(box);

    if (placed.row > 0)
        page.lines.push_back({centre, rowTop, centre, top});
    if (!slices.sons[static_cast<size_t>(placement)].empty())
        page.lines.push_back({centre, y + kGapMm / 2, centre, RowTop(placed.row + 1)});
}

void ChartBook::AddFamilyBar(BookPage& page, const Slices& slices, int father, double left) const {
    const int slice = static_cast<int>(m_slice);
    const int row = slices.placed[static_cast<size_t>(father)].row + 1;
    double from = ContentRight();
    double to = ContentLeft();
    bool before = false;
    bool after = false;
    auto take = [&](int placement) {
        const int at = slices.sliceOf[static_cast<size_t>(placement)];
        before = before || at < slice;
        after = after || at > slice;
        if (at != slice)
            return;
        const double x =
            ContentLeft() + (slices.placed[static_cast<size_t>(placement)].x - left) * kSlotMm;
        from = std::min(from, x);
        to = std::max(to, x);
    };
    take(father);
    for (int son : slices.sons[static_cast<size_t>(father)])
        take(son);
    const int figure = m_plans[m_chart].firstFigure + slice;
    // The slices of a chart have consecutive figures and the bar is on each one it crosses, so the
    // neighbour is one less or one more. On a page in between, with nobody of the family, both
    // cuts apply and the bar fills the content width.
    if (before) {
        from = ContentLeft();
        AddCutReference(page, row, figure - 1, false);
    }
    if (after) {
        to = ContentRight();
        AddCutReference(page, row, figure + 1, true);
    }
    const double y = RowTop(row);
    // An only son straight under his father gives from == to; the drop line and the hanging line
    // already meet there.
    if (to > from)
        page.lines.push_back({from, y, to, y});
}

void ChartBook::AddCutReference(BookPage& page, int row, int figure, bool forward) const {
    const QString text = forward ? ForwardReference(figure) : BackReference(figure);
    const double centre = forward ? ContentRight() + kStripMm / 2 : ContentLeft() - kStripMm / 2;
    const double top = RowTop(row) + kHangMm;
    AddVertical(page, text, centre, top, kRefPitchMm, kRefPt);
    BookBox box;
    box.kind = BookBoxKind::Reference;
    box.rect = {centre - kBoxMm / 2, top, kBoxMm, CharacterCount(text) * kRefPitchMm};
    box.referencedFigure = figure;
    box.referenceForward = forward;
    page.boxes.push_back(box);
}
