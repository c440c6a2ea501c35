// The books of the clan: the 吊线图, the 世系录 set horizontally and
// vertically, and both bound together, of 65,534 persons to PDF.

#include "BookBenchmarks.h"

#include "BookFace.h"
#include "BookForm.h"
#include "BookPdf.h"
#include "BookTree.h"
#include "ClanGenerator.h"
#include "CodePage.h"
#include "ResidentMemory.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

namespace {

const QString kGenealogy = QStringLiteral("林氏");

struct BookClan {
    // Declared before `tree`, because members are initialised in order of declaration and the tree
    // is built from this list.
    TreeItemList list = GenerateClan();
    BookTree tree = *BookTree::FromItemList(list);
};

const BookClan& TheBookClan() {
    // Built on the first call and kept until the process ends, so the cases share one clan and a
    // caller can choose when the cost of building it falls.
    static const BookClan clan;
    return clan;
}

// What a well-kept record holds for everyone: dates, burial, names, a
// move and an office, two wives, the mother of each son and a line of
// life story.
PersonDetails DetailsOf(qint32 personId) {
    // The shared details are encoded once, on the first call; later calls copy them and change
    // only the mother, which keeps the cost of making test data small beside the layout being
    // timed.
    static const PersonDetails details = [] {
        PersonDetails d;
        // These fields hold encoded bytes, whereas the record below holds QString, so only these
        // pass through codepage::Encode.
        PersonFields& f = d.fields;
        f.birth = codepage::Encode(QStringLiteral("光绪十二年三月初五"));
        f.death = codepage::Encode(QStringLiteral("民国二十年八月初九"));
        f.burial = codepage::Encode(QStringLiteral("南靖县后山祖茔"));
        f.spouseName = codepage::Encode(QStringLiteral("陈氏"));
        f.spouseBirth = codepage::Encode(QStringLiteral("光绪十五年六月初一"));
        f.description =
            codepage::Encode(QStringLiteral("少年务农，后以贩茶为业，往来漳州、厦门之间。"));
        PersonRecord& r = d.record;
        r.courtesyName = QStringLiteral("仁甫");
        r.artName = QStringLiteral("松溪");
        r.rank = QStringLiteral("三");
        r.spouses = {{QString(), QStringLiteral("陈氏"), QString(), QStringLiteral("龙溪陈公之女"),
                      QStringLiteral("光绪十五年六月初一"), QString(), QString(), QString()},
                     {QStringLiteral("继配"), QStringLiteral("李氏"), QString(),
                      QStringLiteral("漳浦李公之女"), QString(), QString(), QString(), QString()}};
        r.events = {{QStringLiteral("迁居"), QStringLiteral("光绪三十年"), QStringLiteral("厦门"),
                     QString()},
                    {QStringLiteral("任职"), QString(), QString(), QStringLiteral("乡约")}};
        return d;
    }();
    // Sons of the second wife, by turns.
    PersonDetails person = details;
    // Even ids get 0 and odd ids 1: person 4 has mother 0, person 5 has mother 1. Both values need
    // the two spouses listed above.
    person.record.mother = personId % 2;
    return person;
}

// The record is set in columns when `vertical`.
std::unique_ptr<BookPages> Book(BookForm form, bool vertical = false) {
    // The details go in as a function taking a person id, not as a table of 65,534 filled records.
    return MakeBook(form, TheBookClan().tree, PageFormat::Of(PaperSize::A4), kGenealogy, DetailsOf,
                    {}, BookFace().Measure(), {}, {}, {}, vertical);
}

QString OutPath(BookForm form, bool vertical = false) {
    // Tested before the form, so a vertical book gets this path whatever its form is. The vertical
    // and horizontal records therefore never share a file.
    if (vertical)
        return QDir::temp().filePath(QStringLiteral("keldo-bench-vertical-record.pdf"));
    switch (form) {
    case BookForm::Chart: return QDir::temp().filePath(QStringLiteral("keldo-bench-chart.pdf"));
    case BookForm::Record: return QDir::temp().filePath(QStringLiteral("keldo-bench-record.pdf"));
    case BookForm::Both: break;
    }
    return QDir::temp().filePath(QStringLiteral("keldo-bench-both.pdf"));
}

// Each iteration makes the book anew and writes it, so the time covers layout as well as PDF
// output. The clan is shared: whichever caller comes first pays for building it, which in the
// benchmark program is the memory measurement made before the cases run.
void BM_BookPdf(benchmark::State& state, BookForm form, bool vertical = false) {
    for (auto _ : state) {
        const std::unique_ptr<BookPages> book = Book(form, vertical);
        if (WriteBookPdf(*book, OutPath(form, vertical), BookNameOf(kGenealogy)) !=
            BookPdfOutcome::Written)
            state.SkipWithError("the book was not written");
    }
    // Removed once after the loop, outside the timed iterations.
    QFile::remove(OutPath(form, vertical));
}

// The texts of every page of a book, taken before the clock runs.
std::vector<std::vector<BookText>> TextsOf(BookForm form, bool vertical) {
    // The outer vector has one entry for each page, the inner one that page's runs in the book's
    // order. Pages without text stay as empty entries, so the page count of the baseline matches
    // the book's.
    std::vector<std::vector<BookText>> pages;
    const std::unique_ptr<BookPages> book = Book(form, vertical);
    BookPage page;
    while (book->Next(page))
        pages.push_back(std::move(page.texts));
    return pages;
}

// The baseline: as many pages and runs, in the same sizes and weights,
// drawn at the places of a fixed grid with no layout.
void BM_FixedRunsPdf(benchmark::State& state, BookForm form, bool vertical = false) {
    // The whole book is laid out here, before the loop, so that the timed part holds drawing and
    // PDF output only.
    const std::vector<std::vector<BookText>> pages = TextsOf(form, vertical);
    const BookFace face;
    for (auto _ : state) {
        QPdfWriter writer(OutPath(form, vertical));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Declared after the writer, so it is destroyed first and ends the painting while the
        // writer still exists. Both end within the iteration, which puts finishing the PDF inside
        // the timing.
        QPainter painter(&writer);
        // Dots in a millimetre at the resolution set above, about 23.6; the two 600s have to
        // change together.
        const double dots = 600 / 25.4;
        for (size_t p = 0; p < pages.size(); ++p) {
            // The writer starts with a page already open, so a new one is asked for only from the
            // second page on.
            if (p > 0)
                writer.newPage();
            // No run has a negative size, so the first run of every page sets its font. After that
            // the font is set only when size or weight changes.
            double sizePt = -1;
            bool bold = false;
            for (size_t i = 0; i < pages[p].size(); ++i) {
                const BookText& text = pages[p][i];
                if (text.sizePt != sizePt || text.bold != bold) {
                    sizePt = text.sizePt;
                    bold = text.bold;
                    painter.setFont(face.Font(sizePt, bold));
                }
                // A grid of 20 columns and 30 rows, 8 mm apart and starting at 20 mm. Run 25 falls
                // in column 5, row 1, at 60 mm by 28 mm. From run 600 on the places repeat and
                // texts overlap, which keeps every run within the A4 sheet.
                const QPointF at((20 + static_cast<double>(i % 20) * 8) * dots,
                                 (20 + static_cast<double>(i / 20 % 30) * 8) * dots);
                painter.drawText(at, text.text);
            }
        }
    }
    QFile::remove(OutPath(form, vertical));
}

} // namespace

// The second argument becomes part of the case's name, here "BM_BookPdf/chart". The ratios below
// find their cases by these strings, so a renamed case must be renamed there too.
BENCHMARK_CAPTURE(BM_BookPdf, chart, BookForm::Chart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FixedRunsPdf, chart, BookForm::Chart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BookPdf, record, BookForm::Record)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FixedRunsPdf, record, BookForm::Record)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BookPdf, vertical_record, BookForm::Record, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FixedRunsPdf, vertical_record, BookForm::Record, true)
    ->Unit(benchmark::kMillisecond);
// Both bound, the record laid out once more ahead of the charts.
BENCHMARK_CAPTURE(BM_BookPdf, both, BookForm::Both)->Unit(benchmark::kMillisecond);

const std::vector<RatioReporter::Pair>& BookBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"吊线图 to PDF", "BM_BookPdf/chart", "BM_FixedRunsPdf/chart", 3.0},
        {"世系录 to PDF", "BM_BookPdf/record", "BM_FixedRunsPdf/record", 3.0},
        // Both books print every person of the clan: the ratio is per person.
        {"世系录 vs 吊线图 per person", "BM_BookPdf/record", "BM_BookPdf/chart", 3.0},
        {"竖排世系录 to PDF", "BM_BookPdf/vertical_record", "BM_FixedRunsPdf/vertical_record", 3.0},
    };
    return goals;
}

double BookMemoryAboveClanMiB() {
    // Builds the clan, if no one has yet, before the first reading, so its own memory is not
    // counted as the books'.
    const BookClan& clan = TheBookClan();
    benchmark::DoNotOptimize(clan.tree.Size());
    const long before = ResidentKiB();
    // Starting from the first reading keeps the result from falling below 0, which leaves -1 free
    // to mean failure.
    long peak = before;
    // Memory is read at each progress call, while the book is still being written; a reading after
    // the write would miss what had been released by then.
    const BookPainter::Progress sample = [&peak](int, int) {
        peak = std::max(peak, ResidentKiB());
        return true;
    };
    // One peak runs across the three books, so the result is the highest of them and not their
    // sum. Each book is freed before the next is made.
    for (const auto& [form, vertical] :
         {std::pair(BookForm::Chart, false), std::pair(BookForm::Record, false),
          std::pair(BookForm::Record, true)}) {
        const std::unique_ptr<BookPages> book = Book(form, vertical);
        if (WriteBookPdf(*book, OutPath(form, vertical), BookNameOf(kGenealogy), sample) !=
            BookPdfOutcome::Written)
            return -1;
        QFile::remove(OutPath(form, vertical));
    }
    // KiB to MiB: a rise of 51,200 KiB gives 50.0.
    return static_cast<double>(peak - before) / 1024.0;
}
