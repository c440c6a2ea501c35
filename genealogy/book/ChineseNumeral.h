#pragma once

#include <QString>

// `n` in Chinese numerals as a book writes generations and birth order:
// 1 一, 10 十, 12 十二, 20 二十, 105 一百零五, 1000 一千, 10015 一万零一十五.
// Numbers outside 1..99999999 are written in Arabic digits.
[[nodiscard]] QString ChineseNumeral(int n);

// The heading of a generation in the record: "第十二世".
[[nodiscard]] QString GenerationHeading(int generation);

// The generations a page holds, as its header or 版心 names them:
// "第三世", "第三世至第四世"; empty for none (`first` 0).
[[nodiscard]] QString GenerationRange(int first, int last);

// The generation mark above a name on a chart: "十二世".
[[nodiscard]] QString GenerationMark(int generation);

// A son's place among `count` brothers, 1-based, as in "德厚长子":
// 长 for the first, 次 for the second, then 三, 四, ...; an only son is 独.
[[nodiscard]] QString BirthOrder(int rank, int count);
