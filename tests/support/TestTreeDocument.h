#pragma once

#include "TreeDocument.h"

#include <vector>

// A small document for the tree tests: it records the person records
// deleted and answers SaveModified and LargestPersonId as told.
class TestTreeDocument : public TreeDocument {
public:
    void SetModifiedFlag(bool modified = true) override { m_modified = modified; }
    bool IsModified() const override { return m_modified; }
    bool SaveModified() override {
        ++saveModifiedCalls;
        return saveModifiedAnswer;
    }
    void DeletePersonRecord(qint32 personId) override { deletedPersons.push_back(personId); }
    qint32 LargestPersonId() override { return largestStoredId; }
    ChangeHistory* History() override { return history; }

    bool saveModifiedAnswer = true;
    int saveModifiedCalls = 0;
    std::vector<qint32> deletedPersons;
    qint32 largestStoredId = 0;       // what LargestPersonId answers
    ChangeHistory* history = nullptr; // what History answers

private:
    bool m_modified = false;
};
