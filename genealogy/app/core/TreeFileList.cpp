/*
 * Lists the files directly in one folder whose names end in tre, in no promised order.
 */
#include "TreeFileList.h"

#include <QDirIterator>
#include <QFileInfo>

QStringList ListTreeFiles(const QString& dataFolder) {
    QStringList paths;
    QDirIterator entries(dataFolder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // No dot is asked for: abctre counts, X.TRE does not.
        if (!entry.isDir() && entry.fileName().endsWith(QLatin1String("tre"), Qt::CaseSensitive))
            paths.append(entry.filePath());
    }
    return paths;
}
