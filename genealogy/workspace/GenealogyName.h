#pragma once

#include "CodePageText.h"

#include <QByteArray>

// Whether a name typed for a new genealogy can name its files data/N.tre
// and data/N.mdb and the files made beside them.
enum class GenealogyNameCheck {
    Ok,
    Empty,
    // One of ? % # @ & \ | / as a character of its own (a double-byte
    // character whose second byte has such a code is no match), a NUL, or
    // the name "." or "..": none may name a file inside data/.
    IllegalCharacter,
    // Its longest file, the database's journal N.mdb-journal, would pass
    // the file system's 255-byte limit for a file name.
    TooLong,
};

[[nodiscard]] GenealogyNameCheck CheckGenealogyName(const CodePageText& name);

// The most bytes a name may take in the file system's encoding.
constexpr int kMaxGenealogyNameBytes = 255 - 12; // ".mdb-journal"
