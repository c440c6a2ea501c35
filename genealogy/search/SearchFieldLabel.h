#pragma once

#include "PersonFields.h"

#include <QString>

// A field of a person record, as kPersonColumns names it; personName is the
// name of the node's label.
using PersonField = CodePageText PersonFields::*;

// What the information panel calls `field`, the spouse's fields marked as
// such: "姓名", "配偶", "诞辰", "配偶卒葬", "补充描述"...
[[nodiscard]] QString SearchFieldLabel(PersonField field);
