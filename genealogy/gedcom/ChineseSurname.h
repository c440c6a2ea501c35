#pragma once

#include <string_view>

// A Chinese name cut into surname and given name: the surname is the first
// character, or the first two for a compound surname (欧阳, 司马, 諸葛, ...,
// simplified and traditional).  "张德明" gives 张 and 德明, "欧阳修" gives 欧阳
// and 修; an empty name gives two empty parts.  The name is UTF-8 and the
// parts are views into it.
struct ChineseName {
    std::string_view surname;
    std::string_view given;
};

[[nodiscard]] ChineseName SplitChineseName(std::string_view utf8);
