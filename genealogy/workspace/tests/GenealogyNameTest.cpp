/*
 * Runs CheckGenealogyName over a table of names in code-page bytes and compares the verdicts.
 */
#include "GenealogyName.h"

#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

// The name with a zero byte is built with its length, 3, since a plain literal would end at the
// zero. The last two rows bracket the file-system limit: 82 characters are only 164 code-page
// bytes but 246 in UTF-8, and are refused.
TEST(GenealogyName, RefusesWhatCannotNameAFileInData) {
    using enum GenealogyNameCheck;
    struct Case {
        QByteArray name;
        GenealogyNameCheck check;
    } cases[] = {
        {"", Empty},
        {"a/b", IllegalCharacter},
        {"a?b", IllegalCharacter},
        {"50%", IllegalCharacter},
        {"#1", IllegalCharacter},
        {"a@b", IllegalCharacter},
        {"a&b", IllegalCharacter},
        {"a\\b", IllegalCharacter},
        {"a|b", IllegalCharacter},
        {"..", IllegalCharacter},
        {".", IllegalCharacter},
        {QByteArray("a\0b", 3), IllegalCharacter},
        {"a:b", Ok},
        {"a*b", Ok},
        {"...", Ok},
        {codepage::FromUtf8("張氏"), Ok},
        {codepage::FromUtf8("東郵"), Ok}, // 96 7C and E0 5D: the marks inside characters
        {QByteArray(kMaxGenealogyNameBytes, 'x'), Ok},
        {QByteArray(kMaxGenealogyNameBytes + 1, 'x'), TooLong},
        // 81 two-byte characters are 162 code-page bytes but 243 in the file system.
        {codepage::Encode(QString(81, QChar(0x5F20))), Ok},
        {codepage::Encode(QString(82, QChar(0x5F20))), TooLong},
    };
    // A failure prints the name in hex, since it may hold a zero byte or code-page text.
    for (const Case& c : cases)
        EXPECT_EQ(CheckGenealogyName(c.name), c.check) << c.name.toHex().constData();
}

} // namespace
