/*
 * Makes one sheet per NextBodyPage call, in a fixed order: front matter sections, then the record,
 * then the name index. The constructor cuts the frame into slots in reading order, and the fill
 * methods place broken columns into them by slot number. Queues and cursors keep the state between
 * sheets, so a paragraph or section that outgrows a sheet goes on in the next. Index entries are
 * gathered as paragraphs are placed, so the index is made only after the last one. A sheet is
 * numbered before its centre strip is drawn, because the strip prints the number.
 */
#include "VerticalRecordBook.h"

#include "BookFrame.h"
#include "ChineseNumeral.h"
#include "PersonParagraph.h"
#include "VerticalText.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

constexpr double kTextPt = 10.5; // 五号, as the horizontal record
constexpr double kHeadingPt = 14;
constexpr double kTitlePt = 12;
constexpr double kCentrePt = 9;
constexpr double kPitchEms = 1.75; // the narrowest column, in ems of the text
constexpr double kCentreMm = 14;   // the 版心's width
constexpr double kPaddingMm = 2;   // between the border and the columns' ends
constexpr double kBorderMm = 0.6;
constexpr double kRuleMm = 0.15;
constexpr int kColumnsUnderHeading = 2;
constexpr int kIndexTiers = 3; // the 栏 of a column of the index

double Em(double sizePt) {
    return sizePt * kMmPerPoint;
}

// One step of a column centred at `centre`, from `top` down.
void AddCell(BookPage& page, const VerticalCell& cell, double centre, double top, double sizePt,
             const TextMeasure& measure) {
    // With the baseline 0.38 em left of the centre, the box runs from 0.38 + 0.12 = 0.5 em left of
    // it to 0.88 - 0.38 = 0.5 em right of it.
    if (cell.turned) {
        // Turned a quarter clockwise, the glyphs lie right of the baseline:
        // the em box (0.88 up, 0.12 down) centred on the column.
        page.texts.push_back(
            {centre - 0.38 * Em(sizePt), top, sizePt, cell.bold, cell.text, cell.spacingMm, true});
    } else {
        // An upright character is centred by its measured width, so a narrow one also stands in
        // the middle of the column.
        page.texts.push_back({centre - measure(cell.text, sizePt, cell.bold) / 2,
                              top + BaselineBelowTop(sizePt), sizePt, cell.bold, cell.text});
    }
}

// `title` with its front matter's sections left to the vertical book.
BookTitle WithoutSections(BookTitle title) {
    // The title is taken by value, so the caller's keeps its sections for m_frontSections.
    title.front.sections.clear();
    return title;
}

// `units` down the column centred at `centre` from `top`, each upright
// character an em; returns the bottom.
double AddUnits(BookPage& page, const std::vector<VerticalUnit>& units, double centre, double top,
                double sizePt, bool bold, const TextMeasure& measure) {
    for (const VerticalUnit& unit : units) {
        // `top` is already the unit's place on the page, so the cell's own offset, length and
        // spacing stay 0.
        AddCell(page, {unit.text, bold, unit.turned, 0, 0, 0}, centre, top, sizePt, measure);
        top += unit.turned ? measure(unit.text, sizePt, bold) : Em(sizePt);
    }
    return top;
}

// The length lets a caller place units that must be centred or must end at a given foot before any
// of them is drawn.
double UnitsLength(const std::vector<VerticalUnit>& units, double sizePt,
                   const TextMeasure& measure) {
    double length = 0;
    for (const VerticalUnit& unit : units)
        length += unit.turned ? measure(unit.text, sizePt, false) : Em(sizePt);
    return length;
}

} // namespace

// The base gets the title without its sections, so that they are not laid out twice. `measure` is
// moved into the base, which is built first, so m_lines has to take m_measure instead.
VerticalRecordBook::VerticalRecordBook(const BookTree& tree, const PageFormat& format,
                                       const BookTitle& title, RecordBook::DetailsSource details,
                                       DateNotes notes, TextMeasure measure,
                                       RecordBook::Figures figures, RecordBook::Choices choices)
    : TitledBook(format, WithoutSections(title), std::move(measure)),
      m_frontSections(title.front.sections), m_tree(tree), m_entries(tree, std::move(details)),
      m_figures(std::move(figures)), m_choices(std::move(choices)), m_notes(std::move(notes)),
      m_lines(m_measure, kTextPt) {
    const MmRect printable = format.Printable();
    // The frame is drawn inside the printable area by the border's thickness, so the border's
    // stroke stays within that area.
    m_frame = {printable.x + kBorderMm, printable.y + kBorderMm, printable.width - 2 * kBorderMm,
               printable.height - 2 * kBorderMm};
    m_centreLeft = (format.widthMm - kCentreMm) / 2;
    m_centreRight = m_centreLeft + kCentreMm;
    // The columns share each half evenly, none narrower than the pitch.
    const double half = m_frame.Right() - m_centreRight;
    // As many columns as fit at the narrowest pitch, 1.75 ems or about 6.48 mm, are then widened
    // to fill the half. A half of 180 mm has room for 27.8, so it gets 27 columns of about 6.67
    // mm.
    m_slotsPerHalf = static_cast<size_t>(std::floor(half / (kPitchEms * Em(kTextPt))));
    const double pitch = half / static_cast<double>(m_slotsPerHalf);
    // The right half comes first, so slot 0 is the sheet's rightmost column and slot
    // m_slotsPerHalf the first one left of the centre strip. FillSheet and AddRules count on this
    // order.
    for (const auto& [right, left] :
         {std::pair(m_frame.Right(), m_centreRight), std::pair(m_centreLeft, m_frame.x)}) {
        const auto edge = [&, right = right, left = left](size_t k) {
            // The last edge is the half's own edge rather than a product, so rounding leaves no
            // sliver between the last column and the strip or border.
            return k == m_slotsPerHalf ? left : right - static_cast<double>(k) * pitch;
        };
        for (size_t k = 0; k < m_slotsPerHalf; ++k)
            m_slots.push_back({edge(k + 1), edge(k)});
    }
    m_columnTop = m_frame.y + kPaddingMm;
    // The height is cut to whole characters: 190 mm holds 51.3 ems of 3.70 mm, so the column is 51
    // ems high. The small addend keeps an exact multiple from losing a character to rounding.
    m_columnHeight =
        std::floor((m_frame.height - 2 * kPaddingMm) / Em(kTextPt) + 1e-9) * Em(kTextPt);
    m_order.resize(static_cast<size_t>(tree.Size()));
    std::iota(m_order.begin(), m_order.end(), 0);
    // The sort must be stable: persons of one generation compare equal and have to stay in the
    // tree's order.
    std::stable_sort(m_order.begin(), m_order.end(), [&tree](int a, int b) {
        return tree.At(a).generation < tree.At(b).generation;
    });
}

bool VerticalRecordBook::QueueNext() {
    // A due heading stops the queue here, so no paragraph of a new generation is placed before
    // PlaceHeading has cleared the flag.
    if (m_next >= m_order.size() || m_headingDue)
        return false;
    const int person = m_order[m_next++];
    const PersonEntry entry = RecordBook::EntryOf(m_entries, m_tree, person, m_figures, m_choices);
    const qint32 id = m_tree.At(person).personId;
    const int generation = m_tree.At(person).generation;
    // Only one person is held, which is enough because the queue is refilled only when it is
    // empty; FillSheet reads this when it places the paragraph's first column.
    m_indexedPerson = {entry.name, entry.details.record.courtesyName, entry.details.record.artName,
                       entry.father};
    bool first = true;
    for (VerticalColumn& column :
         m_lines.Break(PersonParagraph(entry, m_notes), m_columnHeight, 2 * Em(kTextPt))) {
        m_pending.push_back({std::move(column), id, generation, first});
        first = false;
    }
    ++m_done;
    // m_next already points at the following person, so a change of generation shows here; after
    // the last person no heading is due.
    m_headingDue = m_next < m_order.size() && GenerationOf(m_next) != generation;
    return true;
}

bool VerticalRecordBook::NextBodyPage(BookPage& page) {
    if (FillFrontSheet(page))
        return true;
    // The queue is filled ahead of the test below, so that the index starts only when no paragraph
    // is left.
    if (m_pending.empty())
        QueueNext();
    // A generation whose heading is due counts as more to come.
    if (m_pending.empty() && m_next >= m_order.size())
        return FillIndexSheet(page);
    FillSheet(page);
    return true;
}

void VerticalRecordBook::FillSheet(BookPage& page) {
    const size_t slotCount = m_slots.size();
    size_t slot = 0;
    int firstGeneration = 0;
    int lastGeneration = 0;
    while (slot < slotCount) {
        // QueueNext fails for two reasons: at the end of the record the rest of the sheet stays
        // blank, otherwise a heading is due.
        if (m_pending.empty() && !QueueNext()) {
            if (m_next >= m_order.size())
                break;
            // A column left blank before the heading, but at a half's start.
            const size_t gap = slot % m_slotsPerHalf != 0 ? 1 : 0;
            // The heading needs its gap, its own column and two more. With 20 slots, 10 to a half,
            // slot 16 still fits (16 + 1 + 1 + 2 = 20), while slot 17 leaves the heading to the
            // next sheet. Slot 0 is exempt, so a fresh sheet always takes its heading.
            if (slot > 0 && slot + gap + 1 + kColumnsUnderHeading > slotCount)
                break;
            slot += gap;
            PlaceHeading(page, slot++);
            continue;
        }
        // A paragraph has a box in each half it reaches.
        const qint32 personId = m_pending.front().personId;
        size_t first = slot;
        // When the sheet fills up first, the remaining columns stay queued and open the next sheet
        // under the same person.
        while (!m_pending.empty() && m_pending.front().personId == personId && slot < slotCount) {
            // A box may not span the centre strip. With 10 slots to a half, a paragraph in slots 8
            // to 11 gets the boxes [8, 10) and [10, 12); one that begins at slot 10 has nothing to
            // close here.
            if (slot == m_slotsPerHalf && first < slot) {
                AddColumnsBox(page, first, slot, BookBoxKind::Paragraph, personId);
                first = slot;
            }
            const PendingColumn& pending = m_pending.front();
            // Only the first column enters the person in the index, so a paragraph running over
            // sheets is listed once, under the sheet where it begins. NumberPage has not run yet,
            // so NextPageNumber is this sheet's number.
            if (pending.first)
                m_index.Add(m_indexedPerson.name, m_indexedPerson.courtesyName,
                            m_indexedPerson.artName, pending.generation, m_indexedPerson.father,
                            NextPageNumber());
            // 0 stands for no generation yet. The record runs in generation order, so the first
            // and last columns placed give the sheet's range.
            firstGeneration = firstGeneration == 0 ? pending.generation : firstGeneration;
            lastGeneration = pending.generation;
            PlaceColumn(page, pending.column, slot++, m_columnTop);
            m_pending.pop_front();
        }
        AddColumnsBox(page, first, slot, BookBoxKind::Paragraph, personId);
    }
    NumberPage(page);
    AddRules(page);
    AddCentreStrip(page, GenerationRange(firstGeneration, lastGeneration));
}

bool VerticalRecordBook::FillFrontSheet(BookPage& page) {
    // An empty queue means the section before is finished, so m_frontSection names one not yet
    // begun. A section without paragraphs still gets a sheet with its heading.
    const bool starting = m_frontPending.empty();
    if (starting) {
        if (m_frontSection >= m_frontSections.size())
            return false;
        const FrontMatterText::Section& section = m_frontSections[m_frontSection];
        for (const QString& paragraph : section.paragraphs)
            for (VerticalColumn& column : m_lines.Break({{paragraph, false}}, m_columnHeight,
                                                        section.centred ? 0 : 2 * Em(kTextPt)))
                m_frontPending.push_back(std::move(column));
    }
    const FrontMatterText::Section& section = m_frontSections[m_frontSection];
    size_t slot = 0;
    if (starting) {
        AddUnits(page, VerticalUnits(section.heading), m_slots[0].Centre(), m_columnTop, kHeadingPt,
                 true, m_measure);
        AddColumnsBox(page, 0, 1, BookBoxKind::Heading, 0);
        slot = 1;
    }
    for (; slot < m_slots.size() && !m_frontPending.empty(); ++slot) {
        // A verse of the 字辈诗 stands in the middle of its column.
        const VerticalColumn& column = m_frontPending.front();
        // The last cell's end is the verse's whole length, justifying spacing included.
        const double length =
            column.cells.empty() ? 0 : column.cells.back().topMm + column.cells.back().lengthMm;
        PlaceColumn(page, column, slot,
                    m_columnTop + (section.centred ? (m_columnHeight - length) / 2 : 0));
        AddColumnsBox(page, slot, slot + 1, BookBoxKind::Frame, 0);
        m_frontPending.pop_front();
    }
    // The cursor moves on only when the section's last column is placed; `section` still refers to
    // the finished one for the strip below.
    if (m_frontPending.empty())
        ++m_frontSection;
    NumberPage(page);
    AddRules(page);
    AddCentreStrip(page, section.heading);
    return true;
}

bool VerticalRecordBook::FillIndexSheet(BookPage& page) {
    // The lines are made once, after every paragraph has been entered, and m_indexNext then walks
    // them from sheet to sheet.
    if (!m_indexMade) {
        m_indexLines = m_index.Lines(m_choices.indexOrder);
        m_indexMade = true;
    }
    if (m_indexNext >= m_indexLines.size())
        return false;
    const QString heading = QStringLiteral("人名索引");
    size_t slot = 0;
    if (m_indexNext == 0) {
        const std::vector<VerticalUnit> units = VerticalUnits(heading);
        AddUnits(page, units, m_slots[0].Centre(), m_columnTop, kHeadingPt, true, m_measure);
        AddColumnsBox(page, 0, 1, BookBoxKind::Index, 0);
        slot = 1;
    }
    // Each name in a tier of its own (a long one in several), its sheet at
    // the tier's foot.
    const double em = Em(kTextPt);
    // In a column of 51 ems a tier is 17 - 1 = 16 ems high and the tiers start 52 / 3 = 17.33 ems
    // apart, so the third ends at 50.67 ems, inside the column.
    const double tierHeight = std::floor((m_columnHeight / kIndexTiers - em) / em + 1e-9) * em;
    const double tierPitch = (m_columnHeight + em) / kIndexTiers;
    for (; slot < m_slots.size() && m_indexNext < m_indexLines.size(); ++slot) {
        int tier = 0;
        while (m_indexNext < m_indexLines.size()) {
            const NameIndex::Line& line = m_indexLines[m_indexNext];
            const std::vector<VerticalUnit> number = VerticalUnits(ChineseNumeral(line.page));
            // Each part of the name is broken short by the number's length and an em, so the last
            // part cannot run into the number at the foot of its tier.
            const double numberRoom = UnitsLength(number, kTextPt, m_measure) + em;
            const std::vector<VerticalColumn> parts =
                m_lines.Break({{line.text, false}}, tierHeight - numberRoom, 0);
            // A name that needs more tiers than are left waits for the next column: with two tiers
            // used, a name in two parts would make four. An empty column takes the name
            // regardless, so the loop always advances.
            if (tier + static_cast<int>(parts.size()) > kIndexTiers && tier > 0)
                break;
            double top = 0;
            for (const VerticalColumn& part : parts) {
                top = m_columnTop + tier * tierPitch;
                PlaceColumn(page, part, slot, top);
                ++tier;
            }
            // `top` is left at the last part's tier, so the number stands under the end of the
            // name, its own end on the tier's foot.
            AddUnits(page, number, m_slots[slot].Centre(),
                     top + tierHeight - UnitsLength(number, kTextPt, m_measure), kTextPt, false,
                     m_measure);
            ++m_indexNext;
            if (tier >= kIndexTiers)
                break;
        }
        AddColumnsBox(page, slot, slot + 1, BookBoxKind::Index, 0);
    }
    NumberPage(page);
    AddRules(page);
    AddCentreStrip(page, heading);
    return true;
}

// `end` must be greater than `first`, as the slot before `end` gives the left edge.
void VerticalRecordBook::AddColumnsBox(BookPage& page, size_t first, size_t end, BookBoxKind kind,
                                       qint32 personId) const {
    // Read from right to left: the last slot lies leftmost.
    const double left = m_slots[end - 1].left;
    const double right = m_slots[first].right;
    page.boxes.push_back({{left, m_columnTop, right - left, m_columnHeight}, kind, personId});
}

void VerticalRecordBook::PlaceHeading(BookPage& page, size_t slot) {
    const std::vector<VerticalUnit> units = VerticalUnits(GenerationHeading(GenerationOf(m_next)));
    const double length = UnitsLength(units, kHeadingPt, m_measure);
    AddUnits(page, units, m_slots[slot].Centre(), m_columnTop + (m_columnHeight - length) / 2,
             kHeadingPt, true, m_measure);
    AddColumnsBox(page, slot, slot + 1, BookBoxKind::Heading, 0);
    // This lets QueueNext go on with the generation just headed.
    m_headingDue = false;
}

void VerticalRecordBook::PlaceColumn(BookPage& page, const VerticalColumn& column, size_t slot,
                                     double top) const {
    for (const VerticalCell& cell : column.cells)
        AddCell(page, cell, m_slots[slot].Centre(), top + cell.topMm, kTextPt, m_measure);
}

void VerticalRecordBook::AddRules(BookPage& page) const {
    const double top = m_frame.y;
    const double bottom = m_frame.Bottom();
    const double left = m_frame.x;
    const double right = m_frame.Right();
    page.lines.push_back({left, top, right, top, kBorderMm});
    page.lines.push_back({left, bottom, right, bottom, kBorderMm});
    page.lines.push_back({left, top, left, bottom, kBorderMm});
    page.lines.push_back({right, top, right, bottom, kBorderMm});
    // The 界行 between the columns and the 版心's edges.
    for (size_t k = 0; k + 1 < m_slots.size(); ++k)
        page.lines.push_back({m_slots[k].left, top, m_slots[k].left, bottom, kRuleMm});
    // The strip's right edge is already drawn, as the left edge of the right half's last slot. Its
    // left edge is only the right edge of a slot, so it needs a line of its own.
    page.lines.push_back({m_centreLeft, top, m_centreLeft, bottom, kRuleMm});
}

void VerticalRecordBook::AddCentreStrip(BookPage& page, const QString& middle) const {
    const double centre = (m_centreLeft + m_centreRight) / 2;
    const double step = 3;
    // The title, a 鱼尾 under it, `middle`, and the sheet's number above
    // the foot under a second 鱼尾.
    double y = AddUnits(page, VerticalUnits(m_title.genealogyName), centre, m_frame.y + step,
                        kTitlePt, true, m_measure) +
               step;
    page.lines.push_back({m_centreLeft, y, m_centreRight, y, kRuleMm});
    y += step;
    AddUnits(page, VerticalUnits(middle), centre, y, kCentrePt, false, m_measure);
    const std::vector<VerticalUnit> number = VerticalUnits(ChineseNumeral(page.pageNumber));
    // The number is laid out from the foot upwards, so a longer one starts higher and still ends
    // one step above the border.
    const double numberTop = m_frame.Bottom() - step - UnitsLength(number, kCentrePt, m_measure);
    page.lines.push_back(
        {m_centreLeft, numberTop - step, m_centreRight, numberTop - step, kRuleMm});
    AddUnits(page, number, centre, numberTop, kCentrePt, false, m_measure);
    page.boxes.push_back({{m_centreLeft, m_frame.y, m_centreRight - m_centreLeft, m_frame.height},
                          BookBoxKind::Frame});
}
