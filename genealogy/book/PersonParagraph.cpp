/*
 * Writes the paragraph of one person as runs of plain and bold text. Small helpers turn dates,
 * names and events into lists of clauses, leaving out what is empty, and the punctuation is added
 * when the lists are joined. The sentences follow a fixed order: name and father, other names and
 * life, events, spouses, children, heirs, figure and sources, with the description last on a new
 * line. The list of spouses is worked out once and shared, since the children refer to their
 * mothers by position in it.
 */
#include "PersonParagraph.h"

#include "ChineseNumeral.h"
#include "CodePage.h"
#include "FirstSpouse.h"

namespace {

// Joins neighbouring texts of the same weight into one run and drops empty ones, so callers may
// pass an empty string where a separator is not wanted.
class Pieces {
public:
    void Plain(const QString& text) { Add(text, false); }
    void Bold(const QString& text) { Add(text, true); }
    // Moves the runs out, so it belongs after the last text has been added.
    std::vector<TextPiece> Take() { return std::move(m_pieces); }

private:
    void Add(const QString& text, bool bold) {
        if (text.isEmpty())
            return;
        if (!m_pieces.empty() && m_pieces.back().bold == bold)
            m_pieces.back().text += text;
        else
            m_pieces.push_back({text, bold});
    }
    std::vector<TextPiece> m_pieces;
};

QString Bracketed(const QString& note) {
    return note.isEmpty() ? QString() : QStringLiteral("（%1）").arg(note);
}

// Without a calendar function there is no note, and an empty answer from it prints no brackets.
// The person's other date goes along as the second argument, so the order differs between birth
// and death.
QString Note(const DateNotes& notes, const QString& date, const QString& other) {
    return notes.western ? Bracketed(notes.western(date, other)) : QString();
}

// The fields hold code page bytes while the record holds QString, so fields pass through here
// before they are tested for being empty or printed.
QString Text(const CodePageText& bytes) {
    return codepage::Decode(bytes).trimmed();
}

// "生于…（公元…）", "卒于…", "享年…", "葬…" of one person's dates and
// burial, each left out when not known.
QStringList LifeClauses(const QString& birth, const QString& death, const QString& burial,
                        const DateNotes& notes) {
    QStringList clauses;
    if (!birth.isEmpty())
        clauses << QStringLiteral("生于") + birth + Note(notes, birth, death);
    if (!death.isEmpty()) {
        clauses << QStringLiteral("卒于") + death + Note(notes, death, birth);
        // Asked even when the birth is unknown; an empty answer leaves the clause out.
        const QString age = notes.ageAtDeath ? notes.ageAtDeath(birth, death) : QString();
        if (!age.isEmpty())
            clauses << age;
    }
    // A burial typed as a sentence ("与夫合葬") stands as typed.
    if (!burial.isEmpty())
        clauses << (burial.contains(u'葬') ? burial : QStringLiteral("葬") + burial);
    return clauses;
}

// "字…，号…，讳…，排行…" of the names a record gives.
QStringList NameClauses(const PersonRecord& record) {
    QStringList clauses;
    if (!record.courtesyName.trimmed().isEmpty())
        clauses << QStringLiteral("字") + record.courtesyName.trimmed();
    if (!record.artName.trimmed().isEmpty())
        clauses << QStringLiteral("号") + record.artName.trimmed();
    for (const PersonName& name : record.otherNames)
        if (!name.text.trimmed().isEmpty())
            clauses << name.kind.trimmed() + name.text.trimmed();
    if (!record.rank.trimmed().isEmpty())
        clauses << QStringLiteral("排行") + record.rank.trimmed();
    return clauses;
}

// "迁居厦门", "任福建巡抚" of the moves and offices among the events.
QStringList EventClauses(const PersonRecord& record) {
    QStringList clauses;
    for (const PersonEvent& event : record.events) {
        const QString date = event.date.trimmed();
        const QString place = event.place.trimmed();
        const QString note = event.note.trimmed();
        if (event.kind == QStringLiteral("迁居") && !place.isEmpty())
            clauses << date + QStringLiteral("迁居") + place + Bracketed(note);
        else if (event.kind == QStringLiteral("任职") && !(note.isEmpty() && place.isEmpty()))
            clauses << date + QStringLiteral("任") + (note.isEmpty() ? place : place + note);
    }
    return clauses;
}

// The spouses of a person: the record's, or the one the fields name for a
// record that has none (an older file's).
std::vector<PersonSpouse> SpousesOf(const PersonDetails& details) {
    // The record's list is taken whole; the fields are not merged into it, so the positions the
    // children's mothers refer to stay as recorded.
    if (!details.record.spouses.empty())
        return details.record.spouses;
    PersonRecord record;
    TakeFirstSpouse(details.fields, record);
    return record.spouses;
}

// A man's wives, "配王氏，某地某公之女，生于…；继配李氏…", or a woman's
// husband, "适龙溪陈文华".
void AddSpouses(Pieces& out, const std::vector<PersonSpouse>& spouses, bool wife,
                const DateNotes& notes) {
    // `wife` is true when the person of the paragraph is a woman, so the spouses are then
    // husbands. A husband's origin stands before his name and his role is not printed; a wife's
    // origin is the first clause after her name.
    for (size_t i = 0; i < spouses.size(); ++i) {
        const PersonSpouse& spouse = spouses[i];
        const QString role = spouse.role.trimmed();
        out.Plain(i > 0 ? QStringLiteral("；") : QString());
        QStringList clauses;
        if (wife) {
            out.Plain(QStringLiteral("适") + spouse.origin.trimmed());
        } else {
            // A role given in the record wins; without one the first wife is 配 and each later one
            // 继配.
            out.Plain(!role.isEmpty() ? role
                      : i == 0        ? QStringLiteral("配")
                                      : QStringLiteral("继配"));
            if (!spouse.origin.trimmed().isEmpty())
                clauses << spouse.origin.trimmed();
        }
        out.Bold(spouse.FullName().trimmed());
        clauses << LifeClauses(spouse.birth.trimmed(), spouse.death.trimmed(),
                               spouse.burial.trimmed(), notes);
        if (!clauses.isEmpty())
            out.Plain(QStringLiteral("，") + clauses.join(QStringLiteral("，")));
    }
    if (!spouses.empty())
        out.Plain(QStringLiteral("。"));
}

// A wife's surname without its 氏: "王氏" gives "王".
QString SurnameOf(const PersonSpouse& spouse) {
    QString surname = spouse.surname.trimmed();
    // The length test keeps a surname typed as 氏 alone from becoming empty.
    if (surname.size() > 1 && surname.endsWith(u'氏'))
        surname.chop(1);
    return surname;
}

void AddChildren(Pieces& out, const PersonEntry& entry, const std::vector<PersonSpouse>& spouses) {
    std::vector<const PersonEntry::Child*> sons;
    std::vector<const PersonEntry::Child*> daughters;
    // Whoever is not recorded as female counts as a son, the same test by which PersonEntries
    // numbers the children, so the lists here agree with the birth orders there.
    for (const PersonEntry::Child& child : entry.children)
        (child.details.record.sex == PersonSex::Female ? daughters : sons).push_back(&child);
    if (!sons.empty()) {
        out.Plain(QStringLiteral("子%1：").arg(ChineseNumeral(static_cast<int>(sons.size()))));
        for (size_t i = 0; i < sons.size(); ++i) {
            out.Plain(i > 0 ? QStringLiteral("、") : QString());
            out.Bold(sons[i]->name);
            // Which wife bore him, where there were several.
            const std::optional<int> mother = sons[i]->details.record.mother;
            // The mother is a position in `spouses` counted from 0: with 王氏 and 李氏, 1 gives
            // "（李出）". The range test comes before the list is read, and a number outside it prints
            // no mother.
            if (spouses.size() > 1 && mother && *mother >= 0 &&
                *mother < static_cast<int>(spouses.size()))
                out.Plain(QStringLiteral("（%1出）").arg(SurnameOf(spouses[*mother])));
        }
    }
    if (!daughters.empty()) {
        out.Plain(sons.empty() ? QString() : QStringLiteral("；"));
        out.Plain(QStringLiteral("女%1：").arg(ChineseNumeral(static_cast<int>(daughters.size()))));
        for (size_t i = 0; i < daughters.size(); ++i) {
            // Daughters are parted by ；, not 、 as the sons are, because each may carry a clause of
            // her own after ，.
            out.Plain(i > 0 ? QStringLiteral("；") : QString());
            out.Bold(daughters[i]->name);
            const std::vector<PersonSpouse> husbands = SpousesOf(daughters[i]->details);
            if (!husbands.empty())
                out.Plain(QStringLiteral("，适") + husbands.front().origin.trimmed() +
                          husbands.front().FullName().trimmed());
        }
    }
    if (!sons.empty() || !daughters.empty())
        out.Plain(QStringLiteral("。"));
}

void AddSentence(Pieces& out, const QStringList& clauses) {
    // An empty list prints nothing at all, which spares the callers a test and the paragraph a
    // stray 。.
    if (!clauses.isEmpty())
        out.Plain(clauses.join(QStringLiteral("；")) + QStringLiteral("。"));
}

} // namespace

std::vector<TextPiece> PersonParagraph(const PersonEntry& entry, const DateNotes& notes) {
    const PersonFields& fields = entry.details.fields;
    const PersonRecord& record = entry.details.record;
    Pieces out;
    out.Bold(entry.name);
    // The birth order is printed only behind a father's name, as it would have nothing to refer to
    // without one.
    if (!entry.father.isEmpty()) {
        out.Plain(QStringLiteral("，"));
        // The whole name: a compound surname (欧阳, 司马) cannot be told
        // from a name's first character.
        out.Bold(entry.father);
        out.Plain(entry.birthOrder);
    }
    out.Plain(QStringLiteral("。"));
    const QStringList names = NameClauses(record);
    const QStringList life =
        LifeClauses(Text(fields.birth), Text(fields.death), Text(fields.burial), notes);
    // With life clauses to follow, the names end in ； and the life sentence supplies the 。 for
    // both; without them the names must close their own sentence.
    if (!names.isEmpty())
        out.Plain(names.join(QStringLiteral("，")) +
                  (life.isEmpty() ? QStringLiteral("。") : QStringLiteral("；")));
    AddSentence(out, life);
    AddSentence(out, EventClauses(record));
    const std::vector<PersonSpouse> spouses = SpousesOf(entry.details);
    AddSpouses(out, spouses, record.sex == PersonSex::Female, notes);
    AddChildren(out, entry, spouses);
    AddSentence(out, entry.heirNotes);
    if (entry.figure > 0)
        out.Plain(QStringLiteral("见第%1图。").arg(ChineseNumeral(entry.figure)));
    if (!entry.sources.isEmpty())
        out.Plain(QStringLiteral("（出处：%1）").arg(entry.sources.join(QStringLiteral("；"))));
    const QString story = Text(fields.description);
    // Only the ends of the description are trimmed, so line breaks typed inside it remain in the
    // text.
    if (!story.isEmpty())
        out.Plain(QStringLiteral("\n") + story);
    return out.Take();
}
