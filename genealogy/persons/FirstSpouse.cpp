#include "FirstSpouse.h"

#include "CodePage.h"
#include "PersonFields.h"
#include "PersonRecord.h"

void PutFirstSpouse(const PersonRecord& record, PersonFields& fields) {
    const PersonSpouse first = record.spouses.empty() ? PersonSpouse{} : record.spouses.front();
    fields.spouseName = codepage::Encode(first.FullName());
    fields.spouseBirth = codepage::Encode(first.birth);
    fields.spouseDeath = codepage::Encode(first.death);
    fields.spouseBurial = codepage::Encode(first.burial);
}

void TakeFirstSpouse(const PersonFields& fields, PersonRecord& record) {
    const bool anySpouseField = !fields.spouseName.isEmpty() || !fields.spouseBirth.isEmpty() ||
                                !fields.spouseDeath.isEmpty() || !fields.spouseBurial.isEmpty();
    if (record.spouses.empty()) {
        if (!anySpouseField)
            return;
        record.spouses.emplace_back();
    }
    PersonSpouse& first = record.spouses.front();
    const QString name = codepage::Decode(fields.spouseName);
    if (name != first.FullName()) {
        first.surname = name;
        first.givenName.clear();
    }
    first.birth = codepage::Decode(fields.spouseBirth);
    first.death = codepage::Decode(fields.spouseDeath);
    first.burial = codepage::Decode(fields.spouseBurial);
}
