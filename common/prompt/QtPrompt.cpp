/*
 * Puts questions to the user as modal Qt dialogs and turns the results into a PromptAnswer or an
 * optional text. ChooseFile does the most: it sets up a QFileDialog, lets the default suffix
 * follow the file type when saving and, given a delimiter, adds a DelimiterPanel. Both follow the
 * dialog's filterSelected signal, and the panel works directly on the caller's delimiter while the
 * dialog is open.
 */
#include "QtPrompt.h"

#include "DelimiterPanel.h"
#include "FileListTexts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// The panel goes below the dialog's own rows, across its whole width.
DelimiterPanel* AddDelimiterPanel(QFileDialog& dialog, const FileChoiceRequest& request) {
    // Only Qt's own dialog has this grid, which is why ChooseFile turns the native one off.
    // Without a grid the dialog simply runs without the panel.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!request.delimiter || !grid)
        return nullptr;
    auto* panel = new DelimiterPanel(*request.delimiter, request.delimitedFilter, &dialog);
    // Rows count from 0, so rowCount() is the first free row.
    grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    QObject::connect(&dialog, &QFileDialog::filterSelected, panel,
                     [&dialog, panel](const QString& filter) {
                         // The model is told a position in the filter list, so delimitedFilter
                         // must count from 0 in the order of request.filters.
                         panel->FileTypeChanged(int(dialog.nameFilters().indexOf(filter)));
                     });
    return panel;
}

// The folder itself, or the nearest one above it that exists.  Handed a
// missing folder, QFileDialog starts in its parent and offers the folder's
// own name as the file name, which one Enter then writes.
QString ExistingFolderAt(const QString& folder) {
    // cleanPath drops a trailing slash; with it, the first path() below would only strip the
    // slash. If just /home exists, /home/a/b goes to /home/a and then /home.
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    for (QString parent; !QFileInfo(existing).isDir(); existing = parent) {
        parent = QFileInfo(existing).path();
        if (parent == existing)
            break; // the root
    }
    return existing;
}

// A name typed without an extension gets that of the file type chosen,
// not always the first type's: "林氏" saved as CSV is 林氏.csv.
void SuffixFollowsTheFileType(QFileDialog& dialog) {
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            // Takes the first pattern that has a plain extension: "Text (*.csv *.txt)" gives csv.
            // "All (*.*)" does not match, so the suffix set before stays.
            static const QRegularExpression kFirstSuffix(QStringLiteral("\\*\\.(\\w+)"));
            const QRegularExpressionMatch match = kFirstSuffix.match(filter);
            if (match.hasMatch())
                dialog.setDefaultSuffix(match.captured(1));
        });
}

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

PromptAnswer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: return PromptAnswer::Cancel; // Esc and the close box
    }
}

} // namespace

PromptAnswer QtPrompt::Ask(const QString& text, const QString& caption, PromptButtons buttons,
                           PromptIcon icon) {
    QMessageBox box(IconOf(icon),
                    caption.isEmpty() ? QApplication::applicationDisplayName() : caption, text,
                    ButtonsOf(buttons), m_parent);
    return AnswerOf(box.exec());
}

std::optional<QString> QtPrompt::ChooseFile(FileChoiceRequest& request) {
    QFileDialog dialog(m_parent, request.title);
    // Set before the other properties, as Qt asks for this option. The proxy model and the
    // delimiter panel both depend on it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileListTexts(&dialog));
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(ExistingFolderAt(request.initialFolder));
    const bool open = request.kind == FileDialogKind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // This suffix holds until the user picks another file type; an Open dialog keeps it
    // throughout.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!open)
        SuffixFollowsTheFileType(dialog);
    if (!open && !request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    DelimiterPanel* panel = AddDelimiterPanel(dialog, request);
    // An accepted dialog without a file counts as cancelled, which also keeps front() below from
    // reading an empty list.
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (!accepted)
        return std::nullopt;
    // Runs on acceptance only: a cancelled dialog leaves the checked button without effect on the
    // delimiter.
    if (panel)
        panel->Confirmed();
    return dialog.selectedFiles().front();
}

std::optional<QString> QtPrompt::AskText(const QString& label, const QString& caption,
                                         const QString& initial) {
    // The flag tells cancelling from confirming an empty box, as the text is empty in both cases;
    // the latter returns an empty string, not nothing.
    bool accepted = false;
    const QString text =
        QInputDialog::getText(m_parent, caption.isEmpty() ? QStringLiteral("Morva族谱") : caption,
                              label, QLineEdit::Normal, initial, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}
