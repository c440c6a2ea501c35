/*
 * Gives a record field its label from a small table, and an empty string for a field not listed
 * there.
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

} // namespace

QString SearchFieldLabel(PersonField field) {
    // Pointers to members have no order, only equality, so the table is scanned from the top.
    for (const auto& entry : kLabels) {
        if (entry.field == field)
            return QString::fromUtf16(entry.label);
    }
    return {};
}
