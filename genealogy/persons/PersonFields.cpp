/*
 * Splits node labels for the panel and trims descriptions for storage.
 */
#include "PersonFields.h"

#include "CodePage.h"

NodeIdentity SplitNodeLabel(const QByteArray& label) {
    const qsizetype close = codepage::FindMark(label, "]");
    // In "]x" the mark is at 0, so the whole label stays the name.
    if (close < 1)
        return {QByteArray("--"), label};
    const int first = codepage::CharLength(label.constData(), label.size(), 0);
    return {label.mid(first, close - first), label.mid(close + 1)};
}

QByteArray StoredDescription(const QByteArray& text) {
    return codepage::TrimTrailingBlanks(text);
}
