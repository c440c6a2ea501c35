#include "GedcomImport.h"

#include "CodePage.h"
#include "FirstSpouse.h"
#include "GedcomLines.h"
#include "GedcomName.h"
#include "GedcomText.h"
#include "GenealogyNodeKeys.h"
#include "WritableList.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <unordered_set>

namespace {

struct Individual {
    int line = 0;
    QString name;
    QString sex;
    QString birth;
    QString death;
    QString burial;
    QStringList notes;
    std::vector<int> childOf;   // families, the INDI's FAMC first
    std::vector<int> spouseIn;  // families, the INDI's FAMS first
    std::vector<int> adoptedIn; // families whose FAMC says PEDI adopted
};

struct Family {
    int husband = -1;
    int wife = -1;
    std::vector<int> children;
    std::vector<int> stepChildren; // of the partner who holds the family's children

    // Whom the children hang under: the husband, else the wife; -1 for none.
    [[nodiscard]] int Holder() const { return husband >= 0 ? husband : wife; }
    [[nodiscard]] int PartnerOf(int person) const { return person == husband ? wife : husband; }
};

void AddOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// M and F as a 族谱 has them; whatever else a file says, or no SEX at all,
// is a person of unknown sex.
PersonSex SexOf(const QString& code) {
    if (code.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return PersonSex::Male;
    if (code.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return PersonSex::Female;
    return PersonSex::Unknown;
}

// "INDI" and "BIRT" give "INDI.BIRT": where a tag stands, for the report.
QString Tagged(const QString& path, QStringView tag) {
    return path + QLatin1Char('.') + tag.toString();
}

class Importer {
public:
    Importer(const DateInterpreter& interpret, GedcomImport& result)
        : m_interpret(interpret), m_result(result) {}

    GedcomProblem Run(const QByteArray& bytes, const WorkProgress& progress) {
        const GedcomText decoded = DecodeGedcomBytes(bytes);
        if (!decoded.problem.ok())
            return decoded.problem;
        if (GedcomProblem problem = m_lines.Parse(decoded.text); !problem.ok())
            return problem;
        for (int i = 0; i < m_lines.SkippedLines(); ++i)
            m_result.report.Repaired(QStringLiteral("层级错乱的行"));
        if (GedcomProblem problem = CheckVersion(); !problem.ok())
            return problem;
        if (GedcomProblem problem = IndexRecords(); !problem.ok())
            return problem;
        ReadFamilies();
        if (GedcomProblem problem = ReadIndividuals(progress); !problem.ok())
            return problem;
        return BuildTree();
    }

private:
    GedcomProblem CheckVersion() const {
        const int head = m_lines.Records().front();
        const int gedc = m_lines.Child(head, u"GEDC");
        const int vers = gedc >= 0 ? m_lines.Child(gedc, u"VERS") : -1;
        if (vers < 0)
            return {};
        const QString version = m_lines.Value(vers).trimmed();
        if (version.startsWith(QLatin1Char('7')))
            return {GedcomProblemKind::Version7, m_lines[vers].number, version};
        if (version != QLatin1String("5.5") && !version.startsWith(QLatin1String("5.5.")))
            return {GedcomProblemKind::UnknownVersion, m_lines[vers].number, version};
        return {};
    }

    GedcomProblem IndexRecords() {
        for (const int record : m_lines.Records()) {
            const GedcomLine& line = m_lines[record];
            QHash<QString, int>* index = nullptr;
            if (line.tag == QLatin1String("INDI"))
                index = &m_individualIndex;
            else if (line.tag == QLatin1String("FAM"))
                index = &m_familyIndex;
            else if (line.tag == QLatin1String("NOTE"))
                index = &m_noteIndex;
            else if (line.tag != QLatin1String("HEAD") && line.tag != QLatin1String("TRLR") &&
                     line.tag != QLatin1String("SUBM") && line.tag != QLatin1String("SUBN"))
                m_result.report.Unheld(line.tag.toString());
            if (index == nullptr)
                continue;
            const QString xref = line.xref.toString();
            if (xref.isEmpty() && index != &m_noteIndex) {
                m_result.report.Unheld(line.tag.toString() + QStringLiteral("（无记录名）"));
                continue;
            }
            if (xref.isEmpty())
                continue; // a note without a name: nothing can point to it
            if (index->contains(xref))
                return {GedcomProblemKind::DuplicateXref, line.number,
                        QLatin1Char('@') + xref + QLatin1Char('@')};
            index->insert(xref, index == &m_noteIndex ? record : static_cast<int>(index->size()));
            if (index == &m_individualIndex)
                m_individuals.push_back(Individual{record, {}, {}, {}, {}, {}, {}, {}, {}, {}});
            else if (index == &m_familyIndex)
                m_familyLines.push_back(record);
        }
        m_families.resize(m_familyLines.size());
        return {};
    }

    // The record `line` points to in `index`; -1 when it names none, which
    // the import mends by leaving the pointer out.
    int Target(int line, const QHash<QString, int>& index) {
        const auto found = index.find(m_lines[line].Pointer().toString());
        if (found != index.end())
            return found.value();
        m_result.report.Repaired(QStringLiteral("指向不存在记录的引用"));
        return -1;
    }

    void UnheldChildren(int line, const QString& path, std::initializer_list<const char*> held) {
        for (int child = m_lines[line].firstChild; child >= 0; child = m_lines[child].nextSibling) {
            const QStringView tag = m_lines[child].tag;
            if (tag == QLatin1String("CONC") || tag == QLatin1String("CONT"))
                continue;
            if (std::none_of(held.begin(), held.end(),
                             [&](const char* name) { return tag == QLatin1String(name); }))
                m_result.report.Unheld(Tagged(path, tag));
        }
    }

    void ReadFamilies() {
        for (size_t f = 0; f < m_families.size(); ++f) {
            Family& family = m_families[f];
            const int record = m_familyLines[f];
            for (int c = m_lines[record].firstChild; c >= 0; c = m_lines[c].nextSibling) {
                const QStringView tag = m_lines[c].tag;
                const bool husband = tag == QLatin1String("HUSB");
                if (husband || tag == QLatin1String("WIFE")) {
                    int& partner = husband ? family.husband : family.wife;
                    const int person = Target(c, m_individualIndex);
                    if (partner >= 0)
                        m_result.report.Unheld(Tagged(QStringLiteral("FAM"), tag));
                    else
                        partner = person;
                } else if (tag == QLatin1String("CHIL")) {
                    const int child = Target(c, m_individualIndex);
                    if (child >= 0)
                        AddOnce(family.children, child);
                    if (child >= 0 && IsStepChild(c, family))
                        family.stepChildren.push_back(child);
                    UnheldChildren(c, QStringLiteral("FAM.CHIL"), {"_FREL", "_MREL", "PEDI"});
                } else {
                    m_result.report.Unheld(Tagged(QStringLiteral("FAM"), tag));
                }
            }
        }
    }

    // Whether the child of the CHIL `line` is only a stepchild of the one
    // the family's children hang under: a tree knows no such branch.
    bool IsStepChild(int line, const Family& family) const {
        const int relation = m_lines.Child(line, family.husband >= 0 ? u"_FREL" : u"_MREL");
        return relation >= 0 && m_lines.Value(relation).trimmed().startsWith(QLatin1String("step"),
                                                                             Qt::CaseInsensitive);
    }

    // Whether the FAMC `line` says the child was adopted into the family.
    bool IsAdoption(int line) const {
        const int pedigree = m_lines.Child(line, u"PEDI");
        return pedigree >= 0 && m_lines.Value(pedigree).trimmed().compare(QLatin1String("adopted"),
                                                                          Qt::CaseInsensitive) == 0;
    }

    // The date of a birth or death as the user would have typed it.
    QString DateText(const QString& value, const QStringList& notes, const QString& path) {
        const std::optional<EventDate> written = ParseGedcomDate(value);
        QString text;
        qsizetype usedNotes = 0;
        if (!notes.isEmpty() && (value.isEmpty() || (written && m_interpret &&
                                                     m_interpret(notes.front()) == written))) {
            text = notes.front();
            usedNotes = 1;
        } else if (written && m_interpret && m_interpret(WesternDateText(*written)) == written) {
            text = WesternDateText(*written);
        } else {
            text = value;
        }
        for (qsizetype i = usedNotes; i < notes.size(); ++i)
            m_result.report.Unheld(path + QStringLiteral(".NOTE"));
        return text;
    }

    // The text of a NOTE line or of the note record it points to; empty
    // for a pointer to no record.
    QString NoteText(int line) {
        if (m_lines[line].Pointer().isEmpty())
            return m_lines.Value(line);
        const int note = Target(line, m_noteIndex);
        return note >= 0 ? m_lines.Value(note) : QString();
    }

    void AddNote(QStringList& notes, int line) {
        if (QString text = NoteText(line); !text.isEmpty())
            notes.push_back(std::move(text));
    }

    // BIRT and DEAT give their date, BURI its place.
    void ReadEvent(int line, QString& field) {
        const QString path = Tagged(QStringLiteral("INDI"), m_lines[line].tag);
        const bool burial = m_lines[line].tag == QLatin1String("BURI");
        QString date;
        QString place;
        QStringList notes;
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const QStringView tag = m_lines[c].tag;
            if (tag == QLatin1String("DATE"))
                date = m_lines.Value(c).trimmed();
            else if (tag == QLatin1String("PLAC"))
                place = m_lines.Value(c).trimmed();
            else if (tag == QLatin1String("NOTE"))
                AddNote(notes, c);
            else
                m_result.report.Unheld(Tagged(path, tag));
        }
        if (!field.isEmpty()) {
            m_result.report.Unheld(path);
            return;
        }
        if (burial) {
            field = place;
            if (!date.isEmpty())
                m_result.report.Unheld(path + QStringLiteral(".DATE"));
            for (qsizetype i = 0; i < notes.size(); ++i)
                m_result.report.Unheld(path + QStringLiteral(".NOTE"));
            return;
        }
        field = DateText(date, notes, path);
        if (!place.isEmpty())
            m_result.report.Unheld(path + QStringLiteral(".PLAC"));
    }

    GedcomProblem ReadIndividual(Individual& person, int index) {
        bool named = false;
        for (int c = m_lines[person.line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const GedcomLine& line = m_lines[c];
            const QStringView tag = line.tag;
            if (tag == QLatin1String("NAME") && !named) {
                person.name = NameFromGedcom(m_lines.Value(c));
                // Told here, with its line, rather than when the tree is written.
                if (const qsizetype bytes = codepage::Encode(person.name).size();
                    bytes > kMaxNameBytes)
                    return {GedcomProblemKind::NameTooLong, line.number, QString::number(bytes)};
                named = true;
                UnheldChildren(c, QStringLiteral("INDI.NAME"), {"GIVN", "SURN"});
            } else if (tag == QLatin1String("SEX")) {
                person.sex = line.value.trimmed().toString();
            } else if (tag == QLatin1String("BIRT")) {
                ReadEvent(c, person.birth);
            } else if (tag == QLatin1String("DEAT")) {
                ReadEvent(c, person.death);
            } else if (tag == QLatin1String("BURI")) {
                ReadEvent(c, person.burial);
            } else if (tag == QLatin1String("NOTE")) {
                AddNote(person.notes, c);
            } else if (tag == QLatin1String("FAMC") || tag == QLatin1String("FAMS")) {
                const bool child = tag == QLatin1String("FAMC");
                const int family = Target(c, m_familyIndex);
                if (family < 0)
                    continue;
                AddOnce(child ? person.childOf : person.spouseIn, family);
                if (child)
                    AddOnce(m_families[static_cast<size_t>(family)].children, index);
                if (child && IsAdoption(c))
                    AddOnce(person.adoptedIn, family);
                UnheldChildren(c, Tagged(QStringLiteral("INDI"), tag), {"PEDI"});
            } else if (tag == QLatin1String("FACT") && m_lines.Child(c, u"TYPE") >= 0 &&
                       m_lines.Value(m_lines.Child(c, u"TYPE")).trimmed() ==
                           QStringLiteral("世代")) {
                continue; // the generation follows from the node's place
            } else {
                m_result.report.Unheld(Tagged(QStringLiteral("INDI"), tag));
            }
        }
        return {};
    }

    GedcomProblem ReadIndividuals(const WorkProgress& progress) {
        const int total = static_cast<int>(m_individuals.size());
        for (int i = 0; i < total; ++i) {
            if (progress && i % 1024 == 0 && !progress(i, total))
                return {GedcomProblemKind::Cancelled, 0, {}};
            if (GedcomProblem problem = ReadIndividual(m_individuals[static_cast<size_t>(i)], i);
                !problem.ok())
                return problem;
        }
        // A family names its members even where their INDI records do not.
        for (size_t f = 0; f < m_families.size(); ++f) {
            Family& family = m_families[f];
            for (const int step : family.stepChildren) {
                std::erase(family.children, step);
                std::erase(m_individuals[static_cast<size_t>(step)].childOf, static_cast<int>(f));
                m_result.report.Unheld(QStringLiteral("FAM.CHIL._FREL"));
            }
            for (const int child : family.children)
                AddOnce(m_individuals[static_cast<size_t>(child)].childOf, static_cast<int>(f));
            for (const int partner : {family.husband, family.wife})
                if (partner >= 0)
                    AddOnce(m_individuals[static_cast<size_t>(partner)].spouseIn,
                            static_cast<int>(f));
        }
        return {};
    }

    [[nodiscard]] const Family& FamilyAt(int f) const { return m_families[static_cast<size_t>(f)]; }
    [[nodiscard]] const Individual& PersonAt(int p) const {
        return m_individuals[static_cast<size_t>(p)];
    }

    [[nodiscard]] bool HasParents(int person) const {
        const std::vector<int>& families = PersonAt(person).childOf;
        return std::any_of(families.begin(), families.end(),
                           [&](int f) { return FamilyAt(f).Holder() >= 0; });
    }

    // Whether the person is a node, or only the spouse of one: a spouse
    // without parents, who heads no family with children of her own.
    [[nodiscard]] bool IsNode(int person) const {
        if (HasParents(person))
            return true;
        bool partnered = false;
        for (const int f : PersonAt(person).spouseIn) {
            const Family& family = FamilyAt(f);
            const int partner = family.PartnerOf(person);
            partnered = partnered || partner >= 0;
            if (family.husband == person &&
                (!family.children.empty() || (partner >= 0 && !HasParents(partner))))
                return true;
            if (family.husband < 0 && family.wife == person && !family.children.empty())
                return true;
        }
        return !partnered;
    }

    [[nodiscard]] std::vector<int> ChildrenOf(int person) const {
        std::vector<int> children;
        for (const int f : PersonAt(person).spouseIn)
            if (FamilyAt(f).Holder() == person)
                for (const int child : FamilyAt(f).children)
                    AddOnce(children, child);
        return children;
    }

    struct Node {
        int person;
        int childCount;
        bool adopted; // the node stands under a parent who adopted the person
    };

    // Whether `person` was adopted into a family that `parent` holds.
    [[nodiscard]] bool AdoptedBy(int person, int parent) const {
        const std::vector<int>& families = PersonAt(person).adoptedIn;
        return std::any_of(families.begin(), families.end(),
                           [&](int f) { return FamilyAt(f).Holder() == parent; });
    }

    GedcomProblem Emit(int person, int depth, int parent) {
        if (depth > kMaxGenerations)
            return {GedcomProblemKind::TooLarge, 0, QStringLiteral("%1 代").arg(kMaxGenerations)};
        if (m_onPath[static_cast<size_t>(person)])
            return {GedcomProblemKind::FamilyLoop, m_lines[PersonAt(person).line].number,
                    PersonAt(person).name};
        if (m_nodes.size() >= static_cast<size_t>(kMaxTreeNodes))
            return {GedcomProblemKind::TooLarge, 0, QStringLiteral("%1 人").arg(kMaxTreeNodes)};
        const size_t node = m_nodes.size();
        m_nodes.push_back({person, 0, parent >= 0 && AdoptedBy(person, parent)});
        m_onPath[static_cast<size_t>(person)] = true;
        m_emitted[static_cast<size_t>(person)] = true;
        for (const int child : m_children[static_cast<size_t>(person)]) {
            if (GedcomProblem problem = Emit(child, depth + 1, person); !problem.ok())
                return problem;
            ++m_nodes[node].childCount;
        }
        m_onPath[static_cast<size_t>(person)] = false;
        return {};
    }

    // One line of the life story for a spouse after the first.
    QString FurtherSpouse(const Individual& spouse) const {
        QStringList parts;
        if (!spouse.birth.isEmpty())
            parts << QStringLiteral("生：") + spouse.birth;
        if (!spouse.death.isEmpty())
            parts << QStringLiteral("卒：") + spouse.death;
        if (!spouse.burial.isEmpty())
            parts << QStringLiteral("葬：") + spouse.burial;
        QString line = QStringLiteral("配偶：") + spouse.name;
        if (!parts.isEmpty())
            line += QStringLiteral("（") + parts.join(QStringLiteral("；")) + QStringLiteral("）");
        return line;
    }

    PersonFields FieldsOf(int person) const {
        const Individual& self = PersonAt(person);
        PersonFields fields;
        fields.personName = codepage::Encode(self.name);
        fields.birth = codepage::Encode(self.birth);
        fields.death = codepage::Encode(self.death);
        fields.burial = codepage::Encode(self.burial);
        QStringList story = self.notes;
        bool first = true;
        for (const int f : self.spouseIn) {
            const int partner = FamilyAt(f).PartnerOf(person);
            if (partner < 0 || partner == person)
                continue;
            const Individual& spouse = PersonAt(partner);
            // A wife who stands in the tree herself, as a daughter of her
            // own family, is named in his story: as his spouse she would
            // be a second person on the next export.
            if (first && !m_isNode[static_cast<size_t>(partner)]) {
                fields.spouseName = codepage::Encode(spouse.name);
                fields.spouseBirth = codepage::Encode(spouse.birth);
                fields.spouseDeath = codepage::Encode(spouse.death);
                fields.spouseBurial = codepage::Encode(spouse.burial);
                first = false;
            } else {
                story << FurtherSpouse(spouse);
            }
        }
        fields.description = codepage::Encode(story.join(QLatin1Char('\n')));
        return fields;
    }

    void CountUnheldOf(int person, bool node) {
        if (!node)
            for (qsizetype i = 0; i < PersonAt(person).notes.size(); ++i)
                m_result.report.Unheld(QStringLiteral("INDI.NOTE（配偶）"));
    }

    // The fuller record of each person whose sex is not the default or who
    // was adopted: 养子 names the node under the adopting parent.  Its first
    // spouse is the one of the spouse fields, which saving it writes anew.
    void FillPersonRecords(const std::vector<qint32>& ids) {
        std::unordered_map<qint32, PersonRecord>& records = m_result.content.personRecords;
        for (size_t p = 0; p < ids.size(); ++p)
            if (const PersonSex sex = SexOf(m_individuals[p].sex);
                ids[p] != 0 && sex != PersonSex::Male)
                records[ids[p]].sex = sex;
        const TreeItemList& tree = m_result.content.tree;
        std::vector<QString> keys;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (!m_nodes[i].adopted)
                continue;
            if (keys.empty())
                keys = GenealogyNodeKeys(tree);
            records[tree.entries[i + 1].personId].lineage.push_back(
                {QStringLiteral("养子"), keys[i + 1]});
        }
        for (auto& [id, record] : records)
            if (const auto fields = m_result.content.records.find(id);
                fields != m_result.content.records.end())
                TakeFirstSpouse(fields->second, record);
    }

    GedcomProblem Fill() {
        TreeItemList& tree = m_result.content.tree;
        if (!tree.Allocate(static_cast<int>(m_nodes.size())))
            return {GedcomProblemKind::TooLarge, 0, QStringLiteral("%1 人").arg(kMaxTreeNodes)};
        tree.count = static_cast<quint16>(m_nodes.size());
        std::vector<qint32> ids(m_individuals.size(), 0);
        qint32 nextId = 0;
        int topLevel = 0;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            const int person = m_nodes[i].person;
            qint32& id = ids[static_cast<size_t>(person)];
            if (id == 0) {
                id = ++nextId;
                PersonFields fields = FieldsOf(person);
                PersonFields nameOnly;
                nameOnly.personName = fields.personName;
                if (fields != nameOnly)
                    m_result.content.records.emplace(id, std::move(fields));
            }
            TreeItemEntry& entry = tree.entries[i + 1];
            entry.personId = id;
            entry.text = codepage::Encode(PersonAt(person).name);
            entry.childCount = static_cast<quint16>(m_nodes[i].childCount);
            entry.state = 0;
            topLevel += m_topLevel.contains(i) ? 1 : 0;
        }
        tree.entries[0].childCount = static_cast<quint16>(topLevel);
        FillPersonRecords(ids);
        m_result.report.persons = static_cast<int>(m_nodes.size());
        m_result.report.records = static_cast<int>(m_result.content.records.size());
        return {};
    }

    GedcomProblem BuildTree() {
        const size_t count = m_individuals.size();
        m_onPath.assign(count, false);
        m_emitted.assign(count, false);
        m_children.resize(count);
        std::vector<bool>& node = m_isNode;
        node.assign(count, false);
        for (size_t p = 0; p < count; ++p) {
            node[p] = IsNode(static_cast<int>(p));
            if (node[p])
                m_children[p] = ChildrenOf(static_cast<int>(p));
            CountUnheldOf(static_cast<int>(p), node[p]);
        }
        for (size_t p = 0; p < count; ++p) {
            if (!node[p] || HasParents(static_cast<int>(p)))
                continue;
            m_topLevel.insert(m_nodes.size());
            if (GedcomProblem problem = Emit(static_cast<int>(p), 1, -1); !problem.ok())
                return problem;
        }
        for (size_t p = 0; p < count; ++p)
            if (node[p] && !m_emitted[p])
                return {GedcomProblemKind::FamilyLoop,
                        m_lines[PersonAt(static_cast<int>(p)).line].number,
                        PersonAt(static_cast<int>(p)).name};
        return Fill();
    }

    const DateInterpreter& m_interpret;
    GedcomImport& m_result;
    GedcomLines m_lines;
    QHash<QString, int> m_individualIndex;
    QHash<QString, int> m_familyIndex;
    QHash<QString, int> m_noteIndex; // to the line of the note record
    std::vector<Individual> m_individuals;
    std::vector<int> m_familyLines;
    std::vector<Family> m_families;
    std::vector<std::vector<int>> m_children;
    std::vector<bool> m_onPath;
    std::vector<bool> m_emitted;
    std::vector<bool> m_isNode;
    std::vector<Node> m_nodes;
    std::unordered_set<size_t> m_topLevel; // nodes at the top, by their place in m_nodes
};

} // namespace

GedcomImport ImportGedcom(const QByteArray& bytes, const DateInterpreter& interpret,
                          const WorkProgress& progress) {
    GedcomImport result;
    result.problem = Importer(interpret, result).Run(bytes, progress);
    if (!result.problem.ok())
        result = GedcomImport{{}, {}, result.problem};
    return result;
}
