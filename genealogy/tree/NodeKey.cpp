/*
 * Appends the occurrence only when it is not 1.
 */
#include "NodeKey.h"

QString NodeKey(qint32 personId, int occurrence) {
    return occurrence == 1 ? QString::number(personId)
                           : QStringLiteral("%1/%2").arg(personId).arg(occurrence);
}
