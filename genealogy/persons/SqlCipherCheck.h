#pragma once

#include <QString>

// The SQLCipher version the process's SQLite reports; empty when the SQLite
// in use is not SQLCipher, for instance because another SQLite library was
// loaded first.  Asked once per process.
[[nodiscard]] QString CipherVersion();

// The layer's start-up self-check: true only when SQLCipher is the SQLite in
// use.  Without it a "password-protected" file would be written in plain
// text, so the layer opens and creates nothing when this is false.
[[nodiscard]] bool SqlCipherInUse();
