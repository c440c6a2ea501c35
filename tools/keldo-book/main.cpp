// keldo-book: prints a genealogy of a workspace as a book to a PDF file,
// the 吊线图, the 世系录 or both, the whole genealogy or one branch, in
// sections or not, without a window (on the offscreen platform unless
// another one is asked for).

#include "BookFace.h"
#include "BookForm.h"
#include "BookPdf.h"
#include "CodePage.h"
#include "ExportPrivacy.h"
#include "GenealogyBook.h"
#include "GenealogyDatabase.h"
#include "GenealogyReading.h"
#include "PersonRecordStore.h"
#include "RecordDates.h"
#include "TreeFileMessages.h"
#include "TreeItemList.h"
#include "Workspace.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Goes to standard output when help is asked for and to standard error when the arguments make no
// request.
constexpr char kUsage[] =
    "usage: keldo-book WORKSPACE NAME OUT.pdf --form chart|record|both [--branch PERSON_ID]\n"
    "                  [--sections branches|sons] [--page a4|16k|a3] [--daughters]\n"
    "                  [--index pinyin|strokes] [--sources] [--vertical] [--private]\n"
    "       keldo-book --help\n"
    "Writes the genealogy NAME of WORKSPACE (data/NAME.tre and data/NAME.mdb, opened\n"
    "with KELDO_DB_PASSWORD or the program's default) to OUT.pdf as the hanging-line\n"
    "chart (chart) or the generation record (record), of the whole genealogy or of\n"
    "the branch of one person, on A4 (the default) or 16k (184 x 260 mm) pages.\n"
    "both binds the chart and the record in one volume, each chart page naming\n"
    "the record pages of its persons.  --sections divides the book into a section\n"
    "per branch (fang) that a person's record opens, or per son of the --branch\n"
    "person (of the founder without it), each with its own title and charts.\n"
    "--daughters shows the daughters on the chart.  The record ends with an index of\n"
    "names, by pinyin (the default) or by strokes, and with --sources notes where\n"
    "each person's facts come from.  --vertical sets the record in columns, right to\n"
    "left, on sheets with the title, the generations and the number in the centre,\n"
    "on A4 or on A3 (--page a3, 420 x 297 mm) folded at the centre.  With --private\n"
    "the living keep their names only and the persons marked 私密 are left out.\n";

// A wrong command line ends with 2 and a book that could not be made with 1, so a script can tell
// them apart; the tests compare these numbers.
enum ExitCode { kOk = 0, kFailed = 1, kUsageError = 2 };

// The command line in parsed form. `sources` stands beside `book` because the sources themselves
// have to be read from the database first; WriteBook puts them into its copy of the book request.
struct Request {
    QString workspace;
    QString name;
    QString out;
    BookRequest book;
    bool sources = false;
};

// The request of the arguments after the program's name; nothing when
// they do not make one.
std::optional<Request> ParseArguments(const QStringList& args) {
    if (args.size() < 3)
        return std::nullopt;
    Request request{args[0], args[1], args[2], {}};
    // --form has no default, so it is noted whether one was given.
    bool formGiven = false;
    // Each round takes an option and its value, hence the step of two. A switch without a value
    // steps back one first: found at 3, it sets i to 2, and the loop goes on at 4. An option given
    // twice keeps the later value.
    for (qsizetype i = 3; i < args.size(); i += 2) {
        if (args[i] == QLatin1String("--sources")) {
            request.sources = true;
            --i; // a switch without a value
            continue;
        }
        if (args[i] == QLatin1String("--vertical")) {
            request.book.vertical = true;
            --i; // a switch without a value
            continue;
        }
        if (args[i] == QLatin1String("--daughters")) {
            request.book.chart.daughters = true;
            --i; // a switch without a value
            continue;
        }
        if (args[i] == QLatin1String(kPrivateOption)) {
            request.book.withholdPrivate = true;
            --i; // a switch without a value
            continue;
        }
        // Past the switches an option needs a value, so one standing last makes no request.
        if (i + 1 >= args.size())
            return std::nullopt;
        const QString& value = args[i + 1];
        if (args[i] == QLatin1String("--form")) {
            const std::optional<BookForm> form = BookFormFromName(value);
            if (!form)
                return std::nullopt;
            request.book.form = *form;
            formGiven = true;
        } else if (args[i] == QLatin1String("--branch")) {
            bool ok = false;
            // toInt gives 0 for text that is no whole number, such as "12x", and clears `ok`; zero
            // and negative ids are refused as well.
            request.book.branchPersonId = value.toInt(&ok);
            if (!ok || request.book.branchPersonId <= 0)
                return std::nullopt;
        } else if (args[i] == QLatin1String("--sections")) {
            const std::optional<BookSections> sections = BookSectionsFromName(value);
            if (!sections)
                return std::nullopt;
            request.book.sections = *sections;
        } else if (args[i] == QLatin1String("--page")) {
            const std::optional<PaperSize> paper = PaperSizeFromName(value);
            if (!paper)
                return std::nullopt;
            request.book.paper = *paper;
        } else if (args[i] == QLatin1String("--index") &&
                   (value == QLatin1String("pinyin") || value == QLatin1String("strokes"))) {
            request.book.record.indexOrder =
                value == QLatin1String("strokes") ? IndexOrder::Strokes : IndexOrder::Pinyin;
        } else {
            // Unknown options end here, and so does --index with a value other than the two names.
            return std::nullopt;
        }
    }
    return formGiven ? std::optional<Request>(request) : std::nullopt;
}

// Why the choices of `request` do not go together; nothing when they do.
std::optional<QString> MismatchOf(const BookRequest& request) {
    // BookForm::Both is refused here as well, since the chart in it is not set vertically.
    if (request.vertical && request.form != BookForm::Record)
        return QStringLiteral("--vertical sets the record: give it with --form record");
    // Past the check above a vertical request is one for the record, so A3 is left for the
    // vertical record alone.
    if (request.paper == PaperSize::A3 && !request.vertical)
        return QStringLiteral(
            "--page a3 is the folded sheet of the vertical record: give it with --form record "
            "--vertical");
    return std::nullopt;
}

// Returns kFailed so that a caller can report and leave in one statement; main ignores the value
// for mismatched options and returns kUsageError.
int Fail(const QString& message) {
    std::fprintf(stderr, "keldo-book: %s\n", message.toUtf8().constData());
    return kFailed;
}

// Goes from the tree file to the database, the sources, the font, the laid-out book and the PDF,
// and stops with one message at the first step that fails. request.out is handed on for writing
// only in the last step, so an earlier failure leaves a file already standing there as it was.
int WriteBook(const Request& request) {
    const QString treePath = TreeFilePathOf(request.workspace, codepage::Encode(request.name));
    // Asked before reading, so that a mistyped name is told as such and not as a file that fails
    // to load.
    if (!QFile::exists(treePath))
        return Fail(QStringLiteral("there is no genealogy %1 in %2")
                        .arg(request.name, DataFolder(request.workspace)));
    TreeItemList list;
    if (const GenealogyReading reading = ReadGenealogyTree(treePath, list); !reading.ok()) {
        // A tree without persons has a status of its own and gets a plainer message than a file
        // that cannot be loaded.
        if (reading.treeStatus.error() == TTE_EMPTY)
            return Fail(QStringLiteral("the genealogy %1 has no persons").arg(request.name));
        return Fail(LoadFailureMessage(TREE_TYPE_TRE, reading.treeStatus, treePath));
    }
    CGenealogyDatabase db;
    if (!OpenGenealogyDatabase(treePath, db).ok())
        return Fail(
            QStringLiteral("the person database %1 does not open").arg(DatabasePathOf(treePath)));

    // A copy, since the request is const and the cited sources are still to be added.
    BookRequest asked = request.book;
    // Sources are noted in the record, so with the chart alone --sources is accepted and changes
    // nothing.
    if (request.sources && asked.form != BookForm::Chart) {
        const std::optional<GenealogyRecord> genealogy =
            PersonRecordStore::LoadGenealogy(db.m_connection);
        if (!genealogy)
            return Fail(QStringLiteral("the sources of %1 cannot be read").arg(request.name));
        asked.record.citedSources = genealogy->sources;
    }

    const BookFace face;
    // Checked before the layout, because Make measures the text with this face.
    if (!face.IsInstalled())
        return Fail(QStringLiteral("the font %1 is not installed (Debian: fonts-noto-cjk)")
                        .arg(QString::fromLatin1(BookFace::kFamily)));
    // Without the calendar beside the program the dates stand as typed.
    const std::unique_ptr<RecordDates> dates =
        RecordDates::Load(RecordDates::FileBeside(ToolProgramDir()));
    // Make is given plain pointers to the connection and the dates. Both are declared before the
    // book and so outlive it; keep that order. dates may be null.
    const std::unique_ptr<GenealogyBook> book = GenealogyBook::Make(
        list, request.name, asked, &db.m_connection, dates.get(), face.Measure());
    if (!book)
        return Fail(QStringLiteral("no person of %1 has the id %2")
                        .arg(request.name)
                        .arg(request.book.branchPersonId));
    // The tree is emptied before Pages() is called, so the pages must not reach back into the
    // list.
    list.Clear();
    TreeFileStatus writeFailure;
    switch (WriteBookPdf(book->Pages(), request.out, BookNameOf(request.name), {}, &writeFailure)) {
    case BookPdfOutcome::Written: return kOk;
    case BookPdfOutcome::Cancelled: break;
    case BookPdfOutcome::NoFace:
        return Fail(QStringLiteral("the font %1 is not installed")
                        .arg(QString::fromLatin1(BookFace::kFamily)));
    case BookPdfOutcome::CannotWrite: break;
    }
    // No failure in the file status means that the file was not the cause, so the message blames
    // the drawing of the pages.
    if (writeFailure.ok())
        return Fail(
            QStringLiteral("%1 cannot be written: the pages could not be drawn").arg(request.out));
    return Fail(QStringLiteral("%1 cannot be written: %2")
                    .arg(request.out, FileFailureCause(writeFailure)));
}

} // namespace

int main(int argc, char** argv) {
    // Help is looked for among all the arguments before Qt starts, so it is printed even where the
    // rest of the line is incomplete or no platform can be loaded.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return kOk;
        }
    }
    // No window is ever shown: a display is not needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable has to be set before it.
    // WriteBook needs the application for its fonts.
    QGuiApplication app(argc, argv);
    const std::optional<Request> request = ParseArguments(QCoreApplication::arguments().mid(1));
    if (!request) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    // Each option is valid here but the combination is not: the message names the conflict instead
    // of printing the whole usage.
    if (const std::optional<QString> mismatch = MismatchOf(request->book)) {
        Fail(*mismatch);
        return kUsageError;
    }
    return WriteBook(*request);
}
