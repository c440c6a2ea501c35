/*
 * Fills a new person database with minimal rows and later tells which of them are gone. The ids
 * whose rows went in are kept in m_stored; Deleted() looks those up again, and Clear() deletes
 * them and forgets the ids.
 */
#include "ScratchPersons.h"

#include "Genealogy.h"
#include "PersonStore.h"
#include "TreeWalk.h"

#include <gtest/gtest.h>

#include <algorithm>

ScratchPersons::ScratchPersons(Genealogy& genealogy) : m_genealogy(genealogy) {
    const PersonDatabaseOutcome outcome =
        OpenPersonDatabase(genealogy.Database(), m_dir.filePath(QStringLiteral("persons.mdb")),
                           genealogy.Database().m_strPassword);
    EXPECT_EQ(outcome.file, PersonDatabaseFile::Created);
}

void ScratchPersons::Store(qint32 personId) {
    PersonFields baseline;
    PersonFields shown;
    shown.personName = "x";
    // An outcome other than Inserted leaves m_stored as it was, so Clear and Deleted take no
    // notice of that id.
    if (CPersonStore::Save(m_genealogy.Database().m_connection, personId, baseline, shown) ==
        CPersonStore::SaveOutcome::Inserted)
        m_stored.push_back(personId);
}

void ScratchPersons::StoreEveryNode() {
    const TreeNode* root = m_genealogy.Root();
    // The walk begins with the node after the root, so the root itself gets no row.
    for (const TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        Store(node->personId);
}

void ScratchPersons::Clear() {
    for (qint32 personId : m_stored)
        CPersonStore::Delete(m_genealogy.Database().m_connection, personId);
    m_stored.clear();
}

std::vector<qint32> ScratchPersons::Deleted() const {
    std::vector<qint32> deleted;
    for (qint32 personId : m_stored) {
        PersonFields fields;
        // A row that cannot be read counts as gone too.
        if (CPersonStore::Load(m_genealogy.Database().m_connection, personId, fields) !=
            CPersonStore::LoadOutcome::Found)
            deleted.push_back(personId);
    }
    std::sort(deleted.begin(), deleted.end());
    return deleted;
}
