#include "DatabasePassword.h"

#include "CodePage.h"

#include <QString>
#include <QtGlobal>

QByteArray DatabasePasswordSetting() {
    // An empty setting would make new files without protection.
    const QString configured = qEnvironmentVariable("KELDO_DB_PASSWORD");
    return configured.isEmpty() ? DefaultDatabasePassword() : codepage::Encode(configured);
}

CodePageText DefaultDatabasePassword() {
    return "plume";
}
