#pragma once

#include "GenealogyDatabase.h"
#include "PersonDatabase.h"

#include <QStringList>

class Prompt;

// Tells that the database may be disconnected and asks for a reconnection:
// what the user sees when a read finds no open result.
void TellDisconnected(Prompt& prompt);

// Tells what opening a genealogy's database met, in the order it met it:
// the file's failure, that a newer program's file is only read, the
// disconnected notice twice for every lookup that could not read the list
// of tables (each of its two fields met the closed list), the table's
// failure, then a refused upgrade with the engine's words.  Messages are captioned with the
// program's title; nothing is shown for a database that opened with its table.
void TellPersonDatabaseOutcome(Prompt& prompt, const PersonDatabaseOutcome& outcome);

// Tells at once that the database opened takes no writes (its file is
// write-protected), so that no one types details believing them saved;
// nothing for a newer program's file, which TellPersonDatabaseOutcome
// tells, nor for a database that takes writes or did not open.
void TellReadOnlyDatabase(Prompt& prompt, const PersonDatabaseOutcome& outcome,
                          const CDbConnection& connection);

// Why the engine refused to write a person's details, in plain Chinese
// words: the database is read-only, the disk is full, or the engine's own.
[[nodiscard]] QString PersonSaveFailureCause(const CDbConnection& connection);

// Tells a refused password change with the engine's description; nothing
// otherwise.
void TellPasswordChange(Prompt& prompt, const PasswordChangeOutcome& outcome);

// Asks whether to close although the details of the persons named (UTF-16
// names) could not be saved; true when the user answers Yes.
[[nodiscard]] bool AskCloseGivingUpPersons(Prompt& prompt, const QStringList& names);

// Tells that the details of the persons named could not be saved and are
// given up.
void TellPersonEditsGivenUp(Prompt& prompt, const QStringList& names);
