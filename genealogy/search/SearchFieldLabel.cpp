/*
 * Gives a search hit the Chinese words that name its field. Each overload walks its own constant
 * table from the top and returns on the first entry for the field; a field with no entry gives an
 * empty string. The overload for the fuller record also puts the item's kind in front where the
 * table allows one.
 */
#include "SearchFieldLabel.h"

namespace {

const struct {
    PersonField field;
    const char16_t* label;
} kLabels[] = {
    {&PersonFields::personName, u"姓名"},      {&PersonFields::spouseName, u"配偶"},
    {&PersonFields::birth, u"诞辰"},           {&PersonFields::death, u"逝辰"},
    {&PersonFields::burial, u"卒葬"},          {&PersonFields::spouseBirth, u"配偶诞辰"},
    {&PersonFields::spouseDeath, u"配偶逝辰"}, {&PersonFields::spouseBurial, u"配偶卒葬"},
    {&PersonFields::description, u"补充描述"},
};

// A record field's label: the item's name (its kind, or `general` where
// none was typed) followed by `part`.
const struct {
    RecordField field;
    const char16_t* general; // null: the label takes no kind
    const char16_t* part;
} kRecordLabels[] = {
    {RecordField::CourtesyName, nullptr, u"字"},
    {RecordField::ArtName, nullptr, u"号"},
    {RecordField::OtherName, u"名号", u""},
    {RecordField::Rank, nullptr, u"排行"},
    {RecordField::Branch, nullptr, u"房"},
    {RecordField::Residence, nullptr, u"居住地"},
    {RecordField::SpouseName, u"配偶", u""},
    {RecordField::SpouseOrigin, u"配偶", u"出身"},
    {RecordField::SpouseBirth, u"配偶", u"诞辰"},
    {RecordField::SpouseDeath, u"配偶", u"逝辰"},
    {RecordField::SpouseBurial, u"配偶", u"卒葬"},
    {RecordField::SpouseNote, u"配偶", u"备注"},
    {RecordField::EventKind, nullptr, u"事迹"},
    {RecordField::EventDate, u"事迹", u"日期"},
    {RecordField::EventPlace, u"事迹", u"地点"},
    {RecordField::EventNote, u"事迹", u"备注"},
    {RecordField::CitationPage, nullptr, u"出处卷页"},
    {RecordField::CitationNote, nullptr, u"出处备注"},
};

} // namespace

QString SearchFieldLabel(PersonField field) {
    for (const auto& entry : kLabels) {
        // Members are told apart by pointer to member, which no switch can take, hence the walk.
        if (entry.field == field)
            return QString::fromUtf16(entry.label);
    }
    return {};
}

QString SearchFieldLabel(RecordField field, const QString& kind) {
    for (const auto& entry : kRecordLabels) {
        if (entry.field != field)
            continue;
        QString part = QString::fromUtf16(entry.part);
        // Null, not an empty string, marks a label without a kind: CourtesyName gives "字" whatever
        // `kind` holds.
        if (!entry.general)
            return part;
        const QString trimmed = kind.trimmed();
        // A kind of blanks counts as none: SpouseOrigin gives "继配出身" for " 继配 " and "配偶出身" for "
        // ".
        return (trimmed.isEmpty() ? QString::fromUtf16(entry.general) : trimmed) + part;
    }
    // A new RecordField without a row above still compiles and ends here, nameless.
    return {};
}
