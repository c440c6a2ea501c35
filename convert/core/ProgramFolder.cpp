/*
 * Appends the slash that lets callers join a bare file name.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}
