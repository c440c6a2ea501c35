#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Connection strings are "key=value" pairs separated by ";".  Keys are
// compared without regard to letter case or surrounding blanks.  A value
// runs to the next ";" and is taken exactly as it stands, blanks included,
// unless it begins with a quote (' or "): then it runs to the matching
// closing quote, a doubled quote inside stands for one, and only blanks may
// follow before the next ";".  That is how a password or a path holding ";"
// or beginning with a quote travels whole.

// `value` ready to follow "key=": as it is when it holds no ";" and does not
// begin with a quote, else enclosed in double quotes with each double quote
// inside doubled.
[[nodiscard]] QString ConnectionStringValue(const QString& value);

// Every pair of `connect`, keyed by the key in lower case without its
// surrounding blanks; a later pair replaces an earlier one of the same key.
// Empty segments are skipped.  nullopt when the text is malformed: a segment
// without "=", a quote that is never closed, or text after a closing quote.
[[nodiscard]] std::optional<QHash<QString, QString>> ParseConnectionString(const QString& connect);
