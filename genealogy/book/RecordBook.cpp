/*
 * Lays out the record as pages: persons pass one at a time from the tree into a queue of broken
 * lines, the queue is emptied onto pages, and an index of the printed names follows. NextBodyPage
 * drives it: QueueNext refills m_pending, FillRecordPage draws from it and enters the names in
 * m_index, and once AtEnd holds FillIndexPage takes over. m_generation, m_position and
 * m_headingDue keep the place between calls, so a page may end inside a paragraph. The index has
 * to wait for the last record page, because its page numbers are gathered while those pages are
 * filled.
 */
#include "RecordBook.h"

#include "ChineseNumeral.h"
#include "PersonParagraph.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTextPt = 10.5; // 五号, the body of a Chinese book
constexpr double kHeadingPt = 14;
constexpr double kLeading = 1.75; // line height in ems
constexpr double kHeadingSpaceMm = 6;
constexpr double kParagraphSpaceMm = 1.5;
constexpr int kLinesUnderHeading = 2;
constexpr int kBranchesInHeader = 2;
constexpr int kIndexColumns = 2;
constexpr double kIndexGapEms = 2;

// "光绪谱卷三页五" of each citation of `record`, the source named by its title.
QStringList SourcesOf(const PersonRecord& record, const std::vector<GenealogySource>& sources) {
    QStringList cited;
    for (const PersonCitation& citation : record.citations) {
        const auto source =
            std::find_if(sources.begin(), sources.end(),
                         [&citation](const GenealogySource& s) { return s.id == citation.source; });
        // A citation whose source id is not in `sources` still counts, with just its page and
        // note.
        QString text = source != sources.end() ? source->title.trimmed() : QString();
        text += citation.page.trimmed();
        // The comma parts the note from a title or page before it; a note with neither stands
        // alone.
        if (!citation.note.trimmed().isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("，")) + citation.note.trimmed();
        // Two citations that read the same are printed once, and one with no text is dropped.
        if (!text.isEmpty() && !cited.contains(text))
            cited << text;
    }
    return cited;
}

} // namespace

RecordBook::DetailsSource RecordBook::StoredDetails(CDbConnection& connection) {
    return [&connection](qint32 personId) {
        PersonDetails details;
        // Any outcome but Found resets the fields, so nothing a failed load may have left in them
        // is printed.
        if (CPersonStore::Load(connection, personId, details.fields) !=
            CPersonStore::LoadOutcome::Found)
            details.fields = {};
        details.record = PersonRecordStore::Load(connection, personId).value_or(PersonRecord{});
        return details;
    };
}

RecordBook::RecordBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
                       DetailsSource details, DateNotes notes, TextMeasure measure, Figures figures)
    : TitledBook(format, title, std::move(measure)), m_tree(tree),
      m_entries(tree, std::move(details)), m_figures(std::move(figures)), m_notes(std::move(notes)),
      m_lines(m_measure, kTextPt), m_textColumn(format.body) {
    // A whole number of characters a line, as a Chinese book is set, so
    // that a line of them needs no spacing; the column is centred.
    const double em = kTextPt * kMmPerPoint;
    // A body 38.6 em wide gives a column of 38 em with 0.3 em free at each side. The 1e-9 keeps a
    // body of exactly 38 em from being rounded down to 37 by floating-point error.
    m_textColumn.width = std::floor(format.body.width / em + 1e-9) * em;
    m_textColumn.x += (format.body.width - m_textColumn.width) / 2;
    // Generations are stored from slot 0: a tree of generations 3 to 7 gets five slots, and
    // generation 5 is in slot 2. An empty tree gets no slots, so AtEnd holds from the start.
    const int first = tree.FirstGeneration();
    if (tree.Size() > 0)
        m_byGeneration.resize(static_cast<size_t>(tree.LastGeneration() - first) + 1);
    // Pre-order keeps each generation in the order of the tree.
    for (int i = 0; i < tree.Size(); ++i)
        m_byGeneration[static_cast<size_t>(tree.At(i).generation - first)].push_back(i);
}

PersonEntry RecordBook::EntryOf(PersonEntries& entries, const BookTree& tree, int person,
                                const Figures& figures, const Choices& choices) {
    PersonEntry entry = entries.Entry(person);
    if (const auto figure = figures.find(tree.At(person).personId); figure != figures.end())
        entry.figure = figure->second;
    if (choices.citedSources)
        entry.sources = SourcesOf(entry.details.record, *choices.citedSources);
    return entry;
}

double RecordBook::LineHeight() const {
    return kTextPt * kMmPerPoint * kLeading;
}

// Holds only once QueueNext has stepped past the last generation; using up its last person is not
// enough.
bool RecordBook::AtEnd() const {
    return m_pending.empty() && m_generation >= m_byGeneration.size();
}

// Must be called with an empty queue, since it overwrites m_pendingPerson, which describes the
// lines still queued. It returns false both when a heading has to be placed first and when no
// generation is left; FillRecordPage tells the two apart by m_generation.
bool RecordBook::QueueNext() {
    // A loop rather than a single step, so that a generation without persons is passed over
    // without a heading.
    while (m_generation < m_byGeneration.size() &&
           m_position >= m_byGeneration[m_generation].size()) {
        ++m_generation;
        m_position = 0;
        m_headingDue = true;
    }
    if (m_generation >= m_byGeneration.size() || m_headingDue)
        return false;
    const int person = m_byGeneration[m_generation][m_position++];
    const qint32 id = m_tree.At(person).personId;
    const double indent = 2 * kTextPt * kMmPerPoint;
    const PersonEntry entry = EntryOf(m_entries, m_tree, person, m_figures, m_choices);
    // Copied out of the entry because the paragraph may run on to later pages, whose boxes and
    // headers still need the person after the entry is gone.
    m_pendingPerson = {id,
                       m_tree.At(person).generation,
                       entry.name,
                       entry.details.record.courtesyName,
                       entry.details.record.artName,
                       entry.father,
                       entry.branch};
    const std::vector<TextLine> lines =
        m_lines.Break(PersonParagraph(entry, m_notes), m_textColumn.width, indent);
    for (size_t i = 0; i < lines.size(); ++i)
        m_pending.push_back({lines[i], i == 0});
    // Progress counts persons queued, so the last one is counted before its lines are all on a
    // page.
    ++m_done;
    return true;
}

// Moves `y` below the heading and clears m_headingDue, which lets QueueNext hand out the persons
// of this generation.
void RecordBook::PlaceHeading(BookPage& page, double& y) {
    const int generation = m_tree.FirstGeneration() + static_cast<int>(m_generation);
    const QString text = GenerationHeading(generation);
    const double width = m_measure(text, kHeadingPt, true);
    // The space above is left out at the top of a page.
    if (y > m_format.body.y)
        y += kHeadingSpaceMm;
    const MmRect box = AddTextLine(page, text, m_format.body.x + (m_format.body.width - width) / 2,
                                   y, kHeadingPt, true, m_measure, BookBoxKind::Heading);
    y = box.Bottom() + kHeadingSpaceMm / 2;
    m_headingDue = false;
}

bool RecordBook::NextBodyPage(BookPage& page) {
    // Steps past used-up generations before AtEnd is asked.
    if (m_pending.empty())
        QueueNext();
    // A generation whose heading is due counts as more to come.
    if (AtEnd())
        return FillIndexPage(page);
    FillRecordPage(page);
    return true;
}

// Fills the page from the top until the body is full, a heading has to move to the next page, or
// the record ends. Lines that do not fit stay in m_pending for the next call.
void RecordBook::FillRecordPage(BookPage& page) {
    const MmRect& body = m_format.body;
    const double lineHeight = LineHeight();
    const double bottom = body.Bottom();
    double y = body.y;
    int firstGeneration = 0;
    int lastGeneration = 0;
    QStringList branches;
    for (;;) {
        if (m_pending.empty() && !QueueNext()) {
            if (m_generation >= m_byGeneration.size())
                break;
            // A heading needs room for itself and two lines of what follows.
            const double headingRoom = (y > body.y ? kHeadingSpaceMm : 0) +
                                       kHeadingPt * kMmPerPoint + kHeadingSpaceMm / 2 +
                                       kLinesUnderHeading * lineHeight + kParagraphSpaceMm;
            // Below other text a heading needs 6 + 3 + 1.5 = 10.5 mm, its own em and two text
            // lines. At the top of a page it is placed whatever the room, as a fresh page would
            // offer no more.
            if (y + headingRoom > bottom && y > body.y)
                break;
            PlaceHeading(page, y);
            continue;
        }
        if (m_pending.front().first && y > body.y)
            y += kParagraphSpaceMm;
        // Leaving here keeps the queue untouched, so a paragraph that found no room still has its
        // first line marked and is indexed on the next page.
        if (y + lineHeight > bottom)
            break;
        const PendingPerson& person = m_pendingPerson;
        // Only the first line enters the name, so a paragraph over two pages is indexed once,
        // under the page where it begins.
        if (m_pending.front().first)
            m_index.Add(person.name, person.courtesyName, person.artName, person.generation,
                        person.father, NextPageNumber());
        // Zero stands for no generation seen yet. Persons come in rising generations, so the
        // latest one is also the highest on the page.
        firstGeneration = firstGeneration == 0 ? person.generation : firstGeneration;
        lastGeneration = person.generation;
        if (!person.branch.isEmpty() && !branches.contains(person.branch))
            branches << person.branch;
        // Each page gets its own box for its part of the paragraph, with the same person id;
        // RecordPages joins them into one run. The height is set when the lines are placed.
        BookBox box{{m_textColumn.x, y, m_textColumn.width, 0}, BookBoxKind::Paragraph, person.id};
        while (!m_pending.empty() && y + lineHeight <= bottom) {
            const PendingLine& pending = m_pending.front();
            double x = m_textColumn.x + pending.line.indentMm;
            // The leading beyond one em is split evenly: with 1.75 em lines, 0.375 em lies above
            // the characters and as much below.
            const double baseline =
                y + (lineHeight - kTextPt * kMmPerPoint) / 2 + BaselineBelowTop(kTextPt);
            const double spacing = pending.line.spacingMm;
            for (const TextPiece& piece : pending.line.pieces) {
                page.texts.push_back({x, baseline, kTextPt, piece.bold, piece.text, spacing});
                // The spacing is counted for the piece's last character too, so the next piece,
                // such as plain text after a bold name, starts where the justified line expects
                // it.
                x += m_lines.Width(piece) +
                     spacing * static_cast<double>(TextLines::CharacterCount(piece.text));
            }
            y += lineHeight;
            m_pending.pop_front();
        }
        box.rect.height = y - box.rect.y;
        page.boxes.push_back(box);
        // Lines left over mean that the body is full.
        if (!m_pending.empty())
            break;
    }
    // "第三世至第四世　长房、二房": what the page holds.
    QString extra = GenerationRange(firstGeneration, lastGeneration);
    // More 房 than the header holds end in 等: "长房、二房等".
    if (!branches.isEmpty())
        extra += u'　' + branches.mid(0, kBranchesInHeader).join(u'、');
    if (branches.size() > kBranchesInHeader)
        extra += u'等';
    // Comes last because the generations and branches for the header are known only when the page
    // is filled.
    StartBodyPage(page, extra);
}

bool RecordBook::FillIndexPage(BookPage& page) {
    // The lines are made once, on the first call, when every name has its page. SetChoices has no
    // effect on their order after that.
    if (!m_indexMade) {
        m_indexLines = m_index.Lines(m_choices.indexOrder);
        m_indexMade = true;
    }
    if (m_indexNext >= m_indexLines.size())
        return false;
    const MmRect& body = m_format.body;
    const double lineHeight = LineHeight();
    double top = body.y;
    // No entry has been placed yet, so this is the first index page and the only one with the
    // heading.
    if (m_indexNext == 0) {
        const QString heading = QStringLiteral("人名索引");
        const double width = m_measure(heading, kHeadingPt, true);
        const MmRect box = AddTextLine(page, heading, body.x + (body.width - width) / 2, top,
                                       kHeadingPt, true, m_measure, BookBoxKind::Index);
        top = box.Bottom() + kHeadingSpaceMm;
    }
    const double em = kTextPt * kMmPerPoint;
    // A text column of 38 em gives two columns of 18 em, the second starting 20 em in.
    const double columnWidth = (m_textColumn.width - kIndexGapEms * em) / kIndexColumns;
    // Room for five digits and an em of space, kept free on every line so that a name never runs
    // into its page number.
    const double numberRoom = m_measure(QStringLiteral("00000"), kTextPt, false) + em;
    for (int column = 0; column < kIndexColumns && m_indexNext < m_indexLines.size(); ++column) {
        const double left = m_textColumn.x + column * (columnWidth + kIndexGapEms * em);
        double y = top;
        while (m_indexNext < m_indexLines.size()) {
            const NameIndex::Line& line = m_indexLines[m_indexNext];
            const std::vector<TextLine> broken =
                m_lines.Break({{line.text, false}}, columnWidth - numberRoom, 0);
            // An entry is not split between columns. One taller than a whole column is still
            // placed at its top; otherwise m_indexNext would never advance.
            if (y + static_cast<double>(broken.size()) * lineHeight > body.Bottom() && y > top)
                break;
            double baseline = 0;
            for (const TextLine& part : broken) {
                baseline = y + (lineHeight - em) / 2 + BaselineBelowTop(kTextPt);
                double x = left;
                for (const TextPiece& piece : part.pieces) {
                    page.texts.push_back({x, baseline, kTextPt, false, piece.text, part.spacingMm});
                    x +=
                        m_lines.Width(piece) +
                        part.spacingMm * static_cast<double>(TextLines::CharacterCount(piece.text));
                }
                y += lineHeight;
            }
            // The page at the column's right, on the entry's last line.
            const QString number = QString::number(line.page);
            // Set flush right by its measured width; `baseline` still holds that of the last line
            // drawn above.
            page.texts.push_back({left + columnWidth - m_measure(number, kTextPt, false), baseline,
                                  kTextPt, false, number});
            ++m_indexNext;
        }
        page.boxes.push_back({{left, top, columnWidth, y - top}, BookBoxKind::Index});
    }
    StartBodyPage(page, QStringLiteral("人名索引"));
    return true;
}
