/*
 * Makes a book from the subject's tree and sends it to a paged device or a PDF file. The
 * constructor flattens the tree into an item list and has GenealogyBook lay it out with the
 * measure of m_face. PaintOn and WritePdf then run over the finished pages inside WithProgress, so
 * they can be called only to effect when m_book was made.
 */
#include "BookJob.h"

#include "FamilyTreeModel.h"
#include "TreeItemList.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

// Below this the dialog never shows: a small genealogy is done at once.
constexpr int kProgressDelayMs = 400;

// Runs `work` with a progress callback for a modal progress dialog that
// tells what is `doing` and can cancel it.
template <typename Work>
auto WithProgress(const QString& doing, int total, QWidget* parent, Work work) {
    // Lives only as long as this call. The callback refers to it, so `work` must not keep the
    // callback after it returns.
    QProgressDialog dialog(doing, QStringLiteral("取消"), 0, total, parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kProgressDelayMs);
    return work([&dialog](int done, int all) {
        // The maximum goes first so that `done` is measured against the current total, which may
        // differ from the one the dialog opened with.
        dialog.setMaximum(all);
        dialog.setValue(done);
        // The work holds the user interface's thread, so events are handled here to let a click on
        // 取消 arrive. The false returned after it is what tells the work to stop.
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    });
}

// The subject's tree as an item list; false when it cannot be taken.
bool CollectItems(const BookSubject& subject, TreeItemList& list) {
    // The order matters: the model is tested before use, and the list gets room for all the nodes
    // before they are collected.
    return subject.model && list.Allocate(subject.model->NodeCount()) &&
           subject.model->CollectItems(list, subject.model->Root(), FamilyTreeModel::WithSiblings);
}

} // namespace

Withholding BookJob::WithheldOf(const BookSubject& subject) {
    TreeItemList list;
    if (!CollectItems(subject, list))
        return {};
    return GenealogyBook::WithheldOf(list, subject.connection, subject.dates);
}

BookJob::BookJob(const BookSubject& subject, const BookChoice& choice)
    : m_title(BookNameOf(subject.genealogyName)) {
    TreeItemList list;
    // Leaves m_book null, which IsReady reports and both output methods check.
    if (!CollectItems(subject, list))
        return;
    BookRequest request;
    request.withholdPrivate = subject.withholdPrivate;
    request.form = choice.form;
    // Zero asks for the whole genealogy. The branch is named by id and looked up in the tree, so
    // its person may turn out to be gone.
    request.branchPersonId = choice.branchOnly ? subject.selectedPersonId : 0;
    request.paper = choice.paper;
    request.chart.daughters = choice.daughters;
    request.vertical = choice.vertical;
    request.sections = choice.sections;
    m_book = GenealogyBook::Make(list, subject.genealogyName, request, subject.connection,
                                 subject.dates, m_face.Measure());
}

BookPainter::Outcome BookJob::PaintOn(QPagedPaintDevice& device, QWidget* parent) {
    if (!m_book)
        return BookPainter::Outcome::CannotPaint;
    return WithProgress(QStringLiteral("正在排印%1…").arg(m_title), m_book->Pages().Total(), parent,
                        [&](const BookPainter::Progress& progress) {
                            return BookPainter::PaintBook(m_book->Pages(), device, progress);
                        });
}

BookPdfOutcome BookJob::WritePdf(const QString& path, QWidget* parent) {
    // With no book there is nothing to lay out in a file, so this ends before a progress dialog
    // appears.
    if (!m_book)
        return BookPdfOutcome::CannotWrite;
    return WithProgress(QStringLiteral("正在导出%1…").arg(m_title), m_book->Pages().Total(), parent,
                        [&](const BookPainter::Progress& progress) {
                            return WriteBookPdf(m_book->Pages(), path, m_title, progress);
                        });
}
