/*
 * Chooses the folder an export starts in and keeps it under one settings key, so the choice
 * outlasts the run. Remember stores the folder, and Folder checks on each call that it still
 * exists.
 */
#include "ExportFolder.h"

#include "KeldoApp.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kFolderKey = QStringLiteral("Export/Folder");

// Runs `use` on the program's settings (QSettings can be neither copied
// nor moved out of a function).
template <typename Use> auto WithSettings(Use use) {
    QSettings settings(QString::fromLatin1(CKeldoApp::kSettingsOrganisation),
                       QString::fromLatin1(CKeldoApp::kSettingsApplication));
    return use(settings);
}

} // namespace

QString ExportFolder::Folder() {
    QString kept = WithSettings(
        [](const QSettings& settings) { return settings.value(kFolderKey).toString(); });
    // A kept folder may have been deleted or unmounted since. The fallback is returned without
    // changing the setting, so the folder is used again once it is back.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void ExportFolder::Remember(const QString& writtenFile) {
    WithSettings([&writtenFile](QSettings& settings) {
        settings.setValue(kFolderKey, QFileInfo(writtenFile).absolutePath());
    });
}
