#pragma once

#include "PersonFields.h"

#include <QString>

// A field of a person record, as kPersonColumns names it; personName is the
// name of the node's label.
using PersonField = CodePageText PersonFields::*;

// What the information panel calls `field`, the spouse's fields marked as
// such: "姓名", "配偶", "诞辰", "配偶卒葬", "补充描述"...
[[nodiscard]] QString SearchFieldLabel(PersonField field);

// A field of the fuller record (PersonRecord) that the search reads.
enum class RecordField {
    CourtesyName,
    ArtName,
    OtherName,
    Rank,
    Branch,
    Residence,
    SpouseName,
    SpouseOrigin,
    SpouseBirth,
    SpouseDeath,
    SpouseBurial,
    SpouseNote,
    EventKind,
    EventDate,
    EventPlace,
    EventNote,
    CitationPage,
    CitationNote,
};

// What a found row calls `field` of a record.  `kind` is what the user
// typed to tell the item apart: a further name's kind, a spouse's role, an
// event's kind; the label names the item by it ("乳名", "继配出身",
// "迁居日期") and by the general word where it is empty ("名号", "配偶出身",
// "事迹日期").  "字", "号", "排行", "房", "居住地", "事迹" (an event's kind)
// and "出处卷页", "出处备注" take no kind.
[[nodiscard]] QString SearchFieldLabel(RecordField field, const QString& kind);
