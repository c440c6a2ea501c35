#pragma once

#include "TreeItemList.h"

// A made-up clan for measurements: `persons` nodes under one founder, mixed
// fan-out (about 25 generations for 65,534 persons), GBK names of two to
// four characters and person ids 1..persons in pre-order.  Deterministic.
TreeItemList GenerateClan(int persons = kMaxTreeNodes);
