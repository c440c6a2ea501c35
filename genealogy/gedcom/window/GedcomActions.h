#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Prompt;
class RecordDates;
class QWidget;

// The window's GEDCOM and table commands on the genealogies of a
// workspace: the files are chosen, every failure and the import report are
// told through `prompt`, and long work shows a progress dialog over
// `parent` that cancels without writing anything.
class GedcomActions {
public:
    // `dates` reads the typed dates (null: Western digits only); it must
    // outlive the actions.
    GedcomActions(QWidget* parent, Prompt& prompt, QString workspace,
                  const RecordDates* dates = nullptr);

    // 文件 → 导出 → GEDCOM: the genealogy as saved in the binary tree file
    // `treeFile` and the database beside it to a .ged file the user
    // chooses.  True when it was written.
    bool ExportGedcom(const QString& treeFile);
    // 文件 → 导出 → 表格: every person of it to an Excel workbook (.xlsx, the
    // type offered first) or a UTF-8 .csv file, as the name chosen ends.
    bool ExportTable(const QString& treeFile);
    // 文件 → 导入 GEDCOM: a file the user chooses into a new genealogy he
    // names (asked again while the genealogy manager's checks refuse the
    // name).  The new genealogy's name, or nothing when none was made.
    std::optional<QString> ImportGedcom();

    // The folder an export's file dialog starts in, with the genealogy's
    // name; the home folder until set.
    void SetExportFolder(const QString& folder) { m_exportFolder = folder; }
    // The file the last export wrote; empty before one did.
    [[nodiscard]] const QString& WrittenPath() const { return m_writtenPath; }

private:
    // Writes what `make` makes of the genealogy for the file the user
    // chooses (ExportedBytes of the path, the content, the date reader and
    // the progress) to that file; a problem it gives is told.
    template <typename Make>
    bool Export(const QString& treeFile, const QString& title, const QStringList& filters,
                const QString& suffix, Make make);
    std::optional<QString> AskNewName(const QString& suggestion);

    QWidget* m_parent;
    Prompt& m_prompt;
    QString m_workspace;
    const RecordDates* m_dates;
    QString m_exportFolder;
    QString m_writtenPath;
};
