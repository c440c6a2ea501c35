#pragma once

#include "CodePage.h"
#include "TreeFileError.h"
#include "TreeFormat.h"

#include <QByteArray>
#include <QString>

class TreeItemList;

// File-level readers and writers of every tree format, free of widgets.
// A reader fills a list (count and child counts consistent, every entry's
// `item` null, person id 0 but for the binary format) or returns the
// failure and leaves the list cleared.  A writer takes a consistent list and
// replaces the file atomically: on any failure the old file stays whole and
// no temporary file is left.  Names are code-page bytes and pass unchanged.

// Binary .tre.  `largestPersonId` receives the largest person id read
// (unsigned comparison), 0 for an empty tree.
TreeFileStatus ReadTreeFile(const QString& path, TreeItemList& list, quint32& largestPersonId);
TreeFileStatus WriteTreeFile(const QString& path, const TreeItemList& list);

// Indented outline .idt.
TreeFileStatus ReadIndentFile(const QString& path, TreeItemList& list);
TreeFileStatus WriteIndentFile(const QString& path, const TreeItemList& list);

// Delimited table .csv; `delimiter` is one code-page byte.
TreeFileStatus ReadDelimitedFile(const QString& path, char delimiter, TreeItemList& list);
TreeFileStatus WriteDelimitedFile(const QString& path, char delimiter, const TreeItemList& list);

// The whole tree as clipboard text: tab-delimited lines joined by "\r\n".
// The reader fails with TTE_EMPTY for a text without a name.  The writer
// gives an empty text for an empty list, and also for a list that every
// writer refuses (more than 65534 nodes, child counts that do not add up).
TreeFileStatus ReadClipboardText(const CodePageText& text, TreeItemList& list);
[[nodiscard]] CodePageText WriteClipboardText(const TreeItemList& list);

// A file holding clipboard text, for the command-line tool.
TreeFileStatus ReadClipboardFile(const QString& path, TreeItemList& list);

// By format code (TreeFormats.h), for the drivers and the command-line
// tools; any code no format has is TTE_INVALID_INPUT.
TreeFileStatus ReadTreeFormat(TREE_TYPE format, const QString& path, char delimiter,
                              TreeItemList& list, quint32& largestPersonId);
TreeFileStatus WriteTreeFormat(TREE_TYPE format, const QString& path, char delimiter,
                               const TreeItemList& list);
// As WriteTreeFormat, to an output the user names (OutputFile): a new file
// follows the umask, a device or a FIFO is written into.
TreeFileStatus WriteTreeOutput(TREE_TYPE format, const QString& path, char delimiter,
                               const TreeItemList& list);
