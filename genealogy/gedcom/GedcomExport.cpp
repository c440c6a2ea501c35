#include "GedcomExport.h"

#include "CodePage.h"
#include "FamilyShape.h"
#include "FirstSpouse.h"
#include "GedcomFamilies.h"
#include "GedcomKinds.h"
#include "GedcomName.h"
#include "GedcomWriter.h"
#include "GenealogyNodeKeys.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// What the file says of a person beyond the tree's shape.
struct Person {
    const PersonFields* fields = nullptr;
    const PersonRecord* record = nullptr; // the fuller record, if any
    // The spouse of the spouse fields, for a person without a fuller record.
    std::vector<PersonSpouse> fieldSpouse;
    PersonSex sex = PersonSex::Male; // what a node without a fuller record is
};

QByteArrayView SexCode(PersonSex sex) {
    switch (sex) {
    case PersonSex::Male: return "M";
    case PersonSex::Female: return "F";
    case PersonSex::Unknown: break;
    }
    return "U";
}

// The sex of a person's spouse: the other one, or unknown when the
// person's own is.
PersonSex SpouseSex(PersonSex sex) {
    switch (sex) {
    case PersonSex::Male: return PersonSex::Female;
    case PersonSex::Female: return PersonSex::Male;
    case PersonSex::Unknown: break;
    }
    return PersonSex::Unknown;
}

// Events with a tag of their own; the others are EVEN with their kind as TYPE.
QByteArrayView EventTag(const QString& kind) {
    if (kind == kGedcomMoveKind)
        return "RESI";
    if (kind == kGedcomOccupationKind)
        return "OCCU";
    if (kind == kGedcomEducationKind)
        return "EDUC";
    return "EVEN";
}

class Exporter {
public:
    // Both arguments are kept by reference and must outlive the exporter.
    Exporter(const GenealogyContent& content, const DateInterpreter& interpret)
        : m_content(content), m_interpret(interpret) {}

    std::optional<QByteArray> Run(const WorkProgress& progress) {
        const std::vector<int> levels = m_content.tree.Levels();
        if (levels.empty())
            return std::nullopt;
        const FamilyShape shape(m_content.tree, levels);
        const int total = shape.Count();
        m_persons.resize(static_cast<size_t>(total));
        std::vector<FamilyMember> members(static_cast<size_t>(total));
        // Short loops, each over all persons: the records lie all over the
        // heap, and a short loop waits for many of them at once.
        for (int p = 0; p < total; ++p) {
            Person& person = m_persons[static_cast<size_t>(p)];
            const qint32 id =
                m_content.tree.entries[static_cast<size_t>(shape.FirstEntry(p))].personId;
            person.fields = FieldsOf(id);
            if (const auto fuller = m_content.personRecords.find(id);
                fuller != m_content.personRecords.end()) {
                person.record = &fuller->second;
                person.sex = fuller->second.sex;
            } else if (person.fields != nullptr) {
                PersonRecord spouse;
                TakeFirstSpouse(*person.fields, spouse);
                person.fieldSpouse = std::move(spouse.spouses);
            }
        }
        for (int p = 0; p < total; ++p) {
            const Person& person = m_persons[static_cast<size_t>(p)];
            FamilyMember& member = members[static_cast<size_t>(p)];
            member.spouses = person.record != nullptr ? std::span(person.record->spouses)
                                                      : std::span(person.fieldSpouse);
            if (person.record != nullptr)
                member.mother = person.record->mother;
            // Only a person with spouses can be one of them.
            if (!member.spouses.empty()) {
                member.name = codepage::Decode(NameOf(shape, p));
                if (person.fields != nullptr)
                    member.birth = person.fields->birth;
            }
        }
        m_birthEntries.resize(static_cast<size_t>(total));
        for (int p = 0; p < total; ++p)
            m_birthEntries[static_cast<size_t>(p)] = shape.FirstEntry(p);
        FindAdoptions(shape, levels, members);
        std::vector<int> order(static_cast<size_t>(total));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return m_birthEntries[static_cast<size_t>(a)] < m_birthEntries[static_cast<size_t>(b)];
        });
        const GedcomFamilies families(shape, members);
        m_spouseCounts.reserve(members.size());
        for (const FamilyMember& member : members)
            m_spouseCounts.push_back(static_cast<int>(member.spouses.size()));
        m_spouseOfFamily.assign(static_cast<size_t>(families.Count()), 0);
        Header();
        m_out.Reserve(qsizetype(total) * 512);
        for (int written = 0; written < total; ++written) {
            if (progress && written % 1024 == 0 && !progress(written, total))
                return std::nullopt;
            WritePerson(shape, families, members, order[static_cast<size_t>(written)]);
        }
        for (int f = 0; f < families.Count(); ++f)
            WriteFamily(shape, families, f);
        for (const GenealogySource& source : m_content.genealogy.sources) {
            m_out.Record('S', source.id, "SOUR");
            m_out.Text(1, "TITL", source.title);
            if (!source.note.isEmpty())
                m_out.Text(1, "NOTE", source.note);
        }
        m_out.Text(0, "TRLR");
        if (progress && !progress(total, total))
            return std::nullopt;
        return m_out.Take();
    }

private:
    // The parents who took each person in: under whom stand the nodes its
    // lineage names, or without a lineage every parent after the first.
    void FindAdoptions(const FamilyShape& shape, const std::vector<int>& levels,
                       std::vector<FamilyMember>& members) {
        for (int p = 0; p < shape.Count(); ++p) {
            const PersonRecord* record = m_persons[static_cast<size_t>(p)].record;
            if (record != nullptr && !record->lineage.empty())
                continue;
            const std::span<const int> parents = shape.Parents(p);
            for (size_t i = 1; i < parents.size(); ++i)
                members[static_cast<size_t>(p)].adoptions.emplace_back(parents[i], QString());
        }
        if (std::none_of(m_persons.begin(), m_persons.end(), [](const Person& person) {
                return person.record != nullptr && !person.record->lineage.empty();
            }))
            return;
        const TreeItemList& tree = m_content.tree;
        std::unordered_map<qint32, int> personOf;
        for (int p = 0; p < shape.Count(); ++p)
            personOf.emplace(tree.entries[static_cast<size_t>(shape.FirstEntry(p))].personId, p);
        const std::vector<QString> keys = GenealogyNodeKeys(tree);
        std::vector<int> entryAtLevel(2, 0);
        for (int i = 1; i <= tree.count; ++i) {
            const auto level = static_cast<size_t>(levels[static_cast<size_t>(i)]);
            if (level >= entryAtLevel.size())
                entryAtLevel.resize(level + 1, 0);
            entryAtLevel[level] = i;
            const auto person = personOf.find(tree.entries[static_cast<size_t>(i)].personId);
            if (level < 2 || person == personOf.end())
                continue;
            const PersonRecord* record = m_persons[static_cast<size_t>(person->second)].record;
            const auto parent =
                personOf.find(tree.entries[static_cast<size_t>(entryAtLevel[level - 1])].personId);
            if (record == nullptr || parent == personOf.end())
                continue;
            for (const PersonLineage& lineage : record->lineage)
                if (lineage.otherNode == keys[static_cast<size_t>(i)])
                    members[static_cast<size_t>(person->second)].adoptions.emplace_back(
                        parent->second, lineage.kind);
        }
        // A person is born to one family: of the parents the lineage does
        // not name, those after the first took the person in as well.
        for (int p = 0; p < shape.Count(); ++p) {
            const PersonRecord* record = m_persons[static_cast<size_t>(p)].record;
            if (record == nullptr || record->lineage.empty())
                continue;
            std::vector<std::pair<int, QString>>& adoptions =
                members[static_cast<size_t>(p)].adoptions;
            bool born = false;
            for (int parent : shape.Parents(p)) {
                if (std::any_of(adoptions.begin(), adoptions.end(),
                                [&](const auto& adoption) { return adoption.first == parent; }))
                    continue;
                if (born)
                    adoptions.emplace_back(parent, QString());
                born = true;
            }
        }
        FindBirthNodes(levels, personOf, members);
    }

    // The node of each person where it was born, the first not under a
    // parent who took it in: a reader orders the children of a family's
    // several wives by the records, which go in the order of these nodes.
    void FindBirthNodes(const std::vector<int>& levels,
                        const std::unordered_map<qint32, int>& personOf,
                        const std::vector<FamilyMember>& members) {
        const TreeItemList& tree = m_content.tree;
        std::vector<bool> found(m_persons.size(), false);
        std::vector<int> personAtLevel(2, -1);
        for (int i = 1; i <= tree.count; ++i) {
            const auto level = static_cast<size_t>(levels[static_cast<size_t>(i)]);
            if (level >= personAtLevel.size())
                personAtLevel.resize(level + 1, -1);
            const auto person = personOf.find(tree.entries[static_cast<size_t>(i)].personId);
            personAtLevel[level] = person == personOf.end() ? -1 : person->second;
            if (person == personOf.end() || found[static_cast<size_t>(person->second)])
                continue;
            const int parent = level > 1 ? personAtLevel[level - 1] : -1;
            const std::vector<std::pair<int, QString>>& adoptions =
                members[static_cast<size_t>(person->second)].adoptions;
            if (std::none_of(adoptions.begin(), adoptions.end(),
                             [&](const auto& adoption) { return adoption.first == parent; })) {
                found[static_cast<size_t>(person->second)] = true;
                m_birthEntries[static_cast<size_t>(person->second)] = i;
            }
        }
    }

    const PersonFields* FieldsOf(qint32 personId) const {
        const auto found = m_content.records.find(personId);
        return found == m_content.records.end() ? nullptr : &found->second;
    }

    void Header() {
        m_out.Text(0, "HEAD");
        m_out.Text(1, "SOUR", QStringLiteral("KELDO"));
        m_out.Text(2, "NAME", QStringLiteral("Morva族谱"));
        m_out.Pointer(1, "SUBM", 'U', 1);
        m_out.Text(1, "GEDC");
        m_out.Text(2, "VERS", QStringLiteral("5.5.1"));
        m_out.Text(2, "FORM", QStringLiteral("LINEAGE-LINKED"));
        m_out.Text(1, "CHAR", QStringLiteral("UTF-8"));
        const GenealogyRecord& genealogy = m_content.genealogy;
        if (genealogy.generationPoem != GenealogyRecord{}.generationPoem ||
            genealogy.poemStart != GenealogyRecord{}.poemStart)
            m_out.Text(1, "NOTE", GenerationPoemNote(genealogy));
        m_out.Record('U', 1, "SUBM");
        m_out.Text(1, "NAME", QStringLiteral("Morva族谱"));
    }

    // `text` in UTF-8, in a buffer kept from text to text: a clan has
    // hundreds of thousands of them.  Valid until the next call.
    QByteArrayView Utf8Of(const CodePageText& text) {
        m_utf8.clear();
        codepage::AppendUtf8(text, m_utf8);
        return QByteArrayView(m_utf8.data(), qsizetype(m_utf8.size()));
    }

    void Utf8Text(int level, QByteArrayView tag, const CodePageText& text) {
        m_out.Utf8Text(level, tag, Utf8Of(text));
    }

    void Part(QByteArrayView tag, std::string_view part) {
        m_out.Utf8Text(2, tag, QByteArrayView(part.data(), qsizetype(part.size())));
    }

    // A name with its parts: GIVN and SURN where blanks part the words, or
    // where the given name is not what a reader would cut off; the title of
    // a woman known by her surname as NSFX, after a GIVN of nothing, as
    // readers otherwise take what follows the surname for a given name.
    void Name(const QString& name, const QString& surname = {}, const QString& given = {}) {
        const QByteArray utf8 = name.toUtf8();
        const GedcomName parts = GedcomName::Of(std::string_view(utf8.data(), size_t(utf8.size())));
        parts.AppendValue(m_name);
        m_out.Utf8Text(1, "NAME", QByteArrayView(m_name.data(), qsizetype(m_name.size())));
        if (!parts.spaced && !given.isEmpty()) {
            m_out.Text(2, "GIVN", given);
            if (!surname.isEmpty())
                m_out.Text(2, "SURN", surname);
            return;
        }
        // The slashes alone say it of a Chinese name with a given name;
        // readers of Western names look for the parts.
        if (!parts.spaced && parts.suffix.empty())
            return;
        if (!parts.given.empty() || !parts.spaced)
            Part("GIVN", parts.given);
        if (!parts.surname.empty())
            Part("SURN", parts.surname);
        if (!parts.suffix.empty())
            Part("NSFX", parts.suffix);
    }

    // The date as typed at `level`: the date it means with the text itself
    // as a note, a GEDCOM date as it stands, or else the note alone (or, for
    // `asPhrase`, the text as a date phrase, so that a note of the event's
    // own is never taken for it).
    // `utf8` is the text in UTF-8 where the caller has it, else empty.
    void Date(int level, const QString& text, QByteArrayView utf8, bool asPhrase) {
        if (text.isEmpty())
            return;
        const auto note = [&](QByteArrayView tag) {
            if (utf8.isEmpty())
                m_out.Text(level, tag, text);
            else
                m_out.Utf8Text(level, tag, utf8);
        };
        if (const std::optional<EventDate> date = m_interpret ? m_interpret(text) : std::nullopt) {
            m_out.Value(level, "DATE", GedcomDateValue(*date));
            note("NOTE");
        } else if (IsGedcomDateValue(text)) {
            // An approximate date, a range or a period as another program
            // wrote it: the date itself, which says it all.
            m_out.Value(level, "DATE", text.toUtf8());
        } else if (asPhrase) {
            m_out.Text(level, "DATE", QLatin1Char('(') + text + QLatin1Char(')'));
        } else {
            note("NOTE");
        }
    }

    // A birth, death or burial with its date as typed and its place.
    void Event(QByteArrayView tag, const QString& typed, const QString& place = {}) {
        if (typed.isEmpty() && place.isEmpty())
            return;
        m_out.Utf8Text(1, tag, {});
        Date(2, typed, {}, false);
        if (!place.isEmpty())
            m_out.Text(2, "PLAC", place);
    }

    void Event(QByteArrayView tag, const CodePageText& typed, const CodePageText& place = {}) {
        if (typed.isEmpty() && place.isEmpty())
            return;
        m_out.Utf8Text(1, tag, {});
        const QByteArrayView utf8 = Utf8Of(typed);
        Date(2, QString::fromUtf8(utf8), utf8, false);
        if (!place.isEmpty())
            Utf8Text(2, "PLAC", place);
    }

    // The name comes from the person's first node, not from the record's personName.
    const CodePageText& NameOf(const FamilyShape& shape, int p) const {
        return m_content.tree.entries[static_cast<size_t>(shape.FirstEntry(p))].text;
    }

    void Fact(const QString& value, const QString& type) {
        if (value.isEmpty())
            return;
        m_out.Text(1, "FACT", value);
        m_out.Text(2, "TYPE", type);
    }

    // 字, 号 and the other names, each a further name of the kind its note says.
    void FurtherNames(const PersonRecord& record) {
        const auto further = [&](const QString& kind, const QString& text) {
            if (text.isEmpty())
                return;
            m_out.Text(1, "NAME", text);
            m_out.Utf8Text(2, "TYPE", "aka");
            if (!kind.isEmpty())
                m_out.Text(2, "NOTE", kind);
        };
        further(kGedcomCourtesyKind, record.courtesyName);
        further(kGedcomArtKind, record.artName);
        for (const PersonName& name : record.otherNames)
            further(name.kind, name.text);
    }

    void PersonEvents(const PersonRecord& record) {
        if (!record.residence.isEmpty()) {
            m_out.Utf8Text(1, "RESI", {});
            m_out.Text(2, "PLAC", record.residence);
        }
        for (const PersonEvent& event : record.events) {
            const QByteArrayView tag = EventTag(event.kind);
            const bool described = tag == "OCCU" || tag == "EDUC";
            m_out.Text(1, tag, described ? event.note : QString());
            if (tag == "EVEN" ? !event.kind.isEmpty() : tag == "RESI")
                m_out.Text(2, "TYPE", event.kind);
            Date(2, event.date, {}, true);
            if (!event.place.isEmpty())
                m_out.Text(2, "PLAC", event.place);
            if (!described && !event.note.isEmpty())
                m_out.Text(2, "NOTE", event.note);
        }
    }

    void WriteRecord(const PersonRecord& record) {
        if (record.privacy != PersonPrivacy::Public)
            m_out.Utf8Text(1, "RESN",
                           record.privacy == PersonPrivacy::Private ? "privacy" : "confidential");
        Fact(record.rank, kGedcomRankType);
        Fact(record.branch, kGedcomBranchType);
        if (record.living)
            Fact(*record.living ? kGedcomYes : kGedcomNo, kGedcomLivingType);
    }

    void WritePerson(const FamilyShape& shape, const GedcomFamilies& families,
                     const std::vector<FamilyMember>& members, int p) {
        const Person& person = m_persons[static_cast<size_t>(p)];
        const PersonFields* fields = person.fields;
        const PersonRecord* record = person.record;
        m_out.Record('I', p + 1, "INDI");
        if (const CodePageText& name = NameOf(shape, p); !name.isEmpty()) {
            Name(codepage::Decode(name));
            if (record != nullptr && !(record->courtesyName + record->artName).isEmpty())
                m_out.Text(2, "NICK",
                           record->courtesyName.isEmpty() ? record->artName : record->courtesyName);
        }
        if (record != nullptr)
            FurtherNames(*record);
        m_out.Utf8Text(1, "SEX", SexCode(person.sex));
        m_out.Number(1, "FACT", shape.Generation(p));
        m_out.Text(2, "TYPE", kGedcomGenerationType);
        if (record != nullptr)
            WriteRecord(*record);
        if (fields != nullptr) {
            Event("BIRT", fields->birth);
            Event("DEAT", fields->death);
            Event("BURI", {}, fields->burial);
        }
        if (record != nullptr)
            PersonEvents(*record);
        if (fields != nullptr && !fields->description.isEmpty())
            Utf8Text(1, "NOTE", fields->description);
        if (record != nullptr)
            for (const PersonCitation& citation : record->citations) {
                m_out.Pointer(1, "SOUR", 'S', citation.source);
                if (!citation.page.isEmpty())
                    m_out.Text(2, "PAGE", citation.page);
                if (!citation.note.isEmpty())
                    m_out.Text(2, "NOTE", citation.note);
            }
        WriteParents(shape, families, members[static_cast<size_t>(p)], p);
        for (int family : families.FamiliesOf(p))
            m_out.Pointer(1, "FAMS", 'F', family + 1);
        const std::span<const PersonSpouse> spouses = members[static_cast<size_t>(p)].spouses;
        for (size_t k = 0; k < spouses.size(); ++k)
            if (families.PartnerOf(p, static_cast<int>(k)) < 0)
                WriteSpouse(spouses[k], SpouseSex(person.sex), families.FamiliesOf(p)[k]);
    }

    // The families the person is a child of: PEDI says which took the
    // person in, and a note of what kind, once a family did.
    void WriteParents(const FamilyShape& shape, const GedcomFamilies& families,
                      const FamilyMember& member, int p) {
        for (int parent : shape.Parents(p)) {
            m_out.Pointer(1, "FAMC", 'F', families.FamilyOfChild(parent, p) + 1);
            if (member.adoptions.empty())
                continue;
            const auto adoption =
                std::find_if(member.adoptions.begin(), member.adoptions.end(),
                             [&](const auto& taken) { return taken.first == parent; });
            if (adoption == member.adoptions.end()) {
                m_out.Utf8Text(2, "PEDI", "birth");
                continue;
            }
            m_out.Utf8Text(2, "PEDI", "adopted");
            if (!adoption->second.isEmpty())
                m_out.Text(2, "NOTE", adoption->second);
        }
    }

    void WriteSpouse(const PersonSpouse& spouse, PersonSex sex, int family) {
        m_out.Record('P', ++m_spouses, "INDI");
        if (!spouse.FullName().isEmpty())
            Name(spouse.FullName(), spouse.surname, spouse.givenName);
        m_out.Utf8Text(1, "SEX", SexCode(sex));
        Fact(spouse.origin, kGedcomOriginType);
        Event("BIRT", spouse.birth);
        Event("DEAT", spouse.death);
        Event("BURI", {}, spouse.burial);
        if (!spouse.note.isEmpty())
            m_out.Text(1, "NOTE", spouse.note);
        m_out.Pointer(1, "FAMS", 'F', family + 1);
        m_spouseOfFamily[static_cast<size_t>(family)] = m_spouses;
    }

    // Whether a reader makes the person one of the tree whatever a family
    // without children says: of parents, with children, or the spouse of
    // two persons of the tree.
    bool Anchored(const FamilyShape& shape, const GedcomFamilies& families, int p) const {
        if (!shape.Parents(p).empty() || !shape.Children(p).empty())
            return true;
        int partners = 0;
        for (int k = 0; k < m_spouseCounts[static_cast<size_t>(p)]; ++k)
            partners += families.PartnerOf(p, k) >= 0 ? 1 : 0;
        return partners > 1;
    }

    void WriteFamily(const FamilyShape& shape, const GedcomFamilies& families, int f) {
        const GedcomFamilies::Family& family = families.At(f);
        m_out.Record('F', f + 1, "FAM");
        const Person& head = m_persons[static_cast<size_t>(family.head)];
        // The head is the wife when she is a woman, or of no known sex
        // beside a man of the tree.
        const bool wife = head.sex == PersonSex::Female ||
                          (head.sex == PersonSex::Unknown && family.partner >= 0 &&
                           m_persons[static_cast<size_t>(family.partner)].sex == PersonSex::Male);
        const auto partner = [&](QByteArrayView tag) {
            if (family.spouse < 0)
                return;
            if (family.partner >= 0)
                m_out.Pointer(1, tag, 'I', family.partner + 1);
            else
                m_out.Pointer(1, tag, 'P', m_spouseOfFamily[static_cast<size_t>(f)]);
        };
        if (wife)
            partner("HUSB");
        m_out.Pointer(1, wife ? "WIFE" : "HUSB", 'I', family.head + 1);
        if (!wife)
            partner("WIFE");
        // The family stands in the tree under the wife: her children, the
        // head's or the partner's, which a reader would hang under her
        // husband; or, childless, the wife of no parents, beside whom a
        // reader would make her husband one of the tree: one not of the
        // tree, or one who is of it anyway while she is by this family alone.
        const bool line = !families.Children(f).empty() ? wife != family.partnersChildren
                          : family.partner < 0
                              ? wife && shape.Parents(family.head).empty()
                              : !Anchored(shape, families, wife ? family.head : family.partner) &&
                                    Anchored(shape, families, wife ? family.partner : family.head);
        if (family.spouse >= 0 && line)
            m_out.Utf8Text(1, kGedcomLineTag, "WIFE");
        if (family.spouse >= 0) {
            const PersonRecord* record = head.record;
            const QString role = record != nullptr
                                     ? record->spouses[static_cast<size_t>(family.spouse)].role
                                     : QString();
            if (!role.isEmpty()) {
                m_out.Utf8Text(1, "MARR", {});
                m_out.Text(2, "TYPE", role);
            }
        }
        for (int child : families.Children(f))
            m_out.Pointer(1, "CHIL", 'I', child + 1);
    }

    const GenealogyContent& m_content;
    const DateInterpreter& m_interpret;
    std::vector<Person> m_persons;
    GedcomWriter m_out;
    std::string m_utf8;
    std::string m_name;
    int m_spouses = 0;                 // spouse INDI records written
    std::vector<int> m_spouseOfFamily; // the spouse record of each family
    std::vector<int> m_spouseCounts;   // of each person
    std::vector<int> m_birthEntries;   // of each person: the entry of its birth node
};

} // namespace

std::optional<QByteArray> ExportGedcom(const GenealogyContent& content,
                                       const DateInterpreter& interpret,
                                       const WorkProgress& progress) {
    return Exporter(content, interpret).Run(progress);
}
