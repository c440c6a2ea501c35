/*
 * Holds the session state of one genealogy: hands out person ids, reads records through the
 * database, and opens and closes the tree with its database. Opening and closing remove the old
 * nodes first, while the old database is still connected, and only then touch the history and the
 * connection. During a load the id search therefore looks into the database that opens next, not
 * the one still held.
 */
#include "Genealogy.h"

#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "TreeWalk.h"

#include <algorithm>
#include <limits>

namespace {

// The root itself is not counted, and an empty tree gives 0.
qint32 LargestIdBelow(const TreeNode* root) {
    qint32 largest = 0;
    for (const TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        largest = std::max(largest, node->personId);
    return largest;
}

} // namespace

Genealogy::Genealogy(Prompt& prompt, QObject* parent) : QObject(parent), m_prompt(prompt) {
    m_history.SetModel(&m_model);
}

Genealogy::~Genealogy() {
    m_history.SetModel(nullptr);
}

void Genealogy::SetModified(bool modified) {
    m_modified = modified;
    // Clearing the flag leaves the count alone, so it never goes back after a save.
    if (modified)
        ++m_changeCount;
}

char Genealogy::DelimiterByte() const {
    return !m_delimiter.isEmpty() ? m_delimiter.front() : ',';
}

const RecordDates* Genealogy::Dates() {
    if (!m_datesLoaded) {
        // Set before the load, so a failure, which leaves the pointer null, is not tried again
        // until the path changes.
        m_datesLoaded = true;
        m_dates = RecordDates::Load(m_calendarPath);
    }
    return m_dates.get();
}

void Genealogy::SetCalendarPath(const QString& path) {
    m_calendarPath = path;
    // A pointer that Dates() returned earlier is invalid from here on.
    m_dates.reset();
    m_datesLoaded = false;
}

std::optional<int32_t> Genealogy::BirthDay(qint32 personId) {
    PersonFields fields;
    const RecordDates* dates = Dates();
    if (!dates ||
        CPersonStore::Load(m_db.m_connection, personId, fields) != CPersonStore::LoadOutcome::Found)
        return std::nullopt;
    const RecordDate birth = dates->Read(fields.birth);
    return birth.IsKnown() ? std::optional(birth.firstJdn) : std::nullopt;
}

std::optional<PersonRecord> Genealogy::PersonRecordOf(qint32 personId) {
    return PersonRecordStore::Load(m_db.m_connection, personId);
}

PersonSex Genealogy::SexOf(qint32 personId) {
    const std::optional<PersonRecord> record = PersonRecordOf(personId);
    return record ? record->sex : PersonSex::Male;
}

PersonRecordStore::Sexes Genealogy::OtherSexes() {
    return PersonRecordStore::ReadOtherSexes(m_db.m_connection)
        .value_or(PersonRecordStore::Sexes{});
}

PersonRecordStore::Lineages Genealogy::Lineages() {
    return PersonRecordStore::ReadLineages(m_db.m_connection)
        .value_or(PersonRecordStore::Lineages{});
}

Genealogy::SexCount Genealogy::CountDescendantsBySex(const TreeNode* node) {
    const PersonRecordStore::Sexes others = OtherSexes();
    SexCount count;
    for (const TreeNode* n = NextInPreOrder(node, node); n; n = NextInPreOrder(n, node)) {
        // The map holds only persons recorded as other than male, so a missing entry counts as
        // male.
        const auto found = others.find(n->personId);
        const PersonSex sex = found == others.end() ? PersonSex::Male : found->second;
        switch (sex) {
        case PersonSex::Male: ++count.male; break;
        case PersonSex::Female: ++count.female; break;
        case PersonSex::Unknown: ++count.unknown; break;
        }
    }
    return count;
}

std::optional<qint32> Genealogy::NextPersonId() {
    // Ids restart in an empty tree, yet rows of removed nodes may still be
    // in the database; a new person must never meet another's record.
    const qint32 largest =
        std::max({m_lastPersonId, LargestIdBelow(Root()), LargestStoredPersonId()});
    if (largest == std::numeric_limits<qint32>::max())
        return std::nullopt;
    // With 9 handed out last, 7 the largest in the tree and 12 in the database, the new id is 13.
    m_lastPersonId = largest + 1;
    return m_lastPersonId;
}

qint32 Genealogy::LargestStoredPersonId() {
    if (!m_openingTree)
        return CPersonStore::LargestId(m_db.m_connection);
    if (!m_openingLargestId) {
        // A separate connection, since m_db still belongs to the genealogy that goes. The answer
        // is kept, even the 0 of a failed open, so many new ids in one load cost one attempt.
        CGenealogyDatabase opening;
        m_openingLargestId = opening.Open(m_openingDatabasePath, m_openingPassword)
                                 ? CPersonStore::LargestId(opening.m_connection)
                                 : 0;
    }
    return *m_openingLargestId;
}

Genealogy::Opening Genealogy::Open(const QString& databasePath, const CodePageText& password) {
    m_model.DeleteAll(); // a view saves the person it shows as the nodes go
    emit GenealogyLeaving();
    m_history.Clear(); // its steps belong to the tree that goes now
    // From here until the load ends, LargestStoredPersonId answers for the next database; the
    // number found for an earlier one is dropped first.
    m_openingTree = true;
    m_openingLargestId.reset();
    m_openingDatabasePath = databasePath;
    m_openingPassword = password;
    Opening opening;
    opening.treeRead = LoadTree(TreeTypeOfPath(m_treePath));
    m_openingTree = false;
    m_openingPassword.clear();
    if (!opening.treeRead) {
        // Close also clears the tree path; the database outcome returned keeps its default, as no
        // open was tried.
        Close();
        return opening;
    }
    opening.database = OpenPersonDatabase(m_db, databasePath, password);
    emit PersonRecordsChanged();
    return opening;
}

void Genealogy::Close() {
    m_model.DeleteAll();
    emit GenealogyLeaving();
    m_history.Clear();
    m_db.Close();
    m_treePath.clear();
    // Comes after the nodes are gone, so a change marked while they were removed is cleared too.
    SetModified(false);
    emit TreeFilled();
}

void Genealogy::Tell(const QString& text) const {
    m_prompt.Tell(text);
}
