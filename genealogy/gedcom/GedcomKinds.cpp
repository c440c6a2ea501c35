/*
 * Recognises the words for a person's standing in another family, and packs the generation poem
 * with its first generation into one note that can be read back.
 */
#include "GedcomKinds.h"

#include <QStringList>

namespace {

// Writing and reading share these two pieces; changing either makes notes already written
// unrecognisable.
const QString kPoemLead = QStringLiteral("字辈诗（自第");
const QString kPoemMark = QStringLiteral("世起）：");

} // namespace

bool IsLineageKind(const QString& kind) {
    static const QStringList kinds = {QStringLiteral("出嗣"), QStringLiteral("入继"),
                                      QStringLiteral("兼祧"), kGedcomAdoptedKind,
                                      QStringLiteral("入赘"), kGedcomFosterKind};
    return kinds.contains(kind);
}

QString GenerationPoemNote(const GenealogyRecord& genealogy) {
    return kPoemLead + QString::number(genealogy.poemStart) + kPoemMark + genealogy.generationPoem;
}

bool ReadGenerationPoemNote(const QString& note, GenealogyRecord& genealogy) {
    if (!note.startsWith(kPoemLead))
        return false;
    const qsizetype mark = note.indexOf(kPoemMark, kPoemLead.size());
    bool number = false;
    // For a start of 5 the text between the two pieces is "5"; anything that is not a whole number
    // fails here.
    const int start = note.mid(kPoemLead.size(), mark - kPoemLead.size()).toInt(&number);
    if (mark < 0 || !number)
        return false;
    // Assigned only after both checks, so a refused note leaves the record unchanged.
    genealogy.poemStart = start;
    genealogy.generationPoem = note.mid(mark + kPoemMark.size());
    return true;
}
