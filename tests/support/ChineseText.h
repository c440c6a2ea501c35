#pragma once

#include <QString>
#include <QStringList>

// Whether a text the user reads still wants Chinese: it holds a Latin word
// and no Chinese character, or two Latin words in a row beside Chinese ones
// ("File 无标题 has changed").  A text of digits and punctuation wants none,
// and neither do the Latin words that are no words to translate: file
// names, paths and patterns ("*.tre", "/home/林"), mail and web addresses,
// the programs' own names (Keldo, Tellyr, Morva) and the unit of a size
// ("2.00 KiB").
[[nodiscard]] bool WantsChinese(const QString& text);

// The texts of `texts` that want Chinese, in order.
[[nodiscard]] QStringList TextsWantingChinese(const QStringList& texts);
