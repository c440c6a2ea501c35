#include "GedcomImport.h"

#include "CodePage.h"
#include "FirstSpouse.h"
#include "GedcomKinds.h"
#include "GedcomLines.h"
#include "GedcomName.h"
#include "GedcomText.h"
#include "GenealogyNodeKeys.h"
#include "WritableList.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_set>

namespace {

struct Individual {
    int fileRecord = 0; // of the file's lines
    int number = 0;     // of its first line in the file
    QString name;
    QString surname; // of the name's SURN and GIVN, where they make the name
    QString givenName;
    QString nickname;
    PersonSex sex = PersonSex::Unknown;
    QString birth;
    QString death;
    QString burial;
    QString origin; // of a spouse
    QStringList notes;
    // Names, facts, events, citations and privacy, where the file gives
    // any: most persons of a file, spouses among them, have none.
    std::unique_ptr<PersonRecord> record;

    PersonRecord& Record() {
        if (!record)
            record = std::make_unique<PersonRecord>();
        return *record;
    }
    std::vector<int> childOf;  // families, the INDI's FAMC first
    std::vector<int> spouseIn; // families, the INDI's FAMS first
    // Families whose FAMC says the person was taken in, with the kind.
    std::vector<std::pair<int, QString>> adoptedIn;
};

struct Family {
    int husband = -1;
    int wife = -1;
    QString role; // of the wife, as the marriage's TYPE says
    std::vector<int> children;
    std::vector<int> stepChildren; // of the partner who holds the family's children
    bool wifesLine = false;        // the family is of the wife's line

    // Whom the children hang under, who stands in the tree for a couple
    // of neither's parents: the husband, else the wife, and the wife where
    // the family is of her line; -1 for none.
    [[nodiscard]] int Holder() const {
        return husband >= 0 && !(wifesLine && wife >= 0) ? husband : wife;
    }
    // The other of the couple; -1 for one the family does not name, whose
    // FAMS alone points to it.
    [[nodiscard]] int PartnerOf(int person) const {
        return person == husband ? wife : person == wife ? husband : -1;
    }
};

// Keeps the first place of a value, so the order in which sources are added decides the order of
// children and families.
void AddOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// M and F as a 族谱 has them; whatever else a file says, or no SEX at all,
// is a person of unknown sex.
PersonSex SexOf(QStringView code) {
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
        QByteArray converted; // the file in UTF-8, where it was not
        const GedcomUtf8 text = GedcomUtf8Of(bytes, converted);
        if (!text.problem.ok())
            return text.problem;
        if (GedcomProblem problem = m_lines.Parse(text.text); !problem.ok())
            return problem;
        for (int i = 0; i < m_lines.SkippedLines(); ++i)
            m_result.report.Repaired(QStringLiteral("层级错乱的行"));
        if (GedcomProblem problem = CheckVersion(); !problem.ok())
            return problem;
        ReadHeaderNotes();
        if (GedcomProblem problem = IndexRecords(); !problem.ok())
            return problem;
        ReadFamilies();
        if (GedcomProblem problem = ReadIndividuals(progress); !problem.ok())
            return problem;
        // All is read: the lines and the indexes of the records make way
        // for the tree.
        m_lines = GedcomLines();
        converted = QByteArray();
        for (QHash<QString, int>* index :
             {&m_individualIndex, &m_familyIndex, &m_noteIndex, &m_sourceIndex})
            *index = QHash<QString, int>();
        return BuildTree();
    }

private:
    GedcomProblem CheckVersion() {
        const int head = m_lines.Load(0);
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

    void ReadHeaderNotes() {
        const int head = m_lines.Load(0);
        for (int c = m_lines[head].firstChild; c >= 0; c = m_lines[c].nextSibling)
            if (m_lines[c].tag == QLatin1String("NOTE"))
                ReadGenerationPoemNote(m_lines.Value(c), m_result.content.genealogy);
    }

    GedcomProblem IndexRecords() {
        std::vector<int> sourceRecords;
        for (int record = 0; record < m_lines.RecordCount(); ++record) {
            const GedcomLine& line = m_lines[m_lines.Load(record)];
            QHash<QString, int>* index = nullptr;
            if (line.tag == QLatin1String("INDI"))
                index = &m_individualIndex;
            else if (line.tag == QLatin1String("FAM"))
                index = &m_familyIndex;
            else if (line.tag == QLatin1String("NOTE"))
                index = &m_noteIndex;
            else if (line.tag == QLatin1String("SOUR"))
                index = &m_sourceIndex;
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
            index->insert(xref, static_cast<int>(index->size()));
            if (index == &m_noteIndex)
                m_notes.push_back(m_lines.Value(0));
            else if (index == &m_individualIndex)
                m_individuals.emplace_back().fileRecord = record;
            else if (index == &m_familyIndex)
                m_familyRecords.push_back(record);
            else if (index == &m_sourceIndex)
                sourceRecords.push_back(record);
        }
        m_families.resize(m_familyRecords.size());
        ReadSources(sourceRecords);
        return {};
    }

    // The sources keep the numbers of their names where every name is "S"
    // and a number of its own, as this program writes them; otherwise
    // they are numbered in file order.
    void ReadSources(const std::vector<int>& records) {
        std::vector<qint32> ids;
        std::unordered_set<qint32> taken;
        for (const int record : records) {
            const QStringView xref = m_lines[m_lines.Load(record)].xref;
            bool number = false;
            const qint32 id = xref.startsWith(QLatin1Char('S')) ? xref.mid(1).toInt(&number) : 0;
            if (!number || id <= 0 || !taken.insert(id).second)
                break;
            ids.push_back(id);
        }
        std::vector<GenealogySource>& sources = m_result.content.genealogy.sources;
        for (size_t i = 0; i < records.size(); ++i) {
            const int line = m_lines.Load(records[i]);
            GenealogySource source;
            source.id = ids.size() == records.size() ? ids[i] : static_cast<qint32>(i + 1);
            for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
                const QStringView tag = m_lines[c].tag;
                if (tag == QLatin1String("TITL") && source.title.isEmpty())
                    source.title = m_lines.Value(c);
                else if (tag == QLatin1String("NOTE") && source.note.isEmpty())
                    source.note = NoteText(c);
                else
                    m_result.report.Unheld(Tagged(QStringLiteral("SOUR"), tag));
            }
            m_sourceIds.push_back(source.id);
            sources.push_back(std::move(source));
        }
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

    // Reports the tags below `line` that are not in `held`, one level deep. CONC and CONT carry on
    // the line's own text and are passed over.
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
            const int record = m_lines.Load(m_familyRecords[f]);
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
                } else if (tag == QLatin1String("MARR")) {
                    ReadMarriage(c, family);
                } else if (tag == QLatin1String(kGedcomLineTag) &&
                           m_lines.Value(c).trimmed() == QLatin1String("WIFE")) {
                    family.wifesLine = true;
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

    // The marriage's TYPE is the wife's role (原配, 继配, ...); what else it
    // says a genealogy does not keep.
    void ReadMarriage(int line, Family& family) {
        bool unheld = false;
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            if (m_lines[c].tag == QLatin1String("TYPE") && family.role.isEmpty())
                family.role = m_lines.Value(c).trimmed();
            else
                unheld = true;
        }
        if (unheld)
            m_result.report.Unheld(QStringLiteral("FAM.MARR"));
    }

    // Whether the child of the CHIL `line` is only a stepchild of the one
    // the family's children hang under: a tree knows no such branch.
    bool IsStepChild(int line, const Family& family) const {
        const int relation = m_lines.Child(line, family.husband >= 0 ? u"_FREL" : u"_MREL");
        return relation >= 0 && m_lines.Value(relation).trimmed().startsWith(QLatin1String("step"),
                                                                             Qt::CaseInsensitive);
    }

    // How the FAMC `line` says the child was taken into the family: the
    // kind its note names, 养子 for another note or none, 抚养 for a foster
    // child; empty for a child by birth.
    QString AdoptionKind(int line) {
        const int pedigree = m_lines.Child(line, u"PEDI");
        const QString value = pedigree >= 0 ? m_lines.Value(pedigree).trimmed() : QString();
        QString kind;
        if (value.compare(QLatin1String("foster"), Qt::CaseInsensitive) == 0)
            kind = kGedcomFosterKind;
        else if (value.compare(QLatin1String("adopted"), Qt::CaseInsensitive) == 0)
            kind = kGedcomAdoptedKind;
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            if (m_lines[c].tag != QLatin1String("NOTE"))
                continue;
            if (const QString note = NoteText(c); !kind.isEmpty() && IsLineageKind(note))
                kind = note;
            else
                m_result.report.Unheld(QStringLiteral("INDI.FAMC.NOTE"));
        }
        return kind;
    }

    // The date as the user would have typed it, from the DATE `value` and
    // the event's notes: the first note where it means that date (or, but
    // for `ofEvent`, where there is no date), then the date in Western
    // digits where it reads back so, then the date as written.  The date
    // phrase alone of `ofEvent` is its text.  `used` tells whether the
    // first note was taken.
    QString TypedDate(const QString& value, const QStringList& notes, bool ofEvent, bool& used) {
        const std::optional<EventDate> written = ParseGedcomDate(value);
        used =
            !notes.isEmpty() && ((!ofEvent && value.isEmpty()) ||
                                 (written && m_interpret && m_interpret(notes.front()) == written));
        if (used)
            return notes.front();
        if (written && m_interpret && m_interpret(WesternDateText(*written)) == written)
            return WesternDateText(*written);
        if (ofEvent && value.size() > 1 && value.startsWith(QLatin1Char('(')) &&
            value.endsWith(QLatin1Char(')')) && value.count(QLatin1Char('(')) == 1)
            return value.mid(1, value.size() - 2);
        return value;
    }

    // The date of a birth or death as the user would have typed it.
    QString DateText(const QString& value, const QStringList& notes, const QString& path) {
        bool used = false;
        QString text = TypedDate(value, notes, false, used);
        for (qsizetype i = used ? 1 : 0; i < notes.size(); ++i)
            m_result.report.Unheld(path + QStringLiteral(".NOTE"));
        return text;
    }

    // The text of a NOTE line or of the note record it points to; empty
    // for a pointer to no record.
    QString NoteText(int line) {
        if (m_lines[line].Pointer().isEmpty())
            return m_lines.Value(line);
        const int note = Target(line, m_noteIndex);
        return note >= 0 ? m_notes[static_cast<size_t>(note)] : QString();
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

    // The first NAME is the person's; its parts GIVN and SURN and its NICK
    // are kept for the names of a spouse and the further names.
    GedcomProblem ReadMainName(int line, Individual& person) {
        person.name = NameFromGedcom(m_lines.Value(line));
        // Told here, with its line, rather than when the tree is written.
        if (const qsizetype bytes = codepage::Encode(person.name).size(); bytes > kMaxNameBytes)
            return {GedcomProblemKind::NameTooLong, m_lines[line].number, QString::number(bytes)};
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const QStringView tag = m_lines[c].tag;
            const QString value = m_lines.Value(c).trimmed();
            if (tag == QLatin1String("GIVN"))
                person.givenName = value;
            else if (tag == QLatin1String("SURN"))
                person.surname = value;
            else if (tag == QLatin1String("NICK"))
                person.nickname = value;
            else if (tag == QLatin1String("NPFX") && IsSpacedScript(person.name.toStdString()) &&
                     !person.name.startsWith(value))
                person.name = value + QLatin1Char(' ') + person.name; // "Dr." and the like
            else if (tag == QLatin1String("NSFX") && person.name.contains(value))
                continue; // the name says it already
            else if (tag != QLatin1String("CONC") && tag != QLatin1String("CONT"))
                m_result.report.Unheld(Tagged(QStringLiteral("INDI.NAME"), tag));
        }
        return {};
    }

    // A further NAME: its NOTE names its kind (字, 号, 乳名, ...), else a
    // TYPE other than aka does.
    void ReadFurtherName(int line, Individual& person) {
        PersonName name{{}, NameFromGedcom(m_lines.Value(line))};
        QString type;
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const QStringView tag = m_lines[c].tag;
            if (tag == QLatin1String("NOTE") && name.kind.isEmpty())
                name.kind = NoteText(c);
            else if (tag == QLatin1String("TYPE"))
                type = m_lines.Value(c).trimmed();
            else if (tag != QLatin1String("GIVN") && tag != QLatin1String("SURN") &&
                     tag != QLatin1String("CONC") && tag != QLatin1String("CONT"))
                m_result.report.Unheld(Tagged(QStringLiteral("INDI.NAME"), tag));
        }
        if (name.kind.isEmpty() && type.compare(QLatin1String("aka"), Qt::CaseInsensitive) != 0)
            name.kind = type;
        PersonRecord& record = person.Record();
        if (name.kind == kGedcomCourtesyKind && record.courtesyName.isEmpty())
            record.courtesyName = name.text;
        else if (name.kind == kGedcomArtKind && record.artName.isEmpty())
            record.artName = name.text;
        else if (!name.text.isEmpty())
            record.otherNames.push_back(std::move(name));
    }

    // A FACT of a kind this program writes, by its TYPE.
    void ReadFact(int line, Individual& person) {
        const int typeLine = m_lines.Child(line, u"TYPE");
        const QString type = typeLine >= 0 ? m_lines.Value(typeLine).trimmed() : QString();
        const QString value = m_lines.Value(line).trimmed();
        PersonRecord& record = person.Record();
        if (type == kGedcomGenerationType)
            return; // the generation follows from the node's place
        if (type == kGedcomRankType && record.rank.isEmpty())
            record.rank = value;
        else if (type == kGedcomBranchType && record.branch.isEmpty())
            record.branch = value;
        else if (type == kGedcomOriginType && person.origin.isEmpty())
            person.origin = value;
        else if (type == kGedcomLivingType && (value == kGedcomYes || value == kGedcomNo))
            record.living = value == kGedcomYes;
        else
            m_result.report.Unheld(QStringLiteral("INDI.FACT"));
    }

    // RESI, OCCU, EDUC and EVEN.  A RESI of a place alone is where the
    // person lives; every other one an event of moving.
    void ReadRecordEvent(int line, Individual& person) {
        const QStringView tag = m_lines[line].tag;
        const QString path = Tagged(QStringLiteral("INDI"), tag);
        const bool described = tag == QLatin1String("OCCU") || tag == QLatin1String("EDUC");
        QString type;
        QString date;
        QString place;
        QStringList notes;
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const QStringView child = m_lines[c].tag;
            if (child == QLatin1String("TYPE") && !described)
                type = m_lines.Value(c).trimmed();
            else if (child == QLatin1String("DATE"))
                date = m_lines.Value(c).trimmed();
            else if (child == QLatin1String("PLAC"))
                place = m_lines.Value(c).trimmed();
            else if (child == QLatin1String("NOTE"))
                AddNote(notes, c);
            else if (child != QLatin1String("CONC") && child != QLatin1String("CONT"))
                m_result.report.Unheld(Tagged(path, child));
        }
        PersonRecord& record = person.Record();
        const bool resi = tag == QLatin1String("RESI");
        if (resi && type.isEmpty() && date.isEmpty() && notes.isEmpty() && !place.isEmpty() &&
            record.residence.isEmpty()) {
            record.residence = place;
            return;
        }
        PersonEvent event;
        event.kind = resi && type.isEmpty()         ? kGedcomMoveKind
                     : tag == QLatin1String("OCCU") ? kGedcomOccupationKind
                     : tag == QLatin1String("EDUC") ? kGedcomEducationKind
                                                    : type;
        bool used = false;
        event.date = TypedDate(date, notes, true, used);
        event.place = place;
        if (used)
            notes.removeFirst();
        const QString value = resi ? QString() : m_lines.Value(line).trimmed();
        if (!value.isEmpty() && value != QLatin1String("Y"))
            notes.prepend(value);
        event.note = notes.join(QLatin1Char('\n'));
        record.events.push_back(std::move(event));
    }

    // A SOUR that points to a source record, with its PAGE and NOTE.
    void ReadCitation(int line, Individual& person) {
        if (m_lines[line].Pointer().isEmpty()) {
            m_result.report.Unheld(QStringLiteral("INDI.SOUR"));
            return;
        }
        const int source = Target(line, m_sourceIndex);
        if (source < 0)
            return;
        PersonCitation citation;
        citation.source = m_sourceIds[static_cast<size_t>(source)];
        for (int c = m_lines[line].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const QStringView tag = m_lines[c].tag;
            if (tag == QLatin1String("PAGE") && citation.page.isEmpty())
                citation.page = m_lines.Value(c);
            else if (tag == QLatin1String("NOTE") && citation.note.isEmpty())
                citation.note = NoteText(c);
            else
                m_result.report.Unheld(Tagged(QStringLiteral("INDI.SOUR"), tag));
        }
        person.Record().citations.push_back(std::move(citation));
    }

    void ReadRestriction(int line, Individual& person) {
        const QString value = m_lines.Value(line).trimmed();
        if (value.compare(QLatin1String("privacy"), Qt::CaseInsensitive) == 0)
            person.Record().privacy = PersonPrivacy::Private;
        else if (value.compare(QLatin1String("confidential"), Qt::CaseInsensitive) == 0)
            person.Record().privacy = PersonPrivacy::Clan;
        else
            m_result.report.Unheld(QStringLiteral("INDI.RESN"));
    }

    // A NICK of the person's name that is neither 字 nor 号 is a name of its own.
    static void KeepNickname(Individual& person) {
        if (person.nickname.isEmpty())
            return;
        PersonRecord& record = person.Record();
        if (person.nickname != record.courtesyName && person.nickname != record.artName)
            record.otherNames.insert(record.otherNames.begin(),
                                     {kGedcomNicknameKind, person.nickname});
    }

    GedcomProblem ReadIndividual(Individual& person, int index) {
        bool named = false;
        const int head = m_lines.Load(person.fileRecord);
        person.number = m_lines[head].number;
        for (int c = m_lines[head].firstChild; c >= 0; c = m_lines[c].nextSibling) {
            const GedcomLine& line = m_lines[c];
            const QStringView tag = line.tag;
            if (tag == QLatin1String("NAME") && !named) {
                if (GedcomProblem problem = ReadMainName(c, person); !problem.ok())
                    return problem;
                named = true;
            } else if (tag == QLatin1String("NAME")) {
                ReadFurtherName(c, person);
            } else if (tag == QLatin1String("SEX")) {
                person.sex = SexOf(line.value.trimmed());
            } else if (tag == QLatin1String("BIRT")) {
                ReadEvent(c, person.birth);
            } else if (tag == QLatin1String("DEAT")) {
                ReadEvent(c, person.death);
            } else if (tag == QLatin1String("BURI")) {
                ReadEvent(c, person.burial);
            } else if (tag == QLatin1String("NOTE")) {
                AddNote(person.notes, c);
            } else if (tag == QLatin1String("FACT")) {
                ReadFact(c, person);
            } else if (tag == QLatin1String("RESI") || tag == QLatin1String("OCCU") ||
                       tag == QLatin1String("EDUC") || tag == QLatin1String("EVEN")) {
                ReadRecordEvent(c, person);
            } else if (tag == QLatin1String("SOUR")) {
                ReadCitation(c, person);
            } else if (tag == QLatin1String("RESN")) {
                ReadRestriction(c, person);
            } else if (tag == QLatin1String("FAMC") || tag == QLatin1String("FAMS")) {
                const bool child = tag == QLatin1String("FAMC");
                const int family = Target(c, m_familyIndex);
                if (family < 0)
                    continue;
                AddOnce(child ? person.childOf : person.spouseIn, family);
                if (child)
                    AddOnce(m_families[static_cast<size_t>(family)].children, index);
                if (QString kind = child ? AdoptionKind(c) : QString(); !kind.isEmpty())
                    person.adoptedIn.emplace_back(family, std::move(kind));
                if (child)
                    UnheldChildren(c, QStringLiteral("INDI.FAMC"), {"PEDI", "NOTE"});
                else
                    UnheldChildren(c, QStringLiteral("INDI.FAMS"), {"PEDI"});
            } else {
                m_result.report.Unheld(Tagged(QStringLiteral("INDI"), tag));
            }
        }
        KeepNickname(person);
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
        return std::any_of(families.begin(), families.end(), [&](int f) {
            return FamilyAt(f).husband >= 0 || FamilyAt(f).wife >= 0;
        });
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
            if (family.Holder() == person &&
                (!family.children.empty() || (partner >= 0 && !HasParents(partner))))
                return true;
        }
        return !partnered;
    }

    // The children of all the families the person holds.  Each family
    // keeps its order; among the families, the child whose record comes
    // first in the file comes first, so that the children of two wives
    // stand in the order of the tree that wrote them.  A child taken into
    // the family has no place in the records' order (its record is where
    // it was born): it follows the child before it in its family.
    [[nodiscard]] std::vector<int> ChildrenOf(int person) const {
        struct Run {
            std::span<const int> children;
            int family;
            int key; // of the first child left
        };
        std::vector<Run> runs;
        const auto keyOf = [&](const Run& run, int before) {
            return TakenInto(run.children.front(), run.family) ? before : run.children.front();
        };
        for (const int f : PersonAt(person).spouseIn)
            if (FamilyAt(f).Holder() == person && !FamilyAt(f).children.empty()) {
                Run& run = runs.emplace_back(Run{FamilyAt(f).children, f, -1});
                run.key = keyOf(run, -1);
            }
        std::vector<int> children;
        while (!runs.empty()) {
            const auto next = std::min_element(
                runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.key < b.key; });
            AddOnce(children, next->children.front());
            next->children = next->children.subspan(1);
            if (next->children.empty())
                runs.erase(next);
            else
                next->key = keyOf(*next, next->key);
        }
        return children;
    }

    struct Node {
        int person;
        int childCount;
        QString adoption; // the kind the parent took the person in by; empty for a child by birth
    };

    // How `person` was taken into a family that `parent` holds; empty for
    // a child by birth.
    [[nodiscard]] QString AdoptionBy(int person, int parent) const {
        for (const auto& [family, kind] : PersonAt(person).adoptedIn)
            if (FamilyAt(family).Holder() == parent)
                return kind;
        return {};
    }

    [[nodiscard]] bool TakenInto(int person, int family) const {
        const auto& adoptions = PersonAt(person).adoptedIn;
        return std::any_of(adoptions.begin(), adoptions.end(),
                           [&](const auto& adoption) { return adoption.first == family; });
    }

    GedcomProblem Emit(int person, int depth, int parent) {
        if (depth > kMaxGenerations)
            return {GedcomProblemKind::TooLarge, 0, QStringLiteral("%1 代").arg(kMaxGenerations)};
        if (m_onPath[static_cast<size_t>(person)])
            return {GedcomProblemKind::FamilyLoop, PersonAt(person).number, PersonAt(person).name};
        if (m_nodes.size() >= static_cast<size_t>(kMaxTreeNodes))
            return {GedcomProblemKind::TooLarge, 0, QStringLiteral("%1 人").arg(kMaxTreeNodes)};
        const size_t node = m_nodes.size();
        m_nodes.push_back({person, 0, parent >= 0 ? AdoptionBy(person, parent) : QString()});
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

    // The families of the person's spouses, in the order of its FAMS.
    [[nodiscard]] std::vector<int> SpouseFamilies(int person) const {
        std::vector<int> families;
        for (const int f : PersonAt(person).spouseIn)
            if (const int partner = FamilyAt(f).PartnerOf(person);
                partner >= 0 && partner != person)
                families.push_back(f);
        return families;
    }

    // The name of a spouse in surname and given name: as its SURN and
    // GIVN part a Chinese name, else all surname ("王氏", "Anna Smith").
    static void SpouseName(const Individual& spouse, PersonSpouse& into) {
        if (!IsSpacedScript(spouse.name.toStdString()) && !spouse.givenName.isEmpty() &&
            spouse.surname + spouse.givenName == spouse.name) {
            into.surname = spouse.surname;
            into.givenName = spouse.givenName;
        } else {
            into.surname = spouse.name;
        }
    }

    // Each spouse of the person as a spouse of the record.  A spouse who
    // stands in the tree herself keeps her notes for her own life story.
    [[nodiscard]] std::vector<PersonSpouse> SpousesOf(int person) const {
        std::vector<PersonSpouse> spouses;
        for (const int f : SpouseFamilies(person)) {
            const Individual& partner = PersonAt(FamilyAt(f).PartnerOf(person));
            PersonSpouse& spouse = spouses.emplace_back();
            spouse.role = FamilyAt(f).role;
            SpouseName(partner, spouse);
            spouse.origin = partner.origin;
            spouse.birth = partner.birth;
            spouse.death = partner.death;
            spouse.burial = partner.burial;
            if (!m_isNode[static_cast<size_t>(FamilyAt(f).PartnerOf(person))])
                spouse.note = partner.notes.join(QLatin1Char('\n'));
        }
        return spouses;
    }

    // Which of the spouses of the parent the person was born to: the
    // partner of the first family the person is a child of by birth.
    [[nodiscard]] std::optional<int> MotherOf(int person) const {
        for (const int f : PersonAt(person).childOf) {
            const Family& family = FamilyAt(f);
            if (family.Holder() < 0 || TakenInto(person, f))
                continue;
            const std::vector<int> families = SpouseFamilies(family.Holder());
            const auto found = std::find(families.begin(), families.end(), f);
            if (found == families.end())
                return std::nullopt;
            return static_cast<int>(found - families.begin());
        }
        return std::nullopt;
    }

    // The details of a person of the tree, whose notes are read no more
    // (only those of a spouse are read again, for her record).
    PersonFields FieldsOf(int person) {
        Individual& self = m_individuals[static_cast<size_t>(person)];
        PersonFields fields;
        fields.personName = codepage::Encode(self.name);
        fields.birth = codepage::Encode(self.birth);
        fields.death = codepage::Encode(self.death);
        fields.burial = codepage::Encode(self.burial);
        fields.description = codepage::Encode(self.notes.join(QLatin1Char('\n')));
        self.notes = QStringList();
        return fields;
    }

    // What a spouse who is no person of the tree had beyond what a spouse keeps.
    void CountUnheldOf(int person, bool node) {
        if (node || !PersonAt(person).record)
            return;
        const PersonRecord& record = *PersonAt(person).record;
        const auto unheld = [&](size_t count, const char* what) {
            for (size_t i = 0; i < count; ++i)
                m_result.report.Unheld(QString::fromUtf8(what));
        };
        unheld(record.otherNames.size() + (record.courtesyName.isEmpty() ? 0 : 1) +
                   (record.artName.isEmpty() ? 0 : 1),
               "INDI.NAME（配偶）");
        unheld(record.events.size() + (record.residence.isEmpty() ? 0 : 1), "INDI.EVEN（配偶）");
        unheld(record.citations.size(), "INDI.SOUR（配偶）");
        unheld((record.rank.isEmpty() ? 0 : 1) + (record.branch.isEmpty() ? 0 : 1) +
                   (record.living ? 1 : 0),
               "INDI.FACT（配偶）");
        unheld(record.privacy != PersonPrivacy::Public ? 1 : 0, "INDI.RESN（配偶）");
    }

    // The fuller record of each person whose record is not the default
    // one: its sex, names, facts, events, citations, spouses, mother and
    // the families it was taken into, each naming the node under the
    // parent who took it in.
    // Taken out of the person's INDI, which is read no more.
    PersonRecord RecordOf(int person) {
        std::unique_ptr<PersonRecord>& read = m_individuals[static_cast<size_t>(person)].record;
        PersonRecord record = read ? std::move(*read) : PersonRecord();
        read.reset();
        record.sex = PersonAt(person).sex;
        record.spouses = SpousesOf(person);
        record.mother = MotherOf(person);
        return record;
    }

    // 养子, 兼祧, ... for each node under a parent who took the person in,
    // naming that node.
    void AddLineage() {
        const TreeItemList& tree = m_result.content.tree;
        std::vector<QString> keys;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_nodes[i].adoption.isEmpty())
                continue;
            if (keys.empty())
                keys = GenealogyNodeKeys(tree);
            m_result.content.personRecords[tree.entries[i + 1].personId].lineage.push_back(
                {m_nodes[i].adoption, keys[i + 1]});
        }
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
                PersonRecord record = RecordOf(person);
                PutFirstSpouse(record, fields);
                PersonFields nameOnly;
                nameOnly.personName = fields.personName;
                if (fields != nameOnly)
                    m_result.content.records.emplace(id, std::move(fields));
                if (!record.IsDefault())
                    m_result.content.personRecords.emplace(id, std::move(record));
            }
            TreeItemEntry& entry = tree.entries[i + 1];
            entry.personId = id;
            entry.text = codepage::Encode(PersonAt(person).name);
            entry.childCount = static_cast<quint16>(m_nodes[i].childCount);
            entry.state = 0;
            topLevel += m_topLevel.contains(i) ? 1 : 0;
        }
        tree.entries[0].childCount = static_cast<quint16>(topLevel);
        AddLineage();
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
        for (size_t p = 0; p < count; ++p)
            node[p] = IsNode(static_cast<int>(p));
        // A spouse of several persons of the tree is one of them herself,
        // so that she stays one person in the spouses of each.
        for (size_t p = 0; p < count; ++p) {
            if (node[p])
                continue;
            std::vector<int> partners;
            for (const int f : SpouseFamilies(static_cast<int>(p)))
                if (const int partner = FamilyAt(f).PartnerOf(static_cast<int>(p));
                    node[static_cast<size_t>(partner)])
                    AddOnce(partners, partner);
            node[p] = partners.size() > 1;
        }
        for (size_t p = 0; p < count; ++p) {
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
                return {GedcomProblemKind::FamilyLoop, PersonAt(static_cast<int>(p)).number,
                        PersonAt(static_cast<int>(p)).name};
        return Fill();
    }

    const DateInterpreter& m_interpret;
    GedcomImport& m_result;
    GedcomLines m_lines;
    QHash<QString, int> m_individualIndex;
    QHash<QString, int> m_familyIndex;
    QHash<QString, int> m_noteIndex; // to the text of the note record
    std::vector<QString> m_notes;
    QHash<QString, int> m_sourceIndex;
    std::vector<qint32> m_sourceIds; // of each source record
    std::vector<Individual> m_individuals;
    std::vector<int> m_familyRecords;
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
    // Steps before the failure may have filled the report or part of the content; a failed import
    // hands back the problem alone.
    if (!result.problem.ok())
        result = GedcomImport{{}, {}, result.problem};
    return result;
}
