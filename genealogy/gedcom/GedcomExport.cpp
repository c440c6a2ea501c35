#include "GedcomExport.h"

#include "ChineseSurname.h"
#include "CodePage.h"
#include "GedcomWriter.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// One person of the file: the first node carrying the person's id, and the
// persons and families around it.
struct Person {
    int entry = 0;
    int generation = 0;
    std::vector<int> children; // persons, in tree order, each once
    std::vector<int> childOf;  // families, the first the family of the first node
    int family = -1;           // the family the person heads
    const PersonFields* record = nullptr;
};

// The persons of the tree in the order their first nodes come.
class FamilyShape {
public:
    FamilyShape(const TreeItemList& tree, const std::vector<int>& levels) {
        std::vector<int> personAtLevel(2, -1);
        std::unordered_set<qint64> links;
        for (int i = 1; i <= tree.count; ++i) {
            const int person = PersonOf(tree.entries[static_cast<size_t>(i)].personId, i);
            const int level = levels[static_cast<size_t>(i)];
            if (m_persons[static_cast<size_t>(person)].entry == 0)
                m_persons[static_cast<size_t>(person)] = Person{i, level, {}, {}, -1, nullptr};
            if (static_cast<size_t>(level) >= personAtLevel.size())
                personAtLevel.resize(static_cast<size_t>(level) + 1, -1);
            personAtLevel[static_cast<size_t>(level)] = person;
            const int parent = level > 1 ? personAtLevel[static_cast<size_t>(level - 1)] : -1;
            if (parent >= 0 && links.insert(qint64(parent) << 32 | person).second)
                m_persons[static_cast<size_t>(parent)].children.push_back(person);
        }
    }

    std::vector<Person>& Persons() { return m_persons; }

private:
    // Nodes without a person id (0) are persons of their own.
    int PersonOf(qint32 personId, int entry) {
        const qint64 key = personId != 0 ? personId : -qint64(entry);
        const auto [found, added] = m_index.emplace(key, static_cast<int>(m_persons.size()));
        if (added)
            m_persons.emplace_back();
        return found->second;
    }

    std::vector<Person> m_persons;
    std::unordered_map<qint64, int> m_index;
};

bool HasSpouse(const PersonFields* record) {
    return record != nullptr && !(record->spouseName.isEmpty() && record->spouseBirth.isEmpty() &&
                                  record->spouseDeath.isEmpty() && record->spouseBurial.isEmpty());
}

class Exporter {
public:
    Exporter(const GenealogyContent& content, const DateInterpreter& interpret)
        : m_content(content), m_interpret(interpret) {}

    std::optional<QByteArray> Run(const WorkProgress& progress) {
        const std::vector<int> levels = m_content.tree.Levels();
        if (levels.empty())
            return std::nullopt;
        FamilyShape shape(m_content.tree, levels);
        std::vector<Person>& persons = shape.Persons();
        int families = 0;
        for (Person& person : persons) {
            person.record = RecordOf(person);
            if (!person.children.empty() || HasSpouse(person.record))
                person.family = families++;
        }
        for (const Person& person : persons)
            for (int child : person.children)
                persons[static_cast<size_t>(child)].childOf.push_back(person.family);
        Header();
        m_out.Reserve(qsizetype(persons.size()) * 512);
        const int total = static_cast<int>(persons.size());
        for (int p = 0; p < total; ++p) {
            if (progress && p % 1024 == 0 && !progress(p, total))
                return std::nullopt;
            WritePerson(p, persons[static_cast<size_t>(p)]);
        }
        for (int p = 0; p < total; ++p)
            WriteFamily(p, persons);
        m_out.Text(0, "TRLR");
        if (progress && !progress(total, total))
            return std::nullopt;
        return m_out.Take();
    }

private:
    const PersonFields* RecordOf(const Person& person) const {
        const auto found = m_content.records.find(
            m_content.tree.entries[static_cast<size_t>(person.entry)].personId);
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

    void Utf8Text(int level, QByteArrayView tag, const CodePageText& text) {
        const std::string utf8 = codepage::ToUtf8(text);
        m_out.Utf8Text(level, tag, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    }

    void Name(const CodePageText& name) {
        if (name.isEmpty())
            return;
        const std::string utf8 = codepage::ToUtf8(name);
        const ChineseName parts = SplitChineseName(utf8);
        std::string value;
        value.reserve(utf8.size() + 3);
        value.append(parts.given).append(" /").append(parts.surname).append("/");
        m_out.Utf8Text(1, "NAME", QByteArrayView(value.data(), qsizetype(value.size())));
    }

    // An event with the date as typed: the date it means, if any, and the
    // text itself as a note.
    void Event(QByteArrayView tag, const CodePageText& typed, const CodePageText& place = {}) {
        if (typed.isEmpty() && place.isEmpty())
            return;
        m_out.Utf8Text(1, tag, {});
        if (!typed.isEmpty()) {
            const std::string utf8 = codepage::ToUtf8(typed);
            const QByteArrayView bytes(utf8.data(), qsizetype(utf8.size()));
            if (const std::optional<EventDate> date =
                    m_interpret ? m_interpret(QString::fromUtf8(bytes)) : std::nullopt)
                m_out.Value(2, "DATE", GedcomDateValue(*date));
            m_out.Utf8Text(2, "NOTE", bytes);
        }
        if (!place.isEmpty())
            Utf8Text(2, "PLAC", place);
    }

    void WritePerson(int p, const Person& person) {
        const PersonFields* record = person.record;
        m_out.Record('I', p + 1, "INDI");
        Name(m_content.tree.entries[static_cast<size_t>(person.entry)].text);
        m_out.Utf8Text(1, "SEX", "M");
        m_out.Number(1, "FACT", person.generation);
        m_out.Utf8Text(2, "TYPE", "世代");
        if (record != nullptr) {
            Event("BIRT", record->birth);
            Event("DEAT", record->death);
            Event("BURI", {}, record->burial);
            if (!record->description.isEmpty())
                Utf8Text(1, "NOTE", record->description);
        }
        for (size_t i = 0; i < person.childOf.size(); ++i) {
            m_out.Pointer(1, "FAMC", 'F', person.childOf[i] + 1);
            if (i > 0)
                m_out.Utf8Text(2, "PEDI", "adopted");
        }
        if (person.family >= 0)
            m_out.Pointer(1, "FAMS", 'F', person.family + 1);
        if (HasSpouse(record)) {
            m_out.Record('S', p + 1, "INDI");
            Name(record->spouseName);
            m_out.Utf8Text(1, "SEX", "F");
            Event("BIRT", record->spouseBirth);
            Event("DEAT", record->spouseDeath);
            Event("BURI", {}, record->spouseBurial);
            m_out.Pointer(1, "FAMS", 'F', person.family + 1);
        }
    }

    void WriteFamily(int p, const std::vector<Person>& persons) {
        const Person& person = persons[static_cast<size_t>(p)];
        if (person.family < 0)
            return;
        m_out.Record('F', person.family + 1, "FAM");
        m_out.Pointer(1, "HUSB", 'I', p + 1);
        if (HasSpouse(person.record))
            m_out.Pointer(1, "WIFE", 'S', p + 1);
        for (int child : person.children)
            m_out.Pointer(1, "CHIL", 'I', child + 1);
    }

    const GenealogyContent& m_content;
    const DateInterpreter& m_interpret;
    GedcomWriter m_out;
};

} // namespace

std::optional<QByteArray> ExportGedcom(const GenealogyContent& content,
                                       const DateInterpreter& interpret,
                                       const WorkProgress& progress) {
    return Exporter(content, interpret).Run(progress);
}
