/*
 * Names the example genealogy and finds its source folder, trying the build layout before the
 * installed one.
 */
#include "ExampleClan.h"

#include <QDir>
#include <QFileInfo>

QString ExampleGenealogyName() {
    return QStringLiteral("林氏（示例）");
}

QString ExampleClanFolder(const QString& programDir) {
    const QString candidates[] = {
        programDir + QStringLiteral("examples/lin-clan"),
        programDir + QStringLiteral("../share/keldo/examples/lin-clan"),
    };
    for (const QString& folder : candidates) {
        // cleanPath resolves the "..": /usr/bin/../share/keldo becomes /usr/share/keldo.
        if (QFileInfo::exists(folder + QStringLiteral("/tree.idt")))
            return QDir::cleanPath(folder);
    }
    return QDir::cleanPath(candidates[0]);
}
