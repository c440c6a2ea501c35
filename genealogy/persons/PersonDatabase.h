#pragma once

#include <QByteArray>
#include <QString>

class CGenealogyDatabase;
class Prompt;

// What the genealogy document runs on its database after it has read a
// tree file.  `databasePath` is the genealogy's database file, `password`
// the database password setting (code-page text); messages go through
// `prompt`, captioned with the program's title.

// Closes the previous database, then opens the file at `databasePath`, or
// creates it when nothing is there, and makes sure it has the table
// PersonInfo.  A file that exists but does not open (wrong password,
// damaged, not a database, locked) shows "连接数据库失败！" and is left
// exactly as it was: it is never re-created, re-keyed or written.
void OpenPersonDatabase(CGenealogyDatabase& db, const QString& databasePath,
                        const QByteArray& password, Prompt* prompt);

// Creates PersonInfo through a connection of its own unless `db` already
// has it; shows "创建人员信息数据库表失败！" when that fails.
void CreatePersonTable(CGenealogyDatabase& db, const QString& databasePath,
                       const QByteArray& password, Prompt* prompt);
