/*
 * Rewrites the display text for size, type and date with the default QLocale, from the facts of
 * the QFileSystemModel beneath. Other roles and columns, and other source models, pass through.
 */
#include "FileListTexts.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

enum Column { Size = 1, Type = 2, Modified = 3 };

} // namespace

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file system model understands only its own indexes, so the proxy's is mapped first.
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
    case Size:
        return folder ? QIdentityProxyModel::data(index, role)
                      : QLocale().formattedDataSize(files->size(source));
    case Type: return folder ? QStringLiteral("文件夹") : QIdentityProxyModel::data(index, role);
    case Modified: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default: return QIdentityProxyModel::data(index, role);
    }
}
