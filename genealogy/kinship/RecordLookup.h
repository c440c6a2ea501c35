#pragma once

#include "PersonRecord.h"

#include <QtGlobal>

#include <functional>

// The record of a person by id, as the caller reads it (a default record
// for a person without one).
using RecordLookup = std::function<PersonRecord(qint32 personId)>;
