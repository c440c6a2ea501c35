#pragma once

#include <QString>
#include <QStringView>

// Text made comparable for searching: each traditional character becomes
// its simplified form, letters lose their case, full-width ASCII becomes
// plain ASCII and line breaks and tabs become blanks.
//
// The fold works character by character, so it keeps the length of the
// text (an offset in the folded text is one in the original) and a part of
// a text folds to a part of the folded text.  A phrase-wise conversion
// keeps neither: it leaves 乾 of 乾隆 as it is but turns 乾 alone into 干,
// so a search for 乾 would miss 乾隆.
class SearchFold {
public:
    [[nodiscard]] static QString Of(QStringView text);
    // Folds `text` where it stands, or the part of it from `from` on.
    static void Apply(QString& text, qsizetype from = 0);
};
