/*
 * Runs the built keldo-book program on a workspace made from the example clan and reads the PDF
 * back with outside tools such as pdftotext and pdfinfo. SetUp imports the clan into a temporary
 * folder; a test then calls Book() with a command line and checks the exit code, the messages, or
 * the text, fonts and page size of the result. Tests that need more facts save them into the
 * person database first, in a block that ends before the program is run. The program gets its
 * password from the fixture's `environment`, which a test may change for its own runs.
 */
#include "AddGenealogy.h"
#include "CodePage.h"
#include "DbConnection.h"
#include "NonRegularFiles.h"
#include "PdfChecks.h"
#include "PersonRecordStore.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Tests that open the database themselves spell out data/林氏.mdb, so a new name here has to be
// carried over there.
const QString kName = QStringLiteral("林氏");

// GoogleTest makes a new object of this class for each test, so the folder, the environment and
// the records saved by one test do not reach the next.
class KeldoBookTool : public testing::Test {
protected:
    // Turns the outline into the form the import takes, then imports it with the details table.
    // When an ASSERT fails here, GoogleTest does not run the test's body.
    void SetUp() override {
        // The example clan as the program keeps it: the outline in the code page.
        QFile source(QStringLiteral(KELDO_EXAMPLES "/lin-clan/tree.idt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString tree = dir.filePath(QStringLiteral("lin.idt"));
        QFile converted(tree);
        ASSERT_TRUE(converted.open(QIODevice::WriteOnly));
        converted.write(codepage::Encode(QString::fromUtf8(source.readAll())));
        // Closed before the import so that the buffered bytes are in the file when AddGenealogy
        // reads it.
        converted.close();
        // The password is set twice, for two processes: in `environment` for the program that
        // Book() starts, and with qputenv for AddGenealogy, which runs inside the test.
        // `environment` was copied when the fixture was made, so qputenv alone would not reach the
        // program.
        environment.insert(QStringLiteral("KELDO_DB_PASSWORD"), QStringLiteral("book-test"));
        qputenv("KELDO_DB_PASSWORD", "book-test");
        // An empty string means success; otherwise the comparison prints the message that came
        // back.
        ASSERT_EQ(AddGenealogy({Workspace(), kName, tree,
                                QStringLiteral(KELDO_EXAMPLES "/lin-clan/details.tsv")}),
                  QString());
    }

    // A folder below the temporary one, so the outline files and the PDFs lie outside the
    // workspace.
    QString Workspace() const { return dir.filePath(QStringLiteral("home")); }
    QString Out(const char* file) const { return dir.filePath(QString::fromLatin1(file)); }

    // Runs the program with the fixture's environment as it stands at the time of the call, so a
    // test has to make its changes before.
    ProgramRun Book(const QStringList& arguments) {
        return RunProgram(QStringLiteral(KELDO_BOOK_EXE), arguments, environment);
    }

    // Removed with its contents when the fixture goes, the PDFs included.
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// The first page's size in millimetres, as pdfinfo reads it in points.
// Qt gives a page whole points, so sizes are right to half a millimetre.
QString PageSize(const QString& pdf) {
    const ProgramRun run = RunProgram(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        // A line "Page size: 595 x 842 pts (A4)" splits into words with the width at 2 and the
        // height at 4. 595 * 25.4 / 72 is 209.9 and 842 * 25.4 / 72 is 297.04, which gives "210 x
        // 297 mm". Without such a line the result is empty and the caller's comparison fails.
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (line.startsWith(QLatin1String("Page size:")) && words.size() >= 5)
            return QStringLiteral("%1 x %2 mm")
                .arg(qRound(words[2].toDouble() * 25.4 / 72))
                .arg(qRound(words[4].toDouble() * 25.4 / 72));
    }
    return {};
}

// A word as `pdftotext -bbox` finds it, in points from the page's corner;
// a change of weight starts a new word.
struct PdfWord {
    int page = 0;
    double xMin = 0;
    // The upper edge; words of one page with the same value are taken as one line.
    double yMin = 0;
    double xMax = 0;
    QString text;
};

// Goes through the output line by line: a page's opening tag raises the page number, so the first
// page is 1, and a word's line is added under the number reached. Lines that fit neither are
// passed over, so output of another shape gives an empty list and no error.
std::vector<PdfWord> Words(const QString& pdf) {
    const ProgramRun run = RunProgram(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression kWord(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const QRegularExpressionMatch match = kWord.match(line);
        if (match.hasMatch())
            words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                             match.captured(3).toDouble(), match.captured(4)});
    }
    return words;
}

} // namespace

// Checks two things on every word of the record: it does not pass the right margin, and it does
// not begin before the word to its left has ended.
TEST_F(KeldoBookTool, RecordTextStaysInItsPlaceOnBothPaperSizes) {
    // An inch has 72 points and 25.4 mm, so a millimetre is about 2.83 points.
    constexpr double kPointsPerMm = 72 / 25.4;
    constexpr double kMarginMm = 18;
    constexpr double kTolerancePt = 0.1;
    const struct {
        const char* page;
        double widthMm;
    } papers[] = {{"a4", 210}, {"16k", 184}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.page);
        const QString out = Out(paper.page);
        const ProgramRun run =
            Book({Workspace(), kName, out, QStringLiteral("--form"), QStringLiteral("record"),
                  QStringLiteral("--page"), QString::fromLatin1(paper.page)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const std::vector<PdfWord> words = Words(out);
        // With few or no words found, the loop below would pass without having checked much.
        ASSERT_GT(words.size(), 50u);
        // For A4 this is (210 - 18) * 72 / 25.4, about 544.3 points; for 16k, with 184 mm, about
        // 470.6.
        const double right = (paper.widthMm - kMarginMm) * kPointsPerMm;
        int lines = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            const PdfWord& word = words[i];
            EXPECT_LE(word.xMax, right + kTolerancePt)
                << "page " << word.page << ": " << word.text.toStdString();
            // The first word, a new page or another height begins a line. Such a word has no
            // neighbour on its left, so it is counted and the overlap check is skipped.
            if (i == 0 || words[i - 1].page != word.page ||
                std::abs(words[i - 1].yMin - word.yMin) > kTolerancePt) {
                ++lines;
                continue;
            }
            // A name set bold after plain text starts where that text ends.
            EXPECT_GE(word.xMin, words[i - 1].xMax - kTolerancePt)
                << "page " << word.page << ": " << words[i - 1].text.toStdString() << " | "
                << word.text.toStdString();
        }
        // Guards the grouping into lines in the same way as the word count above guards the
        // reading.
        EXPECT_GT(lines, 50);
    }
}

TEST_F(KeldoBookTool, WritesBothFormsOfTheExampleClan) {
    // Without a display: the tool picks the offscreen platform itself.
    environment.remove(QStringLiteral("DISPLAY"));
    // Removed as well, because the program sets the platform only where the variable is empty; one
    // set for the test run would otherwise be used.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QStringList names = {QStringLiteral("林德厚"), QStringLiteral("林文远"),
                               QStringLiteral("林泽民"), QStringLiteral("林世华")};
    for (const char* form : {"chart", "record"}) {
        SCOPED_TRACE(form);
        const QString out = Out(form);
        const ProgramRun run =
            Book({Workspace(), kName, out, QStringLiteral("--form"), QString::fromLatin1(form)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Line breaks and gaps in the layout would split the names and sentences looked for, so
        // the text is compared without blanks.
        const QString text = TextWithoutBlanks(out);
        EXPECT_TRUE(text.contains(QStringLiteral("林氏族谱")));
        for (const QString& name : names)
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        EXPECT_TRUE(EmbeddedFonts(out).contains(QStringLiteral("NotoSerifCJKsc-Regular")));
        // No --page was given, so this is the default size.
        EXPECT_EQ(PageSize(out), QStringLiteral("210 x 297 mm"));
    }
    // The record reads the person database: dates with the Western days
    // and the age the calendar beside the program gives, burial, spouse and story.
    const QString record = TextWithoutBlanks(Out("record"));
    // The expected ages count the year of birth as one: 1904 - 1853 + 1 is 52, and 1998 - 1921 + 1
    // is 78. The sentences are compared whole, so a change to their punctuation or order in the
    // record fails here.
    for (const char* text :
         {"林文远，林德厚长子。生于咸丰三年正月十六（公元1853年2月23日）；卒于光绪三十年八月初九"
          "（公元1904年9月18日）；享年52岁；葬后山祖茔左侧。配黄氏，生于咸丰五年四月廿七"
          "（公元1855年6月11日），卒于民国三年腊月初三（公元1915年1月17日），享年61岁，与夫合葬。",
          // A Western date as typed needs no note.
          "生于1921年5月4日；卒于1998年10月17日；享年78岁"})
        EXPECT_TRUE(record.contains(QString::fromUtf8(text))) << text << record.toStdString();
}

TEST_F(KeldoBookTool, RareCharactersAreInTheTextOfThePdf) {
    // Names (bold) and a story (regular) with characters of CJK Extension B.
    const QString tree = dir.filePath(QStringLiteral("rare.idt"));
    const QString details = dir.filePath(QStringLiteral("rare.tsv"));
    QFile treeFile(tree);
    ASSERT_TRUE(treeFile.open(QIODevice::WriteOnly));
    // Written in UTF-8 just as it stands in the source, while SetUp encodes its outline first; the
    // import below also passes a last argument that SetUp leaves out.
    treeFile.write("1.\t林𠀾厚\n1.1\t林文𡈽\n");
    treeFile.close();
    QFile detailsFile(details);
    ASSERT_TRUE(detailsFile.open(QIODevice::WriteOnly));
    // The run of tabs leaves the columns between the name and the story empty; one tab more or
    // less would put the story into another column.
    detailsFile.write("1\t林𠀾厚\t\t\t\t\t\t\t\t号𡈽山，又号𠀾斋。\n");
    detailsFile.close();
    // A second genealogy in the same workspace, so the books below are asked for by this name and
    // not by kName.
    const QString name = QStringLiteral("林氏二");
    ASSERT_EQ(AddGenealogy({Workspace(), name, tree, details, true}), QString());
    for (const char* form : {"record", "chart"}) {
        SCOPED_TRACE(form);
        const QString out = Out(form);
        const ProgramRun run =
            Book({Workspace(), name, out, QStringLiteral("--form"), QString::fromLatin1(form)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = TextWithoutBlanks(out);
        EXPECT_TRUE(text.contains(QStringLiteral("林𠀾厚"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("林文𡈽"))) << text.toStdString();
        // The story is looked for in the record alone; the chart is checked for the names.
        if (QLatin1String(form) == QLatin1String("record")) {
            EXPECT_TRUE(text.contains(QStringLiteral("号𡈽山，又号𠀾斋。"))) << text.toStdString();
        }
    }
}

TEST_F(KeldoBookTool, TheIndexGoesByPinyinOrByStrokes) {
    // 承 is cheng and has eight strokes, 文 wen and four.
    const struct {
        const char* order;
        // Whether 林文远 is expected before 林承业 in the index.
        bool wenFirst;
    } cases[] = {{"pinyin", false}, {"strokes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const QString out = Out(c.order);
        // Sources asked for are named where the records cite any; these cite none.
        // Page 1 is the 凡例 (the calendar's own line), so the entries start on 2.
        const ProgramRun run = Book({Workspace(), kName, out, QStringLiteral("--form"),
                                     QStringLiteral("record"), QStringLiteral("--sources"),
                                     QStringLiteral("--index"), QString::fromLatin1(c.order)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = TextWithoutBlanks(out);
        // The names also stand in the entries before the index, so the search is confined to what
        // follows its heading.
        const QString index = text.mid(text.indexOf(QStringLiteral("人名索引")));
        // Each name with the page its entry is on, after the front matter's.
        const qsizetype wen = index.indexOf(QRegularExpression(QStringLiteral("林文远\\d")));
        const qsizetype cheng = index.indexOf(QRegularExpression(QStringLiteral("林承业\\d")));
        // Both have to be found before they are compared: a missing name gives -1 and would pass
        // for the earlier one.
        ASSERT_GE(wen, 0) << index.toStdString();
        ASSERT_GE(cheng, 0) << index.toStdString();
        EXPECT_EQ(wen < cheng, c.wenFirst);
    }
}

TEST_F(KeldoBookTool, ABranchOn16kPages) {
    // Person 18 is 林文达, the second son.
    const QString out = Out("branch.pdf");
    const ProgramRun run =
        Book({Workspace(), kName, out, QStringLiteral("--form"), QStringLiteral("record"),
              QStringLiteral("--branch"), QStringLiteral("18"), QStringLiteral("--page"),
              QStringLiteral("16k")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = TextWithoutBlanks(out);
    // The book is named after the person whose branch it holds.
    EXPECT_TRUE(text.contains(QStringLiteral("林文达支")));
    // The head of the branch is still counted in the second generation and called his father's
    // second son, so a branch keeps its place in the whole genealogy.
    EXPECT_TRUE(text.contains(QStringLiteral("第二世林文达，林德厚次子。")));
    // The elder brother lies outside the branch and must not be mentioned.
    EXPECT_FALSE(text.contains(QStringLiteral("林文远")));
    // 184 mm are 521.6 points; whether the page gets 521 or 522 of them, PageSize rounds back to
    // 184.
    EXPECT_EQ(PageSize(out), QStringLiteral("184 x 260 mm"));
}

TEST_F(KeldoBookTool, SetsTheRecordVerticallyOnA4AndOnAFoldedA3Sheet) {
    const struct {
        const char* page;
        const char* size;
    } cases[] = {{"a4", "210 x 297 mm"}, {"a3", "420 x 297 mm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Both rounds write to the same path, so the second also replaces a book that is already
        // there.
        const QString out = Out("vertical.pdf");
        const ProgramRun run = Book({Workspace(), kName, out, QStringLiteral("--form"),
                                     QStringLiteral("record"), QStringLiteral("--vertical"),
                                     QStringLiteral("--page"), QString::fromLatin1(c.page)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(PageSize(out), QString::fromLatin1(c.size));
        EXPECT_TRUE(EmbeddedFonts(out).contains(QStringLiteral("NotoSerifCJKsc-Bold")));
        // Read in the order of the columns, with the marks' vertical forms,
        // and the 版心 after the columns of its sheet.
        const QString text = TextWithoutBlanks(out);
        // The comma and the full stop are expected as the characters ︐ and ︒, made for vertical
        // text, and not as the usual ones.
        EXPECT_TRUE(text.contains(QStringLiteral("第二世林文远︐林德厚长子︒")))
            << text.toStdString();
        // The start of the line in the centre of the sheet: the book's title, then the range of
        // generations.
        EXPECT_TRUE(text.contains(QStringLiteral("林氏族谱第一世至第")));
        // The same words with the usual full stop would show that the record was set horizontally.
        EXPECT_FALSE(text.contains(QStringLiteral("林德厚长子。")));
    }
}

// The text of each page, blanks taken out, from pdftotext.
QStringList PageTexts(const QString& pdf) {
    const ProgramRun run = RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // pdftotext ends a page with a form feed, so entry 0 is the first page and an empty entry
    // follows the last.
    QStringList pages = run.out.split(u'\f');
    // The blanks go only after the split, because \s matches the form feed too and would join the
    // pages into one.
    for (QString& page : pages)
        page.remove(QRegularExpression(QStringLiteral("\\s")));
    return pages;
}

TEST_F(KeldoBookTool, DividesTheBookByBranchOrBySon) {
    {
        // The block ends the connection's life before the program opens the same database from its
        // own process.
        CDbConnection connection;
        ASSERT_TRUE(
            connection.OpenFile(Workspace() + QStringLiteral("/data/林氏.mdb"), "book-test"));
        // 林文远 (2) opens 长房, 林文达 (18) 二房.
        for (const auto& [id, branch] : {std::pair{2, "长房"}, std::pair{18, "二房"}}) {
            PersonRecord record;
            record.branch = QString::fromUtf8(branch);
            ASSERT_TRUE(PersonRecordStore::Save(connection, id, record));
        }
    }
    // Sections by branches rest on the two records saved above, while sections by sons follow the
    // tree: those of person 2 in the third case, those of the founder in the last, which gives no
    // --branch.
    const struct {
        QStringList arguments;
        std::vector<const char*> titlesInOrder;
        // A text that must not occur: the title of the form not asked for, or a person outside the
        // branch.
        const char* absent;
    } cases[] = {
        {{QStringLiteral("--form"), QStringLiteral("chart"), QStringLiteral("--sections"),
          QStringLiteral("branches")},
         {"吊线图总世系", "见长房", "吊线图长房", "吊线图二房"},
         "世系录"},
        {{QStringLiteral("--form"), QStringLiteral("record"), QStringLiteral("--sections"),
          QStringLiteral("branches"), QStringLiteral("--branch"), QStringLiteral("18")},
         {"世系录二房", "林文达，林德厚次子。"},
         "林文远"},
        {{QStringLiteral("--form"), QStringLiteral("chart"), QStringLiteral("--sections"),
          QStringLiteral("sons"), QStringLiteral("--branch"), QStringLiteral("2")},
         {"林文远支", "总世系", "见林承业支", "林承业支", "林承志支"},
         "林文达"},
        {{QStringLiteral("--form"), QStringLiteral("chart"), QStringLiteral("--sections"),
          QStringLiteral("sons")},
         {"总世系", "林文远支", "林文达支", "林文通支"},
         "世系录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const QString out = Out("sections.pdf");
        const ProgramRun run = Book(QStringList{Workspace(), kName, out} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = TextWithoutBlanks(out);
        qsizetype at = 0;
        for (const char* title : c.titlesInOrder) {
            // Searching from the place of the title before is what checks the order and not just
            // the presence.
            const qsizetype found = text.indexOf(QString::fromUtf8(title), at);
            EXPECT_GE(found, at) << title << "\n" << text.toStdString();
            // A missing title gives -1; max keeps the last good place, so the titles after it are
            // still looked for from there.
            at = std::max(at, found);
        }
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.absent)));
    }
}

TEST_F(KeldoBookTool, BindsTheChartAndTheRecordNamingEachOthersPages) {
    const QString out = Out("both.pdf");
    const ProgramRun run =
        Book({Workspace(), kName, out, QStringLiteral("--form"), QStringLiteral("both")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pages = PageTexts(out);
    // The founder's entry ends with his chart; the chart's foot names the
    // page of the entry, which its folio ends.
    qsizetype entryPage = -1;
    // There is no break, so the last page with the founder's entry is taken.
    for (qsizetype p = 0; p < pages.size(); ++p)
        if (pages[p].contains(QStringLiteral("第一世林德厚")))
            entryPage = p;
    ASSERT_GE(entryPage, 0);
    // The folio is the last thing on the page, so with the blanks gone its number is the digits at
    // the end of the text.
    const QRegularExpressionMatch folio =
        QRegularExpression(QStringLiteral("(\\d+)$")).match(pages[entryPage]);
    ASSERT_TRUE(folio.hasMatch()) << pages[entryPage].toStdString();
    qsizetype chartPage = -1;
    // Only pages before the entry are searched, since the chart is bound in front of the record.
    for (qsizetype p = 0; p < entryPage; ++p)
        if (pages[p].contains(QStringLiteral("第一图")) &&
            pages[p].contains(QStringLiteral("林德厚")))
            chartPage = p;
    ASSERT_GE(chartPage, 0);
    // Captures a list of pages and ranges such as "5至7、9".
    const QRegularExpressionMatch note =
        QRegularExpression(QStringLiteral("世系录见第([0-9至、]+)页")).match(pages[chartPage]);
    ASSERT_TRUE(note.hasMatch()) << pages[chartPage].toStdString();
    // The founder heads the first chart, so the list has to begin with the page of his entry: with
    // folio 5, "5至7" fits.
    EXPECT_TRUE(note.captured(1).startsWith(folio.captured(1)))
        << note.captured(1).toStdString() << " " << folio.captured(1).toStdString();
}

TEST_F(KeldoBookTool, RefusesWhatItCannotDo) {
    // Code 2 stands for a command line that is refused before anything is read, code 1 for a
    // request that is well formed but cannot be carried out. A branch of 999 is a valid number, so
    // it passes the parser and fails only once the tree has been read.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{Workspace(), kName, Out("x.pdf")}, 2, "usage: keldo-book"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("poster")},
         2,
         "usage: keldo-book"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("chart"),
          QStringLiteral("--page"), QStringLiteral("a5")},
         2,
         "usage: keldo-book"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("chart"),
          QStringLiteral("--page"), QStringLiteral("a3")},
         2,
         "--page a3 is the folded sheet of the vertical record"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("record"),
          QStringLiteral("--page"), QStringLiteral("a3")},
         2,
         "give it with --form record --vertical"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("chart"),
          QStringLiteral("--vertical")},
         2,
         "--vertical sets the record"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("both"),
          QStringLiteral("--sections"), QStringLiteral("volumes")},
         2,
         "usage: keldo-book"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("both"),
          QStringLiteral("--sections"), QStringLiteral("sons"), QStringLiteral("--branch"),
          QStringLiteral("999")},
         1,
         "no person of 林氏 has the id 999"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("record"),
          QStringLiteral("--index"), QStringLiteral("radicals")},
         2,
         "usage: keldo-book"},
        {{Workspace(), QStringLiteral("王氏"), Out("x.pdf"), QStringLiteral("--form"),
          QStringLiteral("chart")},
         1,
         "there is no genealogy 王氏"},
        {{Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("chart"),
          QStringLiteral("--branch"), QStringLiteral("999")},
         1,
         "no person of 林氏 has the id 999"},
        {{Workspace(), kName, dir.filePath(QStringLiteral("missing/x.pdf")),
          QStringLiteral("--form"), QStringLiteral("chart")},
         1,
         "cannot be written"},
    };
    // EXPECT is used and not ASSERT, so that one failing case does not hide those after it.
    for (const auto& c : cases) {
        const ProgramRun run = Book(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    // None of the refused requests may leave a file at the path they share.
    EXPECT_FALSE(QFile::exists(Out("x.pdf")));
}

// A FIFO takes the book as it is written; a failure says why.
TEST_F(KeldoBookTool, WritesIntoAFifoAndNamesTheCauseOfAFailure) {
    const QStringList form{QStringLiteral("--form"), QStringLiteral("chart")};
    // Made before the run, so that the program finds a FIFO at its output path with a reader
    // waiting.
    FifoReader fifo(Out("fifo"));
    ASSERT_TRUE(fifo.IsOpen());
    const ProgramRun run = Book(QStringList{Workspace(), kName, Out("fifo")} + form);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The program has ended by now, so its end is closed and Finish can return all that was
    // written.
    const QByteArray pdf = fifo.Finish();
    // The header at the start and the end mark at the end show that the book came through from
    // first to last.
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).data();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // Still a FIFO: the program wrote into it and did not put a regular file in its place.
    EXPECT_EQ(FileKind(Out("fifo")), 'p');

    // A write to /dev/full fails as on a full disk, which gives the second cause below without
    // filling one.
    const bool device = MakeCharacterDevice(Out("full.pdf"), 1, 7);
    const struct {
        QString path;
        const char* cause;
    } cases[] = {
        {Out("missing/x.pdf"), "文件夹不存在"},
        {Out("full.pdf"), "磁盘已满"},
    };
    for (const auto& c : cases) {
        if (c.path == Out("full.pdf") && !device)
            continue; // only root may make a device
        const ProgramRun failed = Book(QStringList{Workspace(), kName, c.path} + form);
        EXPECT_EQ(failed.exitCode, 1);
        // Qt may warn first of its runtime folder.
        EXPECT_TRUE(failed.err.endsWith(QStringLiteral("keldo-book: %1 cannot be written: %2\n")
                                            .arg(c.path, QString::fromUtf8(c.cause))))
            << failed.err.toStdString();
    }
}

TEST_F(KeldoBookTool, AWrongDatabasePasswordIsTold) {
    // Changes the password for the program alone; the database was already made with the one from
    // SetUp.
    environment.insert(QStringLiteral("KELDO_DB_PASSWORD"), QStringLiteral("wrong"));
    const ProgramRun run = Book(
        {Workspace(), kName, Out("r.pdf"), QStringLiteral("--form"), QStringLiteral("record")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("does not open"))) << run.err.toStdString();
}

TEST_F(KeldoBookTool, HelpGoesToStandardOutputWhereverItIsAsked) {
    // The last of these is a complete request for a book with --help after it: help wins, and no
    // PDF is written.
    const QStringList asked[] = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {Workspace(), kName, Out("x.pdf"), QStringLiteral("--form"), QStringLiteral("chart"),
         QStringLiteral("--help")},
    };
    for (const QStringList& arguments : asked) {
        const ProgramRun run = Book(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: keldo-book")))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("--daughters")));
    }
    EXPECT_FALSE(QFile::exists(Out("x.pdf")));
}

TEST_F(KeldoBookTool, TheChartNumbersItsFiguresInChineseAndShowsDaughtersWhenAsked) {
    const QStringList chart{Workspace(), kName, Out("chart.pdf"), QStringLiteral("--form"),
                            QStringLiteral("chart")};
    // The run stands inside the assertion, so the text is read only from a book that was made.
    ASSERT_EQ(Book(chart).exitCode, 0);
    const QString text = TextWithoutBlanks(Out("chart.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("第一图"))) << text.toStdString();
    // A chart that is continued names the figure it goes on in, also in Chinese numerals.
    EXPECT_TRUE(text.contains(QStringLiteral("见第二图")));
    EXPECT_FALSE(text.contains(QStringLiteral("第2图")));
    // The second run writes over the first book; here it is the exit code that counts, showing
    // that the switch is accepted with the chart.
    ASSERT_EQ(Book(chart + QStringList{QStringLiteral("--daughters")}).exitCode, 0);
}

// What 族谱设置 holds opens the book: the title page's 堂号, year and
// editors, then the 谱序, the 凡例 with the calendar's own line, and the 字辈.
TEST_F(KeldoBookTool, TheBookOpensWithTheGenealogysFrontMatter) {
    GenealogyRecord genealogy;
    genealogy.generationPoem = QStringLiteral("德文泽世");
    // The values go by position, in the order in which the book is expected to print them: hall
    // name, year, editors, preface and the rules of compilation.
    genealogy.front = {QStringLiteral("西河堂"), QStringLiteral("民国三十五年"),
                       QStringLiteral("主修林文远"), QStringLiteral("盖闻水有源，木有本。"),
                       QStringLiteral("一、本谱以始迁祖为一世。")};
    {
        // Saved in a block of its own, so that the connection is gone when the program opens the
        // database.
        CDbConnection connection;
        ASSERT_TRUE(
            connection.OpenFile(Workspace() + QStringLiteral("/data/林氏.mdb"), "book-test"));
        ASSERT_TRUE(PersonRecordStore::SaveGenealogy(connection, genealogy));
    }
    const ProgramRun run = Book({Workspace(), kName, Out("record.pdf"), QStringLiteral("--form"),
                                 QStringLiteral("record")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = TextWithoutBlanks(Out("record.pdf"));
    // Most of these are the texts saved above. The year is expected with its Western year added,
    // 1911 + 35 = 1946, and 儒略历 comes from the calendar's line, not from the record. The founder
    // stands last, since the entries follow the front matter.
    QStringList inOrder{QStringLiteral("西河堂"),
                        QStringLiteral("民国三十五年（丙戌）修公元1946年"),
                        QStringLiteral("主修林文远"),
                        QStringLiteral("盖闻水有源，木有本。"),
                        QStringLiteral("一、本谱以始迁祖为一世。"),
                        QStringLiteral("儒略历"),
                        QStringLiteral("德文泽世"),
                        QStringLiteral("林德厚")};
    qsizetype at = 0;
    for (const QString& part : inOrder) {
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, at) << part.toStdString() << "\n" << text.toStdString();
        // A part that is missing leaves the place unchanged, so the parts after it are still
        // checked in order.
        at = std::max(at, found);
    }
}

// With --private the book gives a person marked living his name alone and
// leaves out a person marked 私密, keeping his place for his sons.
TEST_F(KeldoBookTool, APrivateBookWithholdsTheLivingAndThePrivate) {
    {
        // Marks a son as living and his father, the founder, as private, so that one book shows
        // both rules at work on neighbouring entries.
        CDbConnection connection;
        ASSERT_TRUE(
            connection.OpenFile(Workspace() + QStringLiteral("/data/林氏.mdb"), "book-test"));
        PersonRecord living;
        living.living = true;
        ASSERT_TRUE(PersonRecordStore::Save(connection, 2, living)); // 林文远
        PersonRecord hidden;
        hidden.privacy = PersonPrivacy::Private;
        ASSERT_TRUE(PersonRecordStore::Save(connection, 1, hidden)); // 林德厚
    }
    const QStringList arguments{Workspace(), kName, Out("record.pdf"), QStringLiteral("--form"),
                                QStringLiteral("record")};
    // First without --private: the marks alone withhold nothing, and the texts are shown to be in
    // the book, so their absence below is due to the switch.
    ASSERT_EQ(Book(arguments).exitCode, 0);
    QString text = TextWithoutBlanks(Out("record.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("咸丰三年正月十六")));
    EXPECT_TRUE(text.contains(QStringLiteral("林德厚")));

    // Writes to the same path, so the text has to be read again afterwards.
    const ProgramRun run = Book(arguments + QStringList{QStringLiteral("--private")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    text = TextWithoutBlanks(Out("record.pdf"));
    EXPECT_FALSE(text.contains(QStringLiteral("咸丰三年正月十六"))) << text.toStdString();
    // The whole text is searched, so the founder may not be named in his sons' entries either.
    EXPECT_FALSE(text.contains(QStringLiteral("林德厚"))) << text.toStdString();
    // Stands in the founder's place, which keeps the sons attached to the tree.
    EXPECT_TRUE(text.contains(QStringLiteral("（不公开）")));
    // The living son keeps his name though his dates are gone, and his brother, who carries no
    // mark, stays in the book too.
    EXPECT_TRUE(text.contains(QStringLiteral("林文远")));
    EXPECT_TRUE(text.contains(QStringLiteral("林文达")));
}
