/*
 * Gathers the texts of a window into one list: the title, then the root widget, then its
 * descendants. AddWidget chooses by the widget's class what to read, and what it finds passes
 * through AddText, which drops blank texts. A text that stands in two widgets is listed twice.
 */
#include "WidgetTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTextDocumentFragment>

namespace {

// Rows past these are alike: a file dialog's folder may hold many.
constexpr int kRowsRead = 40;

void AddText(QStringList& texts, const QString& text) {
    if (!text.trimmed().isEmpty())
        texts.append(text);
}

void AddLabel(QStringList& texts, const QLabel& label) {
    const QString text = label.text();
    // Tags would otherwise stand among the words: "<b>Name</b>" is listed as "Name".
    AddText(texts,
            Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
}

void AddHeader(QStringList& texts, const QHeaderView& header) {
    const QAbstractItemModel* model = header.model();
    if (!model)
        return;
    // Sections are counted under the header's root index, as a view may show just one branch of
    // its model.
    const int count = header.orientation() == Qt::Horizontal
                          ? model->columnCount(header.rootIndex())
                          : model->rowCount(header.rootIndex());
    for (int section = 0; section < count; ++section)
        if (!header.isSectionHidden(section))
            AddText(texts, model->headerData(section, header.orientation()).toString());
}

// The first column names the entries themselves (files, persons), the
// user's words; the others are the program's (a file's type and date).
void AddCells(QStringList& texts, const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QModelIndex root = view.rootIndex();
    const int rows = std::min(model->rowCount(root), kRowsRead);
    // Column 0 is passed over, so a list with a single column adds nothing.
    for (int row = 0; row < rows; ++row)
        for (int column = 1; column < model->columnCount(root); ++column)
            AddText(texts, model->index(row, column, root).data(Qt::DisplayRole).toString());
}

// The first class that fits decides. A QHeaderView is a QAbstractItemView as well, so it has to be
// asked for before the views; the other way round its titles would be lost and cells read in their
// place.
void AddWidget(QStringList& texts, const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        AddLabel(texts, *label);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        AddText(texts, button->text());
    else if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        AddText(texts, group->title());
    else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget))
        for (int i = 0; i < tabs->count(); ++i)
            AddText(texts, tabs->tabText(i));
    else if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        for (int i = 0; i < combo->count(); ++i)
            AddText(texts, combo->itemText(i));
    else if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
        AddHeader(texts, *header);
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
        AddCells(texts, *view);
}

} // namespace

QStringList VisibleTexts(const QWidget& root) {
    QStringList texts;
    AddText(texts, root.windowTitle());
    AddWidget(texts, root);
    // findChildren goes down through all levels but leaves out the root, which is why the root is
    // added by itself above. isVisibleTo asks whether the widget would show if the root did, so
    // the texts can be read while the window itself is not on the screen.
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisibleTo(&root))
            AddWidget(texts, *widget);
    return texts;
}
