#pragma once

#include "GenealogyContent.h"

// 林甲 (person 1, born 道光十二年) and his son 林乙 (person 2, no record).
[[nodiscard]] GenealogyContent SmallClan();
