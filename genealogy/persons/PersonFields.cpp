#include "PersonFields.h"

#include "CodePage.h"

namespace {

bool IsTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

NodeIdentity SplitNodeLabel(const QByteArray& label) {
    const qsizetype close = codepage::FindMark(label, "]");
    if (close < 1)
        return {QByteArray("--"), label};
    const int first = codepage::CharLength(label.constData(), label.size(), 0);
    return {label.mid(first, close - first), label.mid(close + 1)};
}

QByteArray TrimTrailingSpace(const QByteArray& text) {
    qsizetype end = text.size();
    while (end > 0 && IsTrailingSpace(text[end - 1]))
        --end;
    return text.left(end);
}

QByteArray StoredDescription(const QByteArray& text) {
    const QByteArray trimmed = TrimTrailingSpace(text);
    if (trimmed.size() <= kMaxDescriptionBytes)
        return trimmed;
    // Walk whole characters: a byte count alone cannot tell a lead byte
    // from a trail byte.
    qsizetype end = 0;
    while (end < trimmed.size()) {
        const int length = codepage::CharLength(trimmed.constData(), trimmed.size(), end);
        if (end + length > kMaxDescriptionBytes)
            break;
        end += length;
    }
    return trimmed.left(end);
}
