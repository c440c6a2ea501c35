/*
 * Gathers six built-in PNG sizes into one icon.
 */
#include "ProgramIcon.h"

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/keldo/icons/keldo-%1.png").arg(size), QSize(size, size));
    return icon;
}
