/*
 * Walks one folder, without going into its subfolders, and collects the path of each entry that
 * passes the name test.
 */
#include "TreeFileList.h"

#include "AtomicFileWriter.h"

#include <QDirIterator>
#include <QFileInfo>

QStringList ListTreeFiles(const QString& dataFolder) {
    QStringList paths;
    // QDir::System lists broken symbolic links too; isDir() is false for those, so they count by
    // name.
    QDirIterator entries(dataFolder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // A save's temporary file is no genealogy, whatever its name ends in.
        if (!entry.isDir() && entry.fileName().endsWith(QLatin1String("tre"), Qt::CaseSensitive) &&
            !AtomicFileWriter::IsTemporaryName(entry.fileName()))
            paths.append(entry.filePath());
    }
    return paths;
}
