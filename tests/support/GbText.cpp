/*
 * Converts test text between UTF-8 and the code page, text by text and in order.
 */
#include "GbText.h"

#include "CodePage.h"

QByteArray Gb(const char* utf8) {
    return codepage::FromUtf8(utf8);
}

std::vector<std::string> Utf8Lines(const QByteArrayList& texts) {
    std::vector<std::string> lines;
    for (const QByteArray& text : texts)
        lines.push_back(codepage::ToUtf8(text));
    return lines;
}
