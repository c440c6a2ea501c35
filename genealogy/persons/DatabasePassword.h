#pragma once

#include "CodePageText.h"

#include <QByteArray>

// The password every genealogy database is opened with and every new one
// is given, as code-page text: the environment variable KELDO_DB_PASSWORD
// when it is set and not empty, else "plume".  The program only reads it
// and never logs, shows or writes it.
[[nodiscard]] CodePageText DatabasePasswordSetting();
// The password of every database when KELDO_DB_PASSWORD is not set.
[[nodiscard]] CodePageText DefaultDatabasePassword();
