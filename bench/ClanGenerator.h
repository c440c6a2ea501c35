#pragma once

#include "PersonRecord.h"
#include "TreeItemList.h"

// A made-up clan for measurements: `persons` nodes under one founder, mixed
// fan-out (about 25 generations for 65,534 persons), GBK names of two to
// four characters and person ids 1..persons in pre-order.  Deterministic.
TreeItemList GenerateClan(int persons = kMaxTreeNodes);

// The fuller record of person `id` of such a clan, as a 族谱 records it in
// full: sex, 字, 号, two further names, two wives, the mother, three events.
PersonRecord FullPersonRecord(qint32 id);
