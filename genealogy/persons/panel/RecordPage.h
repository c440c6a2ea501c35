#pragma once

#include "PersonRecord.h"

class Genealogy;
class RecordDates;
struct TreeNode;

// What a page of a person's record sees besides the record: the genealogy
// (other persons' records, its own record), the node shown and the tree,
// and how dates are read (null: no readings).
struct RecordContext {
    Genealogy* genealogy = nullptr;
    const TreeNode* node = nullptr;
    const TreeNode* root = nullptr;
    const RecordDates* dates = nullptr;
};

// A page of the information panel that shows part of a person's record
// (PersonRecord.h) and gives back what the user made of it.
class RecordPage {
public:
    virtual ~RecordPage() = default;

    // `record` into the page's fields.
    virtual void ShowRecord(const PersonRecord& record, const RecordContext& context) = 0;
    // The page's part of the record, as the fields say now, into `record`.
    virtual void CollectRecord(PersonRecord& record) = 0;
};
