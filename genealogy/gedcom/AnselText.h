#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// ANSEL (ANSI Z39.47) bytes as text: ASCII as it stands, the special
// letters and signs of 0xA1..0xC8, and the diacritics of 0xE0..0xFE, which
// ANSEL writes before their letter, put after it and composed (NFC).
// Nothing when a byte has no meaning in ANSEL.
[[nodiscard]] std::optional<QString> DecodeAnsel(const QByteArray& bytes);
