/*
 * Supplies a fixed name and a folder path, built by joining texts without looking at the disk.
 */
#include "ExampleClan.h"

QString ExampleGenealogyName() {
    return QStringLiteral("林氏（示例）");
}

QString ExampleClanFolder(const QString& programDir) {
    QString folder = programDir;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("examples/lin-clan");
}
