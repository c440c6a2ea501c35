#pragma once

#include "TreeDocument.h"

// A document with a tree file and no person store: it keeps the modified
// flag, never asks before its tree is replaced and has no records to delete.
class PlainTreeDocument : public TreeDocument {
public:
    void SetModifiedFlag(bool modified = true) override { m_modified = modified; }
    bool IsModified() const override { return m_modified; }
    bool SaveModified() override { return true; }
    void DeletePersonRecord(qint32) override {}

private:
    bool m_modified = false;
};
