#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// The code page every name, file and byte limit of Keldo uses: GB18030,
// which is byte for byte GBK for every GBK character and carries every other
// character as well.  Byte strings called "code-page text" below are in it.

namespace codepage {

// QString to code-page text.  Every Unicode character has a GB18030 form, so
// nothing is lost; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] CodePageText Encode(const QString& text);

// Code-page text to QString for display.  Decoding is stateless: an invalid
// byte, including a lead byte cut off at the end, shows as U+FFFD and never
// swallows the bytes after it.  The bytes themselves are never changed.
[[nodiscard]] QString Decode(const CodePageText& bytes);

// Code-page text to UTF-8 (invalid bytes become U+FFFD) and back.
[[nodiscard]] std::string ToUtf8(const CodePageText& bytes);
[[nodiscard]] CodePageText FromUtf8(std::string_view utf8);
// The same UTF-8 as ToUtf8, appended to `out`, so that a long export can
// convert its texts without a string for each.
void AppendUtf8(const CodePageText& bytes, std::string& out);
// The same UTF-8 again, by a call of iconv over the whole text: what the
// two others fall back on for texts with four-byte or invalid sequences,
// which they do not look up themselves.
[[nodiscard]] std::string ToUtf8ThroughIconv(const CodePageText& bytes);

// True when the bytes are well-formed code-page text.
[[nodiscard]] bool IsValid(const CodePageText& bytes);

// Byte length of the character that starts at `pos`: 1 for ASCII or a byte
// that starts no valid sequence, 2 or 4 for a multi-byte character.
[[nodiscard]] int CharLength(const char* data, qsizetype size, qsizetype pos);

// First position at or after `from` where `mark` (ASCII only) starts a
// character, or -1.  Never matches inside a multi-byte character, whose
// second byte may equal an ASCII mark (東 is 96 7C, "|").
[[nodiscard]] qsizetype FindMark(const CodePageText& text, std::string_view mark,
                                 qsizetype from = 0);

// The end of the longest run of whole characters that starts at `from` and
// takes at most `maxBytes` bytes: `from` itself when the first character
// does not fit.  Never inside a double-byte or four-byte character.
[[nodiscard]] qsizetype WholeCharactersEnd(const CodePageText& text, qsizetype from,
                                           qsizetype maxBytes);

// `text` cut to at most `maxBytes` bytes between characters; unchanged
// when it fits.
[[nodiscard]] CodePageText CutToBytes(const CodePageText& text, qsizetype maxBytes);

// The blanks of C: space, tab, LF, CR, VT and FF.  No byte of a multi-byte
// character is one, so blanks can be trimmed byte by byte.
[[nodiscard]] bool IsBlank(char c);

// `text` without the blanks at its end.
[[nodiscard]] CodePageText TrimTrailingBlanks(const CodePageText& text);

} // namespace codepage
