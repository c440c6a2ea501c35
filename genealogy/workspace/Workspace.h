#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QString>

// The folder every workspace path is built on, ending with "/":
// WorkspaceFor(GetProgramDir()).  The workspace holds data/ (the
// genealogies) and config/sys.cfg.
[[nodiscard]] QString GetAppDir();
// The workspace of a program living in `programDir` (ending with "/"),
// ending with "/":
// - the folder the environment variable KELDO_HOME names, when it is set
//   and not empty;
// - else `programDir` itself, when it holds a data/ folder: a program folder
//   laid out as a workspace, as the build lays out its own;
// - else the user's folder ${XDG_DATA_HOME:-$HOME/.local/share}/keldo, as
//   for an installed program, whose folder the user cannot write.
// XDG_DATA_HOME counts only when it is an absolute path.  Nothing is made.
[[nodiscard]] QString WorkspaceFor(const QString& programDir);
// The folder of the running program file, ending with "/"; the programs
// that come with it, Convert among them, live below it wherever the
// workspace is.
[[nodiscard]] QString GetProgramDir();
// The program folder of a command-line tool, ending with "/": the tool's
// own folder when Convert/ is beside it (the build), else the program
// folder the package installs, found from the commands' folder the tool
// is installed in.
[[nodiscard]] QString ToolProgramDirFor(const QString& toolDir);
[[nodiscard]] QString ToolProgramDir();
// Convert's program file below the program folder `programDir` (ending
// with "/"): programDir/Convert/Convert, in the build and when installed.
[[nodiscard]] QString ConvertProgramPath(const QString& programDir);

// Makes the workspace's data/ and config/ folders where they are missing,
// so that a new workspace takes genealogies at once.  False when either is
// still not a folder afterwards (a read-only place, a file in the way).
[[nodiscard]] bool MakeWorkspaceFolders(const QString& workspace);

// The places inside a workspace folder, which may or may not end with "/"
// (GetAppDir() for the program's own workspace).  No file is touched.
//
// workspace/data: the genealogies' tree and database files.
[[nodiscard]] QString DataFolder(const QString& workspace);
// workspace/config: the folder of sys.cfg.
[[nodiscard]] QString ConfigFolder(const QString& workspace);
// workspace/config/sys.cfg.
[[nodiscard]] QString ConfigFilePath(const QString& workspace);
// workspace/data/NAME.tre for the code-page name `name`.
[[nodiscard]] QString TreeFilePathOf(const QString& workspace, const CodePageText& name);
// The person database that goes with a tree file: its path with the
// extension replaced by "mdb" (ReplaceExtension).
[[nodiscard]] QString DatabasePathOf(const QString& treePath);

// The name part of `path`: without its folder and without the extension
// after the last dot of the file name ("a.b.tre" gives "a.b", "abctre"
// gives "abctre").
[[nodiscard]] QString FileTitleOf(const QString& path);

// `path` with the extension of its file name replaced by `extension`
// (without the dot), or with "." + `extension` appended when the file name
// has no dot.  Dots in folder names are never touched.
[[nodiscard]] QString ReplaceExtension(const QString& path, const QString& extension);
