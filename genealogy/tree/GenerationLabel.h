#pragma once

#include <QByteArray>

// Node labels read "[N世]name" in the code page, N the generation without
// padding (a top-level node is 1).

// Removes the generation prefix in place: everything up to and including
// the first "]" character when it is not the first byte; otherwise unchanged.
void StripGeneration(QByteArray& text);

// "[level世]" followed by `name`.
QByteArray GenerationLabel(int level, const QByteArray& name);
