#pragma once

#include "GenealogyContent.h"

#include <QString>

// A workspace genealogy as the exchange formats take and give it.  Texts
// returned are what the user reads, in Chinese; empty on success.

// Reads data/NAME.tre and the details of its persons from data/NAME.mdb,
// opened with the database password setting.  A genealogy without a
// database has no details; nothing is created or changed.
[[nodiscard]] QString ReadGenealogy(const QString& workspace, const QString& name,
                                    GenealogyContent& content);
// The same for the binary tree file `treeFile` and the database beside it
// (DatabasePathOf), wherever they are.
[[nodiscard]] QString ReadGenealogyFiles(const QString& treeFile, GenealogyContent& content);

// Makes the new genealogy NAME in the workspace (data/ made when missing)
// holding `content`, through the name checks of the genealogy manager; a
// name whose tree or database file exists is refused.  The database is
// encrypted with the password setting and written in one change, told to
// `progress` as it goes; NewGenealogyCancelled when `progress` stops it.
// The files are made by CreateGenealogy, whole or not at all: on failure
// or cancellation neither is left behind.
[[nodiscard]] QString WriteNewGenealogy(const QString& workspace, const QString& name,
                                        const GenealogyContent& content,
                                        const WorkProgress& progress = {});
[[nodiscard]] QString NewGenealogyCancelled();

// Why `name` cannot name a new genealogy in the workspace, as the genealogy
// manager says it (its tree or database file exists, or the name checks
// refuse it); empty when it can.
[[nodiscard]] QString NewGenealogyNameProblem(const QString& workspace, const QString& name);

// Writes `bytes` to the output `path` (OutputFile: a file whole or not at
// all, a device or a FIFO as it stands); what failed, or empty.
[[nodiscard]] QString WriteWholeFile(const QString& path, const QByteArray& bytes);
