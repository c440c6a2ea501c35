#pragma once

#include <QString>

#include <optional>

struct GenealogyRecord;

// The character of a 字辈诗 that names a generation: the poem gives one
// character a generation from `poemStart` on, and whatever is not a Han
// character (punctuation, blanks, line breaks) only separates its verses.
// None before the poem's first generation, after its last, or without a
// poem.
[[nodiscard]] std::optional<QString> GenerationCharacter(const QString& poem, int poemStart,
                                                         int generation);
[[nodiscard]] std::optional<QString> GenerationCharacter(const GenealogyRecord& genealogy,
                                                         int generation);

// Whether a given name carries its generation's character, as 检查数据
// asks of males: `name` is the bare name, surname included.  True when the
// poem names no character for the generation.
[[nodiscard]] bool NameCarriesGenerationCharacter(const QString& name,
                                                  const std::optional<QString>& character);
