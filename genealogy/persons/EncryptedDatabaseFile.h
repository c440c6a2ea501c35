#pragma once

#include <QString>

// Makes a new, empty encrypted database at `path`, keyed with `password`
// (the UTF-8 bytes of its text) and readable and writable by its owner only.
// The file is built under a temporary name beside `path` (`path` plus seven
// characters) and put in place only when complete, so `path` never holds a
// partial or unencrypted file and an existing file there is never replaced.
// False with `error` set when the password is empty, SQLCipher is not the
// SQLite in use, `path` exists, or the folder cannot take the file.
[[nodiscard]] bool CreateEncryptedDatabase(const QString& path, const QString& password,
                                           QString& error);
