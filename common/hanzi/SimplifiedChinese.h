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
    // False when the conversion tables could not be loaded.
    static bool IsAvailable();
};
