// The readings of record dates in the family's time, and the regimes the
// genealogy reads them in.

#include "Genealogy.h"

#include "PersonRows.h"
#include "PersonStore.h"
#include "TreeWalk.h"

#include <utility>

// Turns the text of a record date into a reading, using the person's close family to choose when
// the text allows several. ReadDateOf tries the text alone first; only an ambiguous date goes on
// to FamilyOf, which gathers parent, person and children and takes its regimes from DateRegimes.
// Two caches keep this affordable: the guessed regimes, and the context of the last node asked
// about. Both last until dropped here, though a new node or change count also replaces the
// context.
void Genealogy::ForgetDateReadings() {
    m_guessedRegimes.reset();
    m_shownContext.reset();
}

QStringList Genealogy::DefaultRegimes() {
    const std::optional<GenealogyRecord> genealogy =
        PersonRecordStore::LoadGenealogy(m_db.m_connection);
    return genealogy ? genealogy->dateRegimes : QStringList();
}

bool Genealogy::SetDefaultRegimes(const QStringList& regimes) {
    std::optional<GenealogyRecord> genealogy = PersonRecordStore::LoadGenealogy(m_db.m_connection);
    if (genealogy) {
        genealogy->dateRegimes = regimes;
        if (PersonRecordStore::SaveGenealogy(m_db.m_connection, *genealogy)) {
            // The cached context was built under the old regimes. The guess can stay, since it is
            // made without the set ones.
            m_shownContext.reset();
            return true;
        }
    }
    Tell(QStringLiteral("族谱的朝代没有保存：人员数据库不能写入，或由较早版本的程序建立。"));
    return false;
}

QStringList Genealogy::GuessedRegimes() {
    if (m_guessedRegimes)
        return *m_guessedRegimes;
    const RecordDates* dates = Dates();
    const std::optional<PersonRows> rows =
        dates ? CPersonStore::ReadRows(m_db.m_connection, PersonIdsBelow(Root())) : std::nullopt;
    // A failed read is not cached, so the next call tries again.
    if (!rows)
        return {};
    // Read with no regimes set, the dates guess theirs.
    m_guessedRegimes = FamilyDates(*dates, FieldsByPerson(*rows), {}, {}).Regimes();
    return *m_guessedRegimes;
}

// An empty stored list means none were set, and the guess stands in.
QStringList Genealogy::DateRegimes() {
    const QStringList set = DefaultRegimes();
    return set.isEmpty() ? GuessedRegimes() : set;
}

std::optional<FamilyDates> Genealogy::FamilyOf(const TreeNode* node) {
    const RecordDates* dates = Dates();
    if (!dates || !node || node->personId == 0)
        return std::nullopt;
    std::vector<std::pair<qint32, qint32>> fatherAndChild;
    std::unordered_map<qint32, PersonFields> records;
    // Skips id 0, a person already loaded and one whose row cannot be loaded, so a person standing
    // in two places is read once.
    const auto add = [&](qint32 personId) {
        PersonFields fields;
        if (personId != 0 && !records.contains(personId) &&
            CPersonStore::Load(m_db.m_connection, personId, fields) ==
                CPersonStore::LoadOutcome::Found)
            records.emplace(personId, std::move(fields));
    };
    add(node->personId);
    // A parent that is the root is no person, so a top-level node gets no father link.
    if (node->parent && node->parent != Root()) {
        add(node->parent->personId);
        fatherAndChild.emplace_back(node->parent->personId, node->personId);
    }
    for (const TreeNode* child : node->children) {
        add(child->personId);
        fatherAndChild.emplace_back(node->personId, child->personId);
    }
    return FamilyDates(*dates, records, fatherAndChild, DateRegimes());
}

std::optional<int32_t> Genealogy::BirthDay(const TreeNode* node) {
    PersonFields fields;
    if (!node || CPersonStore::Load(m_db.m_connection, node->personId, fields) !=
                     CPersonStore::LoadOutcome::Found)
        return std::nullopt;
    const RecordDate birth = ReadDateOf(node, fields.birth);
    // A birth still ambiguous after the family's context counts as unknown.
    return birth.IsCertain() ? std::optional(birth.firstJdn) : std::nullopt;
}

RecordDate Genealogy::ReadDateOf(const TreeNode* node, const CodePageText& text) {
    const RecordDates* dates = Dates();
    if (!dates)
        return {};
    // Only a date of several readings needs the family's context, which may
    // take a read of every record to guess the regimes.
    RecordDate date = dates->Read(text);
    if (!node || !date.IsAmbiguous())
        return date;
    // The node pointer alone is not enough: its person or the tree may have changed since the
    // context was built.
    if (!m_shownContext || m_shownContext->node != node ||
        m_shownContext->personId != node->personId ||
        m_shownContext->changeCount != m_changeCount) {
        const std::optional<FamilyDates> family = FamilyOf(node);
        // Without a family an empty context is cached too, so the lookup is not repeated for each
        // date of the same node.
        m_shownContext = ShownContext{node, node->personId, m_changeCount,
                                      family ? family->ContextOf(node->personId) : DateContext{}};
    }
    return m_shownContext->context.Choose(std::move(date));
}
