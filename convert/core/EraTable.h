#pragma once

#include "CodePage.h"
#include "ProgramFolder.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class Prompt;
class QIODevice;

// The dynasty index of an era line that no header precedes.
inline constexpr uint16_t kNoDynasty = 65535;
// Longest line the reader hands on; a longer physical line is read as
// several lines of at most this many bytes, cut between characters.
inline constexpr qsizetype kEraLineBytes = 511;

// The era table's file name, beside the executable.
extern const char kEraFileName[];
// Shown when the era table is missing (UTF-8).
extern const char kEraFileMissingMessage[];

struct EraRecord {
    CodePageText name;             // trailing white space removed
    int32_t firstYear = 0;         // AD
    int32_t lastYear = 0;          // AD, inclusive; may be below firstYear as written
    uint16_t dynasty = kNoDynasty; // index into EraTable::dynasties
};

// Dynasties and eras of cvt.dll in file order, neither sorted nor merged.
// Every era's dynasty is an index into `dynasties` or kNoDynasty.
class EraTable {
public:
    std::vector<CodePageText> dynasties;
    std::vector<EraRecord> eras;

    [[nodiscard]] int DynastyCount() const { return static_cast<int>(dynasties.size()); }
    // The name at `index`, or an empty text for an index that names no dynasty.
    [[nodiscard]] CodePageText DynastyName(int index) const;

    // Reads `folder` + "cvt.dll" (folder ends with "/").  A missing file is
    // told through `prompt` and leaves the table empty; a file that cannot be
    // read, or fails part-way, keeps silently what was read before.
    void LoadEraTable(Prompt& prompt, const QString& folder = ProgramFolder());
    // Hands every line of `device` to ParseEraLine (CR LF and LF end a line).
    void ReadEraLines(QIODevice& device);
    // Appends a header or a valid era line; ignores anything else.
    void ParseEraLine(const CodePageText& line);

private:
    void AddDynasty(const CodePageText& line);
    void AddEra(const CodePageText& line);

    // Set once a header past the last index a 16-bit dynasty can name was
    // dropped: the eras after it are dropped too rather than filed under
    // another dynasty.
    bool m_dynastiesFull = false;
};
