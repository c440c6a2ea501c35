/*
 * Drives the export and preview dialogs through their named child widgets, against the example
 * clan and a person database made anew for each test. Choices set in the boxes come back through
 * Options()->Choice() and decide the pages; what an export wrote is judged by the text read out of
 * the PDF. An answer for the file dialog is queued on the scripted prompt before the step that
 * asks for it, and messages are read back from the same prompt. Once a dialog is shown, events are
 * processed before its pages are counted.
 */
#include "BookExportDialog.h"
#include "BookOptionsBar.h"
#include "BookPreviewBar.h"
#include "BookPreviewDialog.h"
#include "BookTestTrees.h"
#include "ChartBook.h"
#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "GenealogyDatabase.h"
#include "PdfChecks.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "RecordDates.h"
#include "ScriptedPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Person 18 of the example clan is 林文达, the second son of 林德厚.
constexpr qint32 kWenda = 18;

class BookWindows : public testing::Test {
protected:
    void SetUp() override {
        TreeItemList list = ExampleClan();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-made fixture.
        ASSERT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
        db.m_strPassword = "test"; // what a new file is given
        const PersonDatabaseOutcome opened =
            OpenPersonDatabase(db, dir.filePath(QStringLiteral("lin.mdb")), "test");
        ASSERT_EQ(opened.file, PersonDatabaseFile::Created);
        // Nothing is stored for 林文达 yet, so the fields he had are empty and the save must report
        // Inserted.
        PersonFields stored;
        PersonFields wenda;
        wenda.personName = codepage::FromUtf8("林文达");
        wenda.birth = codepage::FromUtf8("咸丰七年九月十二");
        ASSERT_EQ(CPersonStore::Save(db.m_connection, kWenda, stored, wenda),
                  CPersonStore::SaveOutcome::Inserted);
    }

    // The last member set is the dates pointer, left null: books made from this subject give dates
    // as typed. A selected id of 0 means that nobody is selected.
    BookSubject Subject(qint32 selected) {
        return {&model, &db.m_connection, QStringLiteral("林氏"), selected, {}};
    }

    // findChild looks through all descendants, so a box is found inside the options bar too.
    QComboBox* Box(QWidget* dialog, const char* name) {
        return dialog->findChild<QComboBox*>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so the directory outlives the database whose file
    // lies in it. A test's own dialog goes before all of them, as the model and the connection
    // must outlive it.
    QTemporaryDir dir;
    FamilyTreeModel model;
    CGenealogyDatabase db;
    ScriptedPrompt prompt;
};

} // namespace

TEST_F(BookWindows, ExportsTheChosenBranchAsARecordOn16k) {
    BookExportDialog dialog(Subject(kWenda), prompt);
    ASSERT_EQ(Box(&dialog, "bookScope")->count(), 2);
    EXPECT_EQ(Box(&dialog, "bookScope")->itemText(1), QStringLiteral("林文达一支"));
    // The second entries are the record, 林文达's branch and 16k paper.
    Box(&dialog, "bookForm")->setCurrentIndex(1);
    Box(&dialog, "bookScope")->setCurrentIndex(1);
    Box(&dialog, "bookPaper")->setCurrentIndex(1);
    const QString path = dir.filePath(QStringLiteral("branch.pdf"));
    prompt.AnswerFile({path});
    // accept itself asks for the file name, so the answer has to be waiting already.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompt.filesShown().size(), 1u);
    EXPECT_EQ(prompt.filesShown()[0].title, QStringLiteral("导出 PDF"));
    EXPECT_EQ(prompt.filesShown()[0].kind, FileDialogKind::SaveAs);
    const QString text = TextWithoutBlanks(path);
    EXPECT_TRUE(text.contains(QStringLiteral("林文达支")));
    // The sentence joins two sources: father and place among the sons come from the tree, the
    // birth from the row SetUp saved.
    EXPECT_TRUE(text.contains(QStringLiteral("林文达，林德厚次子。生于咸丰七年九月十二。")));
    // A brother of the chosen man: his name would mean that more than the branch was printed.
    EXPECT_FALSE(text.contains(QStringLiteral("林文远")));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(BookWindows, WithoutASelectionOnlyTheWholeGenealogy) {
    BookExportDialog dialog(Subject(0), prompt);
    // Without a selected person there is no branch to offer, and the whole genealogy is the one
    // entry.
    EXPECT_EQ(Box(&dialog, "bookScope")->count(), 1);
    EXPECT_EQ(dialog.Options()->Choice().branchOnly, false);
}

TEST_F(BookWindows, ExportFailuresAreToldAndCancellingWritesNothing) {
    BookExportDialog dialog(Subject(0), prompt);
    prompt.AnswerFile({}); // cancelled in the file dialog
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.shown().empty());
    // The directory "missing" is not there, so the file cannot be created.
    const QString unwritable = dir.filePath(QStringLiteral("missing/book.pdf"));
    prompt.AnswerFile({unwritable});
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Exactly one message: the cancelled attempt before it told nothing.
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法写入文件 %1。").arg(unwritable)});
}

TEST_F(BookWindows, PreviewShowsThePagesOfTheChosenForm) {
    BookPreviewDialog dialog(Subject(kWenda), prompt);
    dialog.show();
    QCoreApplication::processEvents();
    const std::optional<BookTree> tree = BookTree::FromModel(model);
    ASSERT_TRUE(tree);
    ChartBook chart(*tree, PageFormat::Of(PaperSize::A4), {});
    // The expected count comes from a ChartBook built on the same model and paper; the page added
    // to it is the title.
    EXPECT_EQ(dialog.Preview()->pageCount(), chart.PageCount() + 1);
    // The bar's Changed signal is connected to updatePreview, so a new choice asks for the pages
    // again while the dialog stays open.
    Box(&dialog, "bookScope")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Preview()->pageCount(), 2); // the title and one chart of 林文达's line
}

// The offscreen screen is 800 by 600 pixels: smaller than the preview's
// page-shaped size, as a laptop's 800-pixel-high screen is.
TEST_F(BookWindows, PreviewFitsTheScreenAndShowsPagesWithoutAReason) {
    BookPreviewDialog dialog(Subject(0), prompt);
    dialog.show();
    QCoreApplication::processEvents();
    const QRect available = dialog.screen()->availableGeometry();
    // The premise of the test: with 900 pixels or more to use, the preferred height might fit
    // without being cut down.
    ASSERT_LT(available.height(), 900);
    // FitToScreen takes nine tenths of the available room: if all 800 by 600 pixels are free, that
    // is 720 by 540, below the preferred 760 by 900. The tenth left over is for the window frame,
    // which frameGeometry includes.
    EXPECT_LE(dialog.frameGeometry().height(), available.height());
    EXPECT_LE(dialog.frameGeometry().width(), available.width());
    // Guards the other side: a dialog shrunk to a sliver would fit the screen as well.
    EXPECT_GT(dialog.height(), available.height() / 2);
    EXPECT_TRUE(dialog.WhyEmpty().isEmpty()) << dialog.WhyEmpty().toStdString();
    EXPECT_TRUE(dialog.Preview()->isVisible());
    EXPECT_GT(dialog.Preview()->pageCount(), 1);
}

TEST_F(BookWindows, PrintingToAFileWritesTheBookPdf) {
    BookPreviewDialog dialog(Subject(0), prompt);
    Box(&dialog, "bookForm")->setCurrentIndex(1);
    QPrinter printer(QPrinter::HighResolution);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    // PDF format together with a file name makes PrintOn hand the work to BookJob::WritePdf; this
    // printer is then not painted on.
    printer.setOutputFileName(path);
    // The dialog is not shown here: PrintOn reads the choice from the options bar and needs no
    // preview.
    dialog.PrintOn(printer);
    EXPECT_TRUE(prompt.shown().empty());
    const QString text = TextWithoutBlanks(path);
    // The search is for the ordinary characters, so look-alike radicals in their place would fail
    // it.
    EXPECT_TRUE(text.contains(QStringLiteral("第一世林德厚。子三：林文远、林文达、林文通。")));
    EXPECT_TRUE(EmbeddedFonts(path).contains(QStringLiteral("NotoSerifCJKsc-Bold")));
}

TEST_F(BookWindows, PreviewZoomsAndGoesToAPage) {
    BookPreviewDialog dialog(Subject(0), prompt);
    Box(&dialog, "bookForm")->setCurrentIndex(1); // the record: several pages
    dialog.show();
    QCoreApplication::processEvents();
    QPrintPreviewWidget* preview = dialog.Preview();
    const int count = preview->pageCount();
    // Page 3 is asked for below; a spin box with a lower maximum would clamp the value.
    ASSERT_GT(count, 2);
    auto* position = dialog.findChild<QLabel*>(QStringLiteral("previewPosition"));
    auto* goTo = dialog.findChild<QSpinBox*>(QStringLiteral("previewGoTo"));
    ASSERT_TRUE(position && goTo);
    EXPECT_EQ(position->text(), QStringLiteral("第 1 页 / 共 %1 页").arg(count));
    EXPECT_EQ(goTo->maximum(), count);
    goTo->setValue(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview->currentPage(), 3);
    EXPECT_EQ(position->text(), QStringLiteral("第 3 页 / 共 %1 页").arg(count));

    const auto click = [&dialog](const char* name) {
        dialog.findChild<QToolButton*>(QLatin1String(name))->click();
        QCoreApplication::processEvents();
    };
    click("previewFitWidth");
    EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    const double wide = preview->zoomFactor();
    click("previewFitPage");
    EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitInView);
    // Fitting the whole page is bound by the height here, so the page comes out smaller than when
    // only its width has to fit.
    EXPECT_LT(preview->zoomFactor(), wide);
    const double whole = preview->zoomFactor();
    click("previewZoomIn");
    EXPECT_GT(preview->zoomFactor(), whole);
    click("previewZoomOut");
    // Two steps out against one step in, so the factor ends below where it began and not merely
    // back at it.
    click("previewZoomOut");
    EXPECT_LT(preview->zoomFactor(), whole);
    // Enter after a page number goes to the page, not to the printer.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->text().toStdString();
}

TEST_F(BookWindows, ThePreviewsPdfIsTheToolsBookWithDatesAndTheChosenDaughters) {
    // 林文达 was born in 咸丰七年: the calendar gives the Western year, as
    // keldo-book prints it.
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_TRUE(dates);
    PersonRecord daughter;
    daughter.sex = PersonSex::Female;
    constexpr qint32 kWentong = 31; // 林文通, the third child of 林德厚
    // The tree still lists 林文通 as a child; the saved record is what makes this person a daughter,
    // whom the chart leaves out unless daughters are chosen.
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, kWentong, daughter));
    BookSubject subject = Subject(0);
    // The subject borrows the dates, which are declared before the dialog and so outlive it.
    subject.dates = dates.get();
    BookPreviewDialog dialog(subject, prompt);
    auto* daughters = dialog.findChild<QCheckBox*>(QStringLiteral("bookDaughters"));
    ASSERT_TRUE(daughters);
    // The click calls OnExport with the choice as it stands then. Each export gets its own file,
    // so that text of an earlier one cannot satisfy a later check.
    const auto exported = [&](const char* file) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        prompt.AnswerFile({path});
        dialog.findChild<QPushButton*>(QStringLiteral("bookExport"))->click();
        return TextWithoutBlanks(path);
    };
    const QString chart = exported("chart.pdf");
    EXPECT_FALSE(chart.contains(QStringLiteral("林文通")));
    daughters->setChecked(true);
    EXPECT_TRUE(dialog.Options()->Choice().daughters);
    const QString withDaughters = exported("daughters.pdf");
    EXPECT_TRUE(withDaughters.contains(QStringLiteral("林文通")));
    Box(&dialog, "bookForm")->setCurrentIndex(1);
    // The choice of daughters concerns the chart, so the box is disabled for the record alone.
    EXPECT_FALSE(daughters->isEnabled());
    const QString record = exported("record.pdf");
    // 咸丰元年 is 1851, so the seventh year is 1857. The match stops after the year and leaves open
    // what follows it in the brackets.
    EXPECT_TRUE(record.contains(QStringLiteral("生于咸丰七年九月十二（公元1857年")))
        << record.toStdString();
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(BookWindows, TheRecordSetVerticallyOnTheFoldedA3SheetOnlyWhenChosen) {
    BookExportDialog dialog(Subject(0), prompt);
    auto* vertical = dialog.findChild<QCheckBox*>(QStringLiteral("bookVertical"));
    ASSERT_TRUE(vertical);
    QComboBox* paper = Box(&dialog, "bookPaper");
    // Paper that does not suit the form stays in the list but is disabled, so A3 keeps index 2.
    // The enabled flag belongs to the item in the box's standard model.
    const auto a3Offered = [paper] {
        const auto* items = qobject_cast<QStandardItemModel*>(paper->model());
        return items && items->item(2)->isEnabled();
    };
    // The chart is never set vertically and never folded.
    EXPECT_FALSE(vertical->isEnabled());
    EXPECT_FALSE(a3Offered());
    Box(&dialog, "bookForm")->setCurrentIndex(1);
    EXPECT_TRUE(vertical->isEnabled());
    // The record alone is not enough: A3 opens up only when it is also set vertically.
    EXPECT_FALSE(a3Offered());
    vertical->setChecked(true);
    EXPECT_TRUE(a3Offered());
    paper->setCurrentIndex(2);
    EXPECT_TRUE(dialog.Options()->Choice().vertical);
    EXPECT_EQ(dialog.Options()->Choice().paper, PaperSize::A3);
    const QString path = dir.filePath(QStringLiteral("vertical.pdf"));
    prompt.AnswerFile({path});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Set in columns, the text carries the vertical forms ︐ and ︒ where the horizontal record has
    // ， and 。.
    EXPECT_TRUE(TextWithoutBlanks(path).contains(QStringLiteral("林文达︐林德厚次子︒")));
    // Back to the chart: neither vertical nor A3 any more.
    Box(&dialog, "bookForm")->setCurrentIndex(0);
    // The earlier ticks must not leak into the chart's choice, or it would be laid out on a sheet
    // that it does not offer.
    EXPECT_FALSE(dialog.Options()->Choice().vertical);
    EXPECT_EQ(dialog.Options()->Choice().paper, PaperSize::A4);
    EXPECT_FALSE(a3Offered());
}

TEST_F(BookWindows, ThePreviewBindsBothBooksAndDividesThemByBranch) {
    PersonRecord eldest;
    eldest.branch = QStringLiteral("长房");
    // One named branch gives two sections: the general line and 长房.
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 2, eldest)); // 林文远
    BookPreviewDialog dialog(Subject(0), prompt);
    auto* daughters = dialog.findChild<QCheckBox*>(QStringLiteral("bookDaughters"));
    ASSERT_EQ(Box(&dialog, "bookForm")->count(), 3);
    Box(&dialog, "bookForm")->setCurrentIndex(2);
    EXPECT_TRUE(daughters->isEnabled()); // the volume holds the charts
    Box(&dialog, "bookSections")->setCurrentIndex(1);
    EXPECT_EQ(dialog.Options()->Choice().form, BookForm::Both);
    EXPECT_EQ(dialog.Options()->Choice().sections, BookSections::Branches);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.WhyEmpty().isEmpty()) << dialog.WhyEmpty().toStdString();
    // Kept to compare with the division by sons below.
    const int divided = dialog.Preview()->pageCount();
    const QString path = dir.filePath(QStringLiteral("volume.pdf"));
    prompt.AnswerFile({path});
    dialog.findChild<QPushButton*>(QStringLiteral("bookExport"))->click();
    const QString text = TextWithoutBlanks(path);
    qsizetype at = 0;
    for (const QString& part : {QStringLiteral("吊线图总世系"), QStringLiteral("见长房"),
                                QStringLiteral("世系录见第"), QStringLiteral("世系录总世系"),
                                QStringLiteral("吊线图长房"), QStringLiteral("世系录长房")}) {
        // Each search starts where the last part was found, which checks the order as well: chart
        // and record of the general line come first, then chart and record of 长房.
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, at) << part.toStdString() << "\n" << text.toStdString();
        // A missing part gives -1. Keeping the old position lets the next search go on from there
        // instead of from the end of the text.
        at = std::max(at, found);
    }
    // By son of the founder: 林文远, 林文达 and 林文通 each open one.
    Box(&dialog, "bookSections")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    // Three sons open sections now instead of one, four sections in place of two, so the pages
    // must grow.
    EXPECT_GT(dialog.Preview()->pageCount(), divided);
    EXPECT_TRUE(prompt.shown().empty());
}
