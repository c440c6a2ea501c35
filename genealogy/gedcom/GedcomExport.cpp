#include "GedcomExport.h"

#include "CodePage.h"
#include "FamilyShape.h"
#include "GedcomName.h"
#include "GedcomWriter.h"
#include "GenealogyNodeKeys.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// What the file says of a person beyond the tree's shape.
struct Person {
    const PersonFields* record = nullptr;
    bool hasSpouse = false;                              // the record names a spouse
    PersonSex sex = PersonSex::Male;                     // what a node without a fuller record is
    int family = -1;                                     // the family the person heads
    const std::vector<PersonLineage>* lineage = nullptr; // of the fuller record
    std::vector<int> adoptingParents; // under whom the nodes of the lineage stand
};

bool HasSpouse(const PersonFields* record) {
    return record != nullptr && !(record->spouseName.isEmpty() && record->spouseBirth.isEmpty() &&
                                  record->spouseDeath.isEmpty() && record->spouseBurial.isEmpty());
}

QByteArrayView SexCode(PersonSex sex) {
    switch (sex) {
    case PersonSex::Male: return "M";
    case PersonSex::Female: return "F";
    case PersonSex::Unknown: break;
    }
    return "U";
}

class Exporter {
public:
    Exporter(const GenealogyContent& content, const DateInterpreter& interpret)
        : m_content(content), m_interpret(interpret) {}

    std::optional<QByteArray> Run(const WorkProgress& progress) {
        const std::vector<int> levels = m_content.tree.Levels();
        if (levels.empty())
            return std::nullopt;
        const FamilyShape shape(m_content.tree, levels);
        const int total = shape.Count();
        m_persons.resize(static_cast<size_t>(total));
        // Short loops, each over all persons: the records lie all over the
        // heap, and a short loop waits for many of them at once.
        for (int p = 0; p < total; ++p) {
            Person& person = m_persons[static_cast<size_t>(p)];
            const qint32 id =
                m_content.tree.entries[static_cast<size_t>(shape.FirstEntry(p))].personId;
            person.record = RecordOf(id);
            if (const auto fuller = m_content.personRecords.find(id);
                fuller != m_content.personRecords.end()) {
                person.sex = fuller->second.sex;
                if (!fuller->second.lineage.empty())
                    person.lineage = &fuller->second.lineage;
            }
        }
        FindAdoptingParents(shape, levels);
        int families = 0;
        for (int p = 0; p < total; ++p) {
            Person& person = m_persons[static_cast<size_t>(p)];
            person.hasSpouse = HasSpouse(person.record);
            if (!shape.Children(p).empty() || person.hasSpouse)
                person.family = families++;
        }
        Header();
        m_out.Reserve(qsizetype(total) * 512);
        for (int p = 0; p < total; ++p) {
            if (progress && p % 1024 == 0 && !progress(p, total))
                return std::nullopt;
            WritePerson(shape, p);
        }
        for (int p = 0; p < total; ++p)
            WriteFamily(shape, p);
        m_out.Text(0, "TRLR");
        if (progress && !progress(total, total))
            return std::nullopt;
        return m_out.Take();
    }

private:
    // The parents under whom stand the nodes that each person's lineage
    // names: the families that took the person in.
    void FindAdoptingParents(const FamilyShape& shape, const std::vector<int>& levels) {
        if (std::none_of(m_persons.begin(), m_persons.end(),
                         [](const Person& person) { return person.lineage != nullptr; }))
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
            Person& child = m_persons[static_cast<size_t>(person->second)];
            const auto parent =
                personOf.find(tree.entries[static_cast<size_t>(entryAtLevel[level - 1])].personId);
            if (child.lineage == nullptr || parent == personOf.end() ||
                std::none_of(child.lineage->begin(), child.lineage->end(),
                             [&](const PersonLineage& lineage) {
                                 return lineage.otherNode == keys[static_cast<size_t>(i)];
                             }))
                continue;
            child.adoptingParents.push_back(parent->second);
        }
    }

    const PersonFields* RecordOf(qint32 personId) const {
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

    void Name(const CodePageText& name) {
        if (name.isEmpty())
            return;
        const QByteArrayView utf8 = Utf8Of(name);
        const GedcomName parts = GedcomName::Of(std::string_view(utf8.data(), size_t(utf8.size())));
        parts.AppendValue(m_name);
        m_out.Utf8Text(1, "NAME", QByteArrayView(m_name.data(), qsizetype(m_name.size())));
        if (!parts.spaced)
            return;
        // The slashes already say it of a Chinese name; readers of Western
        // names look for the parts.
        if (!parts.given.empty())
            m_out.Utf8Text(2, "GIVN",
                           QByteArrayView(parts.given.data(), qsizetype(parts.given.size())));
        if (!parts.surname.empty())
            m_out.Utf8Text(2, "SURN",
                           QByteArrayView(parts.surname.data(), qsizetype(parts.surname.size())));
    }

    // An event with the date as typed: the date it means, if any, and the
    // text itself as a note.
    void Event(QByteArrayView tag, const CodePageText& typed, const CodePageText& place = {}) {
        if (typed.isEmpty() && place.isEmpty())
            return;
        m_out.Utf8Text(1, tag, {});
        if (!typed.isEmpty()) {
            const QByteArrayView bytes = Utf8Of(typed);
            const QString text = QString::fromUtf8(bytes);
            if (const std::optional<EventDate> date =
                    m_interpret ? m_interpret(text) : std::nullopt) {
                m_out.Value(2, "DATE", GedcomDateValue(*date));
                m_out.Utf8Text(2, "NOTE", bytes);
            } else if (IsGedcomDateValue(text)) {
                // An approximate date, a range or a period as another
                // program wrote it: the date itself, which says it all.
                m_out.Value(2, "DATE", bytes);
            } else {
                m_out.Utf8Text(2, "NOTE", bytes);
            }
        }
        if (!place.isEmpty())
            Utf8Text(2, "PLAC", place);
    }

    const CodePageText& NameOf(const FamilyShape& shape, int p) const {
        return m_content.tree.entries[static_cast<size_t>(shape.FirstEntry(p))].text;
    }

    void WritePerson(const FamilyShape& shape, int p) {
        const Person& person = m_persons[static_cast<size_t>(p)];
        const PersonFields* record = person.record;
        m_out.Record('I', p + 1, "INDI");
        Name(NameOf(shape, p));
        m_out.Utf8Text(1, "SEX", SexCode(person.sex));
        m_out.Number(1, "FACT", shape.Generation(p));
        m_out.Utf8Text(2, "TYPE", "世代");
        if (record != nullptr) {
            Event("BIRT", record->birth);
            Event("DEAT", record->death);
            Event("BURI", {}, record->burial);
            if (!record->description.isEmpty())
                Utf8Text(1, "NOTE", record->description);
        }
        // Without a lineage the first node is the person's own family and
        // the others took the person in.
        bool first = true;
        for (int parent : shape.Parents(p)) {
            m_out.Pointer(1, "FAMC", 'F', m_persons[static_cast<size_t>(parent)].family + 1);
            const bool adopted = person.lineage != nullptr
                                     ? std::ranges::find(person.adoptingParents, parent) !=
                                           person.adoptingParents.end()
                                     : !first;
            if (adopted)
                m_out.Utf8Text(2, "PEDI", "adopted");
            first = false;
        }
        if (person.family >= 0)
            m_out.Pointer(1, "FAMS", 'F', person.family + 1);
        if (person.hasSpouse) {
            m_out.Record('S', p + 1, "INDI");
            Name(record->spouseName);
            m_out.Utf8Text(1, "SEX", "F");
            Event("BIRT", record->spouseBirth);
            Event("DEAT", record->spouseDeath);
            Event("BURI", {}, record->spouseBurial);
            m_out.Pointer(1, "FAMS", 'F', person.family + 1);
        }
    }

    void WriteFamily(const FamilyShape& shape, int p) {
        const Person& person = m_persons[static_cast<size_t>(p)];
        if (person.family < 0)
            return;
        m_out.Record('F', person.family + 1, "FAM");
        m_out.Pointer(1, "HUSB", 'I', p + 1);
        if (person.hasSpouse)
            m_out.Pointer(1, "WIFE", 'S', p + 1);
        for (int child : shape.Children(p))
            m_out.Pointer(1, "CHIL", 'I', child + 1);
    }

    const GenealogyContent& m_content;
    const DateInterpreter& m_interpret;
    std::vector<Person> m_persons;
    GedcomWriter m_out;
    std::string m_utf8;
    std::string m_name;
};

} // namespace

std::optional<QByteArray> ExportGedcom(const GenealogyContent& content,
                                       const DateInterpreter& interpret,
                                       const WorkProgress& progress) {
    return Exporter(content, interpret).Run(progress);
}
