/*
 * Picks the format from the path's last extension, with the binary format as the fallback.
 */
#include "TreeFormat.h"

#include <QFileInfo>

TREE_TYPE TreeTypeOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("idt"))
        return TREE_TYPE_IDT;
    if (suffix == QLatin1String("csv"))
        return TREE_TYPE_CSV;
    return TREE_TYPE_TRE;
}
