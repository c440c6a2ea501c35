#include "GenerationLabel.h"

#include "CodePage.h"
#include "LeadingInteger.h"

#include <charconv>

namespace {

// 世 in the code page.
constexpr char kGenerationMark[] = "\xCA\xC0";
constexpr QByteArrayView kMarkAndClose = "\xCA\xC0]";

// The length of a leading "[N世]" as GenerationLabel writes it, or 0.
qsizetype WrittenPrefixLength(QByteArrayView label) {
    if (!label.startsWith('['))
        return 0;
    const qsizetype pos = 1 + LeadingDigitCount(label.sliced(1));
    return pos > 1 && label.sliced(pos).startsWith(kMarkAndClose) ? pos + kMarkAndClose.size() : 0;
}

} // namespace

QByteArrayView BareName(const CodePageText& label) {
    // A written prefix holds no "]" before its own, so the common case needs
    // no search.
    if (const qsizetype prefix = WrittenPrefixLength(label))
        return QByteArrayView(label).sliced(prefix);
    // Character-aware, so the second byte of a character such as 郵 (E0 5D)
    // is never taken for the end of the prefix.
    const qsizetype close = codepage::FindMark(label, "]");
    return close >= 1 ? QByteArrayView(label).sliced(close + 1) : QByteArrayView(label);
}

void StripGeneration(CodePageText& text) {
    const qsizetype prefix = text.size() - BareName(text).size();
    if (prefix > 0)
        text.remove(0, prefix);
}

CodePageText GenerationLabel(int level, QByteArrayView name) {
    // Built in one allocation: relabelling a whole clan writes every label.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, level);
    const QByteArrayView number(digits, error == std::errc() ? end - digits : 0);
    CodePageText label;
    label.reserve(1 + number.size() + 2 + 1 + name.size());
    label.append('[').append(number).append(kGenerationMark).append(']').append(name);
    return label;
}
