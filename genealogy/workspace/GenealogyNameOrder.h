#pragma once

#include <QString>

// Whether genealogy name `a` comes before `b` in the order a Chinese reader
// looks names up in: by pinyin (QCollator for zh_CN), numbers by their
// value ("第2支" before "第10支"), and names that order cannot tell apart by
// their characters' code points, so no two names ever tie.
[[nodiscard]] bool GenealogyNameLess(const QString& a, const QString& b);
