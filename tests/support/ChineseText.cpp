/*
 * Judges whether a text still needs translating: names, paths and sizes are taken out first, and
 * what remains is searched for Latin words.
 */
#include "ChineseText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsChinese(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool HasChinese(const QString& text) {
    return std::ranges::any_of(text.toUcs4(), IsChinese);
}

// What is left of `text` once the words that need no translation are gone.
QString WithoutNames(const QString& text) {
    static const QRegularExpression fileLike(
        QStringLiteral(R"([^\s()（）]*[/*.@:][^\s()（）]*)")); // paths, patterns, addresses
    static const QRegularExpression programName(QStringLiteral(R"(\b(Keldo|Tellyr|Morva)\b)"));
    static const QRegularExpression dataSize(QStringLiteral(R"(\d\s*[KMGTPE]i?B\b)"));
    QString rest = text;
    // The order matters: from "2.00 KiB" this takes "0 KiB", and the next step takes "2.0" for its
    // dot. The other way round, "2.00" would go first and leave "KiB" behind as a word.
    rest.remove(dataSize);
    rest.remove(fileLike);
    rest.remove(programName);
    return rest;
}

} // namespace

bool WantsChinese(const QString& text) {
    static const QRegularExpression latinLetter(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression englishPhrase(QStringLiteral(R"(\b[A-Za-z]+[ ,]+[A-Za-z]+\b)"));
    const QString rest = WithoutNames(text);
    // Chinese is looked for in the whole text, so a Chinese file name counts too.
    return rest.contains(englishPhrase) || (!HasChinese(text) && rest.contains(latinLetter));
}

QStringList TextsWantingChinese(const QStringList& texts) {
    QStringList wanting;
    for (const QString& text : texts)
        if (WantsChinese(text))
            wanting.append(text);
    return wanting;
}
