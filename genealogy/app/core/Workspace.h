#pragma once

#include <QString>

// The folder every workspace path is built on, ending with "/": the folder
// named by the environment variable KELDO_HOME when it is set and not
// empty, otherwise the folder of the running program file.  The workspace
// holds data/ (the genealogies) and config/sys.cfg.
QString GetAppDir();
// The folder of the running program file, ending with "/"; the programs
// that come with it, Convert among them, live below it wherever the
// workspace is.
QString GetProgramDir();

// The name part of `path`: without its folder and without the extension
// after the last dot of the file name ("a.b.tre" gives "a.b", "abctre"
// gives "abctre").
QString FileTitleOf(const QString& path);

// `path` with the extension of its file name replaced by `extension`
// (without the dot), or with "." + `extension` appended when the file name
// has no dot.  Dots in folder names are never touched.
QString ReplaceExtension(const QString& path, const QString& extension);
