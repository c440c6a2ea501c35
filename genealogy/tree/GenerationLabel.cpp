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
    // Brackets of the name itself ("文远[长子]") are the name's: cutting up
    // to the first "]" emptied such a name.
    return QByteArrayView(label).sliced(WrittenPrefixLength(label));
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
