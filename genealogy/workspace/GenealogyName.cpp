/*
 * Decides whether a typed name can name a genealogy's files, reporting the first test that fails:
 * empty, then refused characters, then length.
 */
#include "GenealogyName.h"

#include "CodePage.h"

#include <QFile>

namespace {

bool HasRefusedCharacter(const CodePageText& name) {
    for (const char* mark : {"?", "%", "#", "@", "&", "\\", "|", "/"}) {
        if (codepage::FindMark(name, mark) >= 0)
            return true;
    }
    return name.contains('\0') || name == "." || name == "..";
}

} // namespace

GenealogyNameCheck CheckGenealogyName(const CodePageText& name) {
    if (name.isEmpty())
        return GenealogyNameCheck::Empty;
    if (HasRefusedCharacter(name))
        return GenealogyNameCheck::IllegalCharacter;
    // Measured in the file system's encoding, not the code page: in UTF-8, 81 three-byte
    // characters make 243 bytes and pass, 82 make 246 and fail.
    if (QFile::encodeName(codepage::Decode(name)).size() > kMaxGenealogyNameBytes)
        return GenealogyNameCheck::TooLong;
    return GenealogyNameCheck::Ok;
}
