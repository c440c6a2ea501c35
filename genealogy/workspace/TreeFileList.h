#pragma once

#include <QString>
#include <QStringList>

// The full paths of the genealogies' tree files in `dataFolder`, in the
// order the folder lists them: every entry that is not a folder and whose
// file name ends with the three characters "tre", compared
// case-sensitively (the dot is not required, so "abctre" counts and
// "X.TRE" does not), but for a save's temporary file.  Empty when the folder
// is missing.
[[nodiscard]] QStringList ListTreeFiles(const QString& dataFolder);
