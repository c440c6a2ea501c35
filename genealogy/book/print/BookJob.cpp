/*
 * Turns a subject and a choice into a laid-out book and runs its output under a progress dialog.
 * The constructor takes the tree and then makes the pages; if either the model or the branch is
 * lacking, m_book stays null and both output methods return a failure at once. Painting and PDF
 * writing share WithProgress.
 */
#include "BookJob.h"

#include "FamilyTreeModel.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

// Below this the dialog never shows: a small genealogy is done at once.
constexpr int kProgressDelayMs = 400;

// Runs `work` with a progress callback for a modal progress dialog that
// tells what is `doing` and can cancel it.
template <typename Work>
auto WithProgress(const QString& doing, int total, QWidget* parent, Work work) {
    QProgressDialog dialog(doing, QStringLiteral("取消"), 0, total, parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kProgressDelayMs);
    return work([&dialog](int done, int all) {
        // The total is set again on each call, as it may differ from the one the dialog began
        // with.
        dialog.setMaximum(all);
        dialog.setValue(done);
        // Lets a click on the cancel button arrive before wasCanceled() is read; the false then
        // returned asks the work to stop.
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    });
}

} // namespace

BookJob::BookJob(const BookSubject& subject, const BookChoice& choice)
    : m_title(BookNameOf(subject.genealogyName)) {
    if (!subject.model)
        return;
    // 0 asks for the whole genealogy, so branchOnly without a selected person gives that too.
    const qint32 branch = choice.branchOnly ? subject.selectedPersonId : 0;
    m_tree = BookTree::FromModel(*subject.model, branch);
    if (!m_tree)
        return;
    RecordBook::DetailsSource details;
    if (subject.connection)
        details = RecordBook::StoredDetails(*subject.connection);
    m_book = MakeBook(choice.form, *m_tree, PageFormat::Of(choice.paper), subject.genealogyName,
                      std::move(details), subject.notes, m_face.Measure());
}

BookPainter::Outcome BookJob::PaintOn(QPagedPaintDevice& device, QWidget* parent) {
    if (!m_book)
        return BookPainter::Outcome::CannotPaint;
    return WithProgress(QStringLiteral("正在排印%1…").arg(m_title), m_book->Total(), parent,
                        [&](const BookPainter::Progress& progress) {
                            return BookPainter::PaintBook(*m_book, device, progress);
                        });
}

BookPdfOutcome BookJob::WritePdf(const QString& path, QWidget* parent) {
    if (!m_book)
        return BookPdfOutcome::CannotWrite;
    return WithProgress(QStringLiteral("正在导出%1…").arg(m_title), m_book->Total(), parent,
                        [&](const BookPainter::Progress& progress) {
                            return WriteBookPdf(*m_book, path, m_title, progress);
                        });
}
