#include "GenerationPoem.h"

#include "PersonRecord.h"

#include <QList>
#include <QStringView>

namespace {

bool IsHanCharacter(uint code) {
    return QChar::script(code) == QChar::Script_Han;
}

} // namespace

std::optional<QString> GenerationCharacter(const QString& poem, int poemStart, int generation) {
    if (generation < poemStart)
        return std::nullopt;
    int index = generation - poemStart;
    for (const uint code : poem.toUcs4()) {
        if (!IsHanCharacter(code))
            continue;
        if (index == 0) {
            const auto character = static_cast<char32_t>(code);
            return QString::fromUcs4(&character, 1);
        }
        --index;
    }
    return std::nullopt;
}

std::optional<QString> GenerationCharacter(const GenealogyRecord& genealogy, int generation) {
    return GenerationCharacter(genealogy.generationPoem, genealogy.poemStart, generation);
}

bool NameCarriesGenerationCharacter(const QString& name, const std::optional<QString>& character) {
    // The surname is never the generation's character, so it may share it
    // (a 王 of a 王 generation) and still lack it in the given name; the
    // first character of a name is its surname or a single-character name.
    return !character || QStringView(name).mid(1).contains(*character);
}
