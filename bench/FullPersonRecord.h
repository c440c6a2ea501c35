#pragma once

#include "PersonRecord.h"

#include <QtGlobal>

// The full record the benchmarks give the person `id` of a clan: 字 and 号,
// two further names, two wives with their dates, three events; every fifth
// person a daughter.  The same record every run for the same id.
[[nodiscard]] PersonRecord FullPersonRecord(qint32 id);
