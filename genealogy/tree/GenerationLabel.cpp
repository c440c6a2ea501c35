#include "GenerationLabel.h"

#include "CodePage.h"

namespace {
// 世 in the code page.
constexpr char kGenerationMark[] = "\xCA\xC0";
} // namespace

void StripGeneration(QByteArray& text) {
    // Character-aware, so the second byte of a character such as 郵 (E0 5D)
    // is never taken for the end of the prefix.
    const qsizetype close = codepage::FindMark(text, "]");
    if (close >= 1)
        text.remove(0, close + 1);
}

QByteArray GenerationLabel(int level, const QByteArray& name) {
    QByteArray label;
    label.reserve(name.size() + 10);
    label.append('[').append(QByteArray::number(level)).append(kGenerationMark).append(']');
    label.append(name);
    return label;
}
