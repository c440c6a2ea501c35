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
    QProgressDialog dialog(doing, QStringLiteral("取消"), 0, total, parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kProgressDelayMs);
    return work([&dialog](int done, int all) {
        dialog.setMaximum(all);
        dialog.setValue(done);
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    });
}

} // namespace

BookJob::BookJob(const BookSubject& subject, const BookChoice& choice)
    : m_title(BookNameOf(subject.genealogyName)) {
    if (!subject.model)
        return;
    TreeItemList list;
    if (!list.Allocate(subject.model->NodeCount()) ||
        !subject.model->CollectItems(list, subject.model->Root(), FamilyTreeModel::WithSiblings))
        return;
    const BookRequest request{choice.form, choice.branchOnly ? subject.selectedPersonId : 0,
                              choice.paper, ChartChoice{choice.daughters}, choice.sections};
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
    if (!m_book)
        return BookPdfOutcome::CannotWrite;
    return WithProgress(QStringLiteral("正在导出%1…").arg(m_title), m_book->Pages().Total(), parent,
                        [&](const BookPainter::Progress& progress) {
                            return WriteBookPdf(m_book->Pages(), path, m_title, progress);
                        });
}
