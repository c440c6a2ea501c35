#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QByteArrayView>

// Node labels read "[N世]name" in the code page, N the generation without
// padding (a top-level node is 1).

// The bare name of `label`: what follows a leading "[N世]" (N decimal
// digits), or the whole label when it has no such prefix; any other
// bracket belongs to the name.  A view into `label`, valid while it lives
// unchanged.
[[nodiscard]] QByteArrayView BareName(const CodePageText& label);

// Removes the generation prefix in place, leaving the bare name.
void StripGeneration(CodePageText& text);

// "[level世]" followed by `name`.
[[nodiscard]] CodePageText GenerationLabel(int level, QByteArrayView name);
