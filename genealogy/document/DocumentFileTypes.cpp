/*
 * Finds a path's row in the file type table and builds the dialogs' filter list from the same
 * table.
 */
#include "DocumentFileTypes.h"

#include <QFileInfo>

const DocumentFileType& FileTypeOf(const QString& path) {
    // The folder is cut off first, so in "a.b/tree" the folder's dot is not taken for the start of
    // an extension.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    for (const DocumentFileType& type : kDocumentFileTypes) {
        if (extension == QLatin1String(type.extension))
            return type;
    }
    return kDocumentFileTypes[0];
}

QStringList BuildFilter() {
    const auto row = [](const DocumentFileType& type) {
        return QStringLiteral("%1 (*.%2)|*.%2|")
            .arg(QLatin1String(type.description), QLatin1String(type.extension));
    };
    QString format;
    for (const DocumentFileType& type : kDocumentFileTypes)
        format += row(type);
    format += QStringLiteral("All Files (*.*)|*.*||");
    // Each filter is a description and its pattern; the dialog shows the
    // description, which names the pattern too.
    const QStringList parts = format.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    // Three rows and "All Files" split into eight parts; the descriptions are at 0, 2, 4 and 6.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i]);
    return filters;
}
