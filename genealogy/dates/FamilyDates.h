#pragma once

#include "DateContext.h"
#include "PersonFields.h"
#include "RecordDate.h"

#include <QStringList>
#include <QtGlobal>

#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class RecordDates;
class TreeItemList;
struct TreeNode;

// The dates of one person's record, read.
struct PersonDates {
    RecordDate birth;
    RecordDate death;
    RecordDate burial;
    RecordDate spouseBirth;
    RecordDate spouseDeath;
    RecordDate spouseBurial;
};

// The dates of a genealogy's records, each read in its family's time: an
// era name several regimes used is read near the person's other certain
// dates, the father's birth and death and the children's births, in the
// genealogy's regimes (DateContext).  The regimes are those the genealogy
// sets, or else the ones its certain era dates were mostly written in.
// The one reading of a whole genealogy's dates, for all that reads them:
// the data check, the anniversaries, the panel (through the genealogy),
// the exports and the books, which take a date's days only when it
// IsCertain.
class FamilyDates {
public:
    // A date of the record: where its text is, where its reading goes, and
    // its name as the user reads it (UTF-8).
    struct Field {
        CodePageText PersonFields::*text;
        RecordDate PersonDates::*read;
        const char* label;
    };
    [[nodiscard]] static std::span<const Field> Fields();

    // Fathers and children as the tree below `root` has them (a person in
    // several places has the kin of each).
    FamilyDates(const RecordDates& dates, const TreeNode* root,
                const std::unordered_map<qint32, PersonFields>& records, QStringList regimes);
    // Fathers and children as the list of nodes `tree` has them, as the
    // tools and the exports read a genealogy (GenealogyContent: its tree,
    // records and genealogy.dateRegimes).
    FamilyDates(const RecordDates& dates, const TreeItemList& tree,
                const std::unordered_map<qint32, PersonFields>& records, QStringList regimes);
    // Fathers and children as pairs of person ids (father, child).
    FamilyDates(const RecordDates& dates, const std::unordered_map<qint32, PersonFields>& records,
                std::span<const std::pair<qint32, qint32>> fatherAndChild, QStringList regimes);

    // The person's dates; null for a person without a record.
    [[nodiscard]] const PersonDates* Of(qint32 personId) const;
    // The regimes the dates were read in: those set, or those guessed.
    [[nodiscard]] const QStringList& Regimes() const { return m_regimes; }
    // What another date typed for the person would be read in (the static
    // ContextOf of the person's, the fathers' and the children's dates).
    [[nodiscard]] DateContext ContextOf(qint32 personId) const;

    // Every date of `fields` read in `context`.
    [[nodiscard]] static PersonDates Read(const RecordDates& dates, const PersonFields& fields,
                                          const DateContext& context = {});
    // The regimes the certain era dates of `persons` are written in, most
    // often first: each that at least a tenth of them are.
    [[nodiscard]] static QStringList GuessRegimes(std::span<const PersonDates* const> persons);
    // The regimes `typed` names, with 、, commas or blanks between, as the
    // calendar `dates` spells them, each once; the names no regime has go
    // to `unknown`, as typed.
    [[nodiscard]] static QStringList ParseRegimes(const QString& typed, const RecordDates& dates,
                                                  QStringList& unknown);
    // What a date of `person` is read in: `regimes`, and the days that
    // his other dates, the fathers' births and deaths and the children's
    // births certainly name.
    [[nodiscard]] static DateContext ContextOf(const PersonDates& person,
                                               std::span<const PersonDates* const> fathers,
                                               std::span<const PersonDates* const> children,
                                               QStringList regimes);

private:
    void ReadAll(const RecordDates& dates, const std::unordered_map<qint32, PersonFields>& records,
                 std::span<const std::pair<qint32, qint32>> fatherAndChild, QStringList regimes);

    std::unordered_map<qint32, PersonDates> m_dates;
    std::vector<std::pair<qint32, qint32>> m_fatherAndChild;
    QStringList m_regimes;
};
