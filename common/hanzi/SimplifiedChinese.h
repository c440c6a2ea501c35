#pragma once

#include <QString>

// Family books are written in traditional characters as often as in
// simplified ones; text turned into simplified characters compares equal
// whichever way it was written.
class SimplifiedChinese {
public:
    // `text` with every traditional character or phrase in its simplified
    // form; unchanged when the conversion tables are not installed.
    static QString Of(const QString& text);
    // The simplified form of the character `c` standing alone, or `c` when
    // it has none of one character in the basic plane.  Looked up in a
    // table made on first use, so it is fast enough for every character of
    // every text; unlike Of, it turns 乾 into 干 even in 乾隆, and it keeps
    // the length of a text.
    static QChar OfCharacter(QChar c);
    // False when the conversion tables could not be loaded.
    static bool IsAvailable();
};
