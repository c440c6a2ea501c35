/*
 * Searches a genealogy for records that contradict each other, with one Checker for the whole
 * search. Its constructor reads the dates of all persons and their spouses once, without context;
 * Find then walks the tree and asks it for the reasons at each node. A check that meets an
 * ambiguous date reads its text again near the family's certain days, and drops the question if
 * several readings remain. The Checker keeps references to the records, the genealogy and the
 * calendar, so these must outlive it.
 */
#include "RecordCheck.h"

#include "CodePage.h"
#include "GenerationPoem.h"
#include "RecordDates.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// A date of a record as typed and as read alone.
struct Reading {
    // Kept beside the reading because Settled has to read an ambiguous date again from its text.
    QString text;
    RecordDate date;
};

// The dates one person's checks need: the person's own and each spouse's.
struct PersonReadings {
    Reading birth;
    Reading death;
    // In the order of the record's spouses, so that one index serves both lists.
    std::vector<std::pair<Reading, Reading>> spouses; // birth, death
};

// RecordOf hands this out by reference, so it has to live as long as the program and not be a
// local.
const PersonRecord kNoRecord;

// The days of a family's dates that name one day or span: what an era
// name several regimes used is read near.
std::vector<int32_t> OneRegimeDays(std::initializer_list<const Reading*> readings) {
    std::vector<int32_t> days;
    for (const Reading* reading : readings) {
        // An ambiguous date is left out: its first day may belong to the wrong regime and would
        // draw the other dates towards it. Of a span only the first day is used.
        if (reading->date.IsCertain())
            days.push_back(reading->date.firstJdn);
    }
    return days;
}

// The days of `reading` when they are certain enough for a finding: known
// and of one regime, an era name several regimes used read in the family's
// time (the genealogy's `regimes` and the family's other days, `near`),
// and none while that leaves several readings.
std::optional<RecordDate> Settled(const RecordDates& dates, const Reading& reading,
                                  const QStringList& regimes, const std::vector<int32_t>& near) {
    if (!reading.date.IsKnown())
        return std::nullopt;
    if (reading.date.IsCertain())
        return reading.date;
    // An ambiguous reading put no day of its own into `near`, since OneRegimeDays takes certain
    // dates only, so it cannot speak for itself here.
    RecordDate reread = dates.Read(reading.text, DateContext{regimes, near});
    if (!reread.IsCertain())
        return std::nullopt;
    return reread;
}

// "王氏", or nothing for a spouse of no name.
QString NameOf(const PersonSpouse& spouse) {
    return spouse.FullName().trimmed();
}

class Checker {
public:
    Checker(const std::unordered_map<qint32, PersonFields>& fields,
            const PersonRecordStore::Records& records, const GenealogyRecord& genealogy,
            const RecordDates& dates)
        : m_records(records), m_genealogy(genealogy), m_dates(dates) {
        for (const auto& [personId, person] : fields)
            m_readings[personId] = ReadAll(person, RecordOf(personId));
        // Persons with a record but no fields still need an entry, because their spouses' dates
        // are checked. Their own birth and death are then read from empty text and settle nothing.
        for (const auto& [personId, record] : records) {
            if (!fields.contains(personId))
                m_readings[personId] = ReadAll(PersonFields{}, record);
        }
    }

    // The findings of `node`, whose father is `father` (null at the top).
    [[nodiscard]] QStringList Of(const TreeNode& node, const TreeNode* father) const {
        QStringList reasons;
        const PersonRecord& record = RecordOf(node.personId);
        // A node at the top has no father to look the mother up in, but its wives and its name are
        // still checked.
        if (father)
            CheckMother(node.personId, record, father->personId, reasons);
        CheckWives(node.personId, record, reasons);
        CheckGenerationCharacter(node, record, reasons);
        return reasons;
    }

private:
    [[nodiscard]] const PersonRecord& RecordOf(qint32 personId) const {
        const auto found = m_records.find(personId);
        return found == m_records.end() ? kNoRecord : found->second;
    }
    [[nodiscard]] const PersonReadings& ReadingsOf(qint32 personId) const {
        static const PersonReadings none;
        const auto found = m_readings.find(personId);
        return found == m_readings.end() ? none : found->second;
    }
    [[nodiscard]] Reading Read(const QString& text) const { return {text, m_dates.Read(text)}; }
    [[nodiscard]] PersonReadings ReadAll(const PersonFields& fields,
                                         const PersonRecord& record) const {
        // The person's own dates are code-page text in the fields and need decoding; those of the
        // spouses come from the record. One pair is added for each spouse, even one without dates,
        // which keeps the indexes equal to the record's.
        PersonReadings readings{
            Read(codepage::Decode(fields.birth)), Read(codepage::Decode(fields.death)), {}};
        for (const PersonSpouse& spouse : record.spouses)
            readings.spouses.emplace_back(Read(spouse.birth), Read(spouse.death));
        return readings;
    }

    void CheckMother(qint32 childId, const PersonRecord& child, qint32 fatherId,
                     QStringList& reasons) const {
        const PersonRecord& father = RecordOf(fatherId);
        // `mother` is an index into the father's spouses. Unset, negative or past the end, it
        // names nobody and nothing is asked.
        if (!child.mother || *child.mother < 0 || size_t(*child.mother) >= father.spouses.size())
            return;
        const PersonReadings& fatherDates = ReadingsOf(fatherId);
        // The index was tested against the father's record, and ReadAll made one pair for each of
        // that record's spouses, so at() finds an entry.
        const auto& [motherBirth, motherDeath] = fatherDates.spouses.at(size_t(*child.mother));
        const Reading& childBirth = ReadingsOf(childId).birth;
        const std::vector<int32_t> near = OneRegimeDays(
            {&childBirth, &motherBirth, &motherDeath, &fatherDates.birth, &fatherDates.death});
        const std::optional<RecordDate> born =
            Settled(m_dates, childBirth, m_genealogy.dateRegimes, near);
        // All the questions below compare with the child's birth, so without settled days for it
        // none can be asked.
        if (!born)
            return;
        const QString mother = NameOf(father.spouses[size_t(*child.mother)]);
        if (const std::optional<RecordDate> her =
                Settled(m_dates, motherBirth, m_genealogy.dateRegimes, near)) {
            // The first test takes the greatest age the spans allow, the second the least, so a
            // finding holds whatever the days were. With whole Western years, a mother of 1900 and
            // a child of 1913 give at most 5112 days, a finding; a child of 1914 gives up to 5477,
            // none. At the other end a child of 1955 gives at least 19724 days, none, and one of
            // 1956 gives 20089, a finding.
            if (born->lastJdn - her->firstJdn < RecordCheck::kFourteenYears)
                reasons << QStringLiteral("生时母亲%1不满14岁").arg(mother);
            else if (born->firstJdn - her->lastJdn >= RecordCheck::kFiftyFiveYears)
                reasons << QStringLiteral("生时母亲%1已过55岁").arg(mother);
        }
        // Asked even when her birth is not settled. A birth on the day of her death, or in the
        // same year when only years are known, is no finding.
        if (const std::optional<RecordDate> died =
                Settled(m_dates, motherDeath, m_genealogy.dateRegimes, near);
            died && born->firstJdn > died->lastJdn)
            reasons << QStringLiteral("生于母亲%1去世以后").arg(mother);
    }

    // A man's wives, or a woman and her husbands: was the wife born after
    // the husband died?
    void CheckWives(qint32 personId, const PersonRecord& record, QStringList& reasons) const {
        // The sex tells which of the couple is the wife, so without it there is no question to
        // ask.
        if (record.sex == PersonSex::Unknown)
            return;
        const bool man = record.sex == PersonSex::Male;
        const PersonReadings& own = ReadingsOf(personId);
        for (size_t i = 0; i < record.spouses.size() && i < own.spouses.size(); ++i) {
            const auto& [spouseBirth, spouseDeath] = own.spouses[i];
            // For a man the spouse's birth is set against his own death; for a woman her own birth
            // against the spouse's death.
            const Reading& wifeBirth = man ? spouseBirth : own.birth;
            const Reading& husbandDeath = man ? own.death : spouseDeath;
            // Gathered anew for each couple, so that the dates of one marriage do not sway how
            // those of another are read.
            const std::vector<int32_t> near =
                OneRegimeDays({&own.birth, &own.death, &spouseBirth, &spouseDeath});
            const std::optional<RecordDate> born =
                Settled(m_dates, wifeBirth, m_genealogy.dateRegimes, near);
            const std::optional<RecordDate> died =
                Settled(m_dates, husbandDeath, m_genealogy.dateRegimes, near);
            // The birth must begin after the last day the death can mean: a wife born in 1800 and
            // a husband dead in 1800, both years alone, pass.
            if (!born || !died || born->firstJdn <= died->lastJdn)
                continue;
            const PersonSpouse& spouse = record.spouses[i];
            if (man) {
                const QString role = spouse.role.trimmed();
                reasons << QStringLiteral("%1%2生于本人去世以后")
                               .arg(role.isEmpty() ? QStringLiteral("配偶") : role, NameOf(spouse));
            } else {
                reasons << QStringLiteral("生于丈夫%1去世以后").arg(NameOf(spouse));
            }
        }
    }

    void CheckGenerationCharacter(const TreeNode& node, const PersonRecord& record,
                                  QStringList& reasons) const {
        // Women, persons of unknown sex and nodes of generation 0 are not held to the poem.
        if (record.sex != PersonSex::Male || node.generation == 0)
            return;
        const std::optional<QString> character = GenerationCharacter(m_genealogy, node.generation);
        if (!NameCarriesGenerationCharacter(codepage::Decode(node.BareLabel()), character))
            reasons << QStringLiteral("名中无字辈“%1”").arg(*character);
    }

    const PersonRecordStore::Records& m_records;
    const GenealogyRecord& m_genealogy;
    const RecordDates& m_dates;
    std::unordered_map<qint32, PersonReadings> m_readings;
};

} // namespace

std::vector<DateConflict> RecordCheck::Find(const TreeNode* root,
                                            const std::unordered_map<qint32, PersonFields>& fields,
                                            const PersonRecordStore::Records& records,
                                            const GenealogyRecord& genealogy,
                                            const RecordDates& dates) {
    const Checker checker(fields, records, genealogy, dates);
    std::vector<DateConflict> findings;
    // The walk stays below `root`, which only holds the tree together. A person standing at two
    // nodes is checked at each, against that node's father, and can give two findings.
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        // Such a node gives no finding, but the walk still goes on to its children.
        if (node->personId == 0)
            continue;
        // `root` is no father, so the nodes directly below it are passed null.
        const TreeNode* father = node->parent == root ? nullptr : node->parent;
        const QStringList reasons = checker.Of(*node, father);
        if (!reasons.isEmpty())
            findings.push_back({node, reasons.join(u'；')});
    }
    return findings;
}
