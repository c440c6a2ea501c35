#pragma once

#include <QString>

// A Chinese name cut into surname and given name: the surname is the first
// character, or the first two for a compound surname (欧阳, 司马, 諸葛, ...,
// simplified and traditional).  "张德明" gives 张 and 德明, "欧阳修" gives 欧阳
// and 修; an empty name gives two empty parts.
struct ChineseName {
    QString surname;
    QString given;
};

[[nodiscard]] ChineseName SplitChineseName(const QString& name);
