/*
 * Turns a genealogy's front texts into title lines and sections, then sets the sections on pages.
 * FrontMatterOf leaves out empty texts and adds a few lines of its own; LayOutFrontMatter passes
 * the sections in order to one FrontMatterLayout. That object keeps the pages and the height of
 * the next line, which moves down as lines are drawn, and opens a new page when a line no longer
 * fits.
 */
#include "FrontMatter.h"

#include "BookFrame.h"
#include "ChineseNumeral.h"
#include "GanZhi.h"
#include "RecordDates.h"
#include "TextLines.h"

namespace {

constexpr double kHeadingPt = 16;
constexpr double kTextPt = 11;
constexpr double kVersePt = 16;
constexpr double kLineSpacing = 1.8;

// Blank lines are dropped, so a text of nothing but blanks gives an empty list, which makes
// FrontMatterOf omit its section.
QStringList LinesOf(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.push_back(line.trimmed());
    }
    return lines;
}

// "民国三十五年（丙戌）修　公元1946年": the 干支 of a lunar year is that of
// the Western year it mostly falls in.
QString CompiledLine(const QString& compiled, const RecordDates* dates) {
    if (compiled.isEmpty())
        return {};
    const RecordDate read = dates ? dates->Read(compiled) : RecordDate{};
    if (!read.IsCertain())
        return compiled + u'修';
    const int year = read.FirstYear();
    QString line = compiled;
    // The sixty-year cycle starts at 甲子 in year 4, hence the offset: 1946 gives 1942, which is 22
    // past a multiple of sixty, 丙戌. A name already typed is not repeated.
    if (!compiled.contains(GanZhi::Name(year - 4)))
        line += QStringLiteral("（%1）").arg(GanZhi::Name(year - 4));
    line += u'修';
    if (year > 0 && !compiled.contains(QString::number(year)))
        line += QStringLiteral("　公元%1年").arg(year);
    return line;
}

// The poem's verses: it is written with a mark or a blank between them.
QStringList Verses(const QString& poem) {
    QStringList verses;
    QString verse;
    for (const QChar c : poem) {
        // A Han character outside the basic plane takes two QChars, neither of which has the Han
        // script by itself; keeping surrogates holds such a character together.
        if (c.script() == QChar::Script_Han || c.isSurrogate()) {
            verse += c;
        } else if (!verse.isEmpty()) {
            verses.push_back(verse);
            verse.clear();
        }
    }
    // The last verse may have no mark after it to close it.
    if (!verse.isEmpty())
        verses.push_back(verse);
    return verses;
}

class FrontMatterLayout {
public:
    FrontMatterLayout(const PageFormat& format, const TextMeasure& measure)
        : m_format(format), m_measure(measure), m_lines(measure, kTextPt) {}

    void Section(const FrontMatterText::Section& section) {
        StartPage(section.heading);
        const double headingWidth = m_measure(section.heading, kHeadingPt, true);
        AddTextLine(Page(), section.heading,
                    m_format.body.x + (m_format.body.width - headingWidth) / 2, m_top, kHeadingPt,
                    true, m_measure);
        m_top += kHeadingPt * kMmPerPoint * 2.5;
        for (const QString& paragraph : section.paragraphs) {
            if (section.centred)
                Verse(paragraph);
            else
                Paragraph(paragraph);
        }
    }

    std::vector<FrontMatterPage> Pages() && { return std::move(m_pages); }

private:
    BookPage& Page() { return m_pages.back().content; }

    // The new page is built, heading included, before push_back can move the old ones; MakeRoom
    // passes a heading that lies inside m_pages.
    void StartPage(const QString& heading) {
        m_pages.push_back({heading, m_format.EmptyPage()});
        m_top = m_format.body.y;
    }

    // Room for one more line of `sizePt`, on a new page when this one is full.
    void MakeRoom(double sizePt) {
        // Only the height of the type must fit, not the spacing below it. The next page keeps the
        // heading as data but does not draw it again, so text starts at the top of the body.
        if (m_top + sizePt * kMmPerPoint > m_format.body.Bottom())
            StartPage(m_pages.back().heading);
    }

    // A verse is centred on one line and not broken, however wide it is.
    void Verse(const QString& verse) {
        MakeRoom(kVersePt);
        const double width = m_measure(verse, kVersePt, false);
        AddTextLine(Page(), verse, m_format.body.x + (m_format.body.width - width) / 2, m_top,
                    kVersePt, false, m_measure);
        m_top += kVersePt * kMmPerPoint * kLineSpacing;
    }

    void Paragraph(const QString& paragraph) {
        // The indent is two characters wide; Break returns each line's own indent in indentMm.
        const double indent = 2 * m_measure(QStringLiteral("字"), kTextPt, false);
        const std::vector<TextLine> lines =
            m_lines.Break({{paragraph, false}}, m_format.body.width, indent);
        const double step = kTextPt * kMmPerPoint * kLineSpacing;
        for (const TextLine& line : lines) {
            // Asked for line by line, so a long paragraph can run on over several pages.
            MakeRoom(kTextPt);
            QString text;
            for (const TextPiece& piece : line.pieces)
                text += piece.text;
            AddTextLine(Page(), text, m_format.body.x + line.indentMm, m_top, kTextPt, false,
                        m_measure, BookBoxKind::Paragraph);
            m_top += step;
        }
        m_top += step / 3;
    }

    const PageFormat& m_format;
    const TextMeasure& m_measure;
    // Breaks lines for kTextPt, so Paragraph has to draw at that size for them to fit the body.
    TextLines m_lines;
    std::vector<FrontMatterPage> m_pages;
    double m_top = 0;
};

} // namespace

FrontMatterText FrontMatterOf(const GenealogyRecord& genealogy, const RecordDates* dates,
                              bool westernDates) {
    const GenealogyFront& front = genealogy.front;
    FrontMatterText text;
    if (!front.hallName.isEmpty())
        text.titleLines.push_back(front.hallName);
    if (const QString compiled = CompiledLine(front.compiled, dates); !compiled.isEmpty())
        text.titleLines.push_back(compiled);
    text.titleLines += LinesOf(front.editors);

    if (const QStringList preface = LinesOf(front.preface); !preface.isEmpty())
        text.sections.push_back({QStringLiteral("谱序"), preface});
    QStringList conventions = LinesOf(front.conventions);
    // Added even when no conventions were typed, so with Western dates the 凡例 section is present.
    if (westernDates)
        conventions.push_back(QString::fromUtf8(kJulianConvention));
    if (!conventions.isEmpty())
        text.sections.push_back({QStringLiteral("凡例"), conventions});
    if (const QStringList verses = Verses(genealogy.generationPoem); !verses.isEmpty()) {
        FrontMatterText::Section poem{QStringLiteral("字辈"), verses, true};
        // The note on where the poem starts joins the verses as a last paragraph, so it is centred
        // in verse size too.
        poem.paragraphs.push_back(
            QStringLiteral("（自第%1世起，每世一字）").arg(ChineseNumeral(genealogy.poemStart)));
        text.sections.push_back(poem);
    }
    return text;
}

std::vector<FrontMatterPage>
LayOutFrontMatter(const std::vector<FrontMatterText::Section>& sections, const PageFormat& format,
                  const TextMeasure& measure) {
    FrontMatterLayout layout(format, measure);
    for (const FrontMatterText::Section& section : sections)
        layout.Section(section);
    return std::move(layout).Pages();
}
