#include "PersonParagraph.h"

#include "ChineseNumeral.h"
#include "CodePage.h"

#include <QStringList>

namespace {

class Pieces {
public:
    void Plain(const QString& text) { Add(text, false); }
    void Bold(const QString& text) { Add(text, true); }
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

QString Note(const std::function<QString(const QString&)>& western, const QString& date) {
    return western ? Bracketed(western(date)) : QString();
}

// "生于…，卒于…，葬…" for one person's dates and burial; empty when none is known.
QString LifeClauses(const QString& birth, const QString& death, const QString& burial,
                    const DateNotes& notes) {
    QStringList clauses;
    if (!birth.isEmpty())
        clauses << QStringLiteral("生于") + birth + Note(notes.western, birth);
    if (!death.isEmpty()) {
        QString clause = QStringLiteral("卒于") + death + Note(notes.western, death);
        const QString age = notes.ageAtDeath ? notes.ageAtDeath(birth, death) : QString();
        if (!age.isEmpty())
            clause += QStringLiteral("，") + age;
        clauses << clause;
    }
    // A burial typed as a sentence ("与夫合葬") stands as typed.
    if (!burial.isEmpty())
        clauses << (burial.contains(u'葬') ? burial : QStringLiteral("葬") + burial);
    return clauses.join(QStringLiteral("，"));
}

QString Text(const CodePageText& bytes) {
    return codepage::Decode(bytes).trimmed();
}

} // namespace

std::vector<TextPiece> PersonParagraph(const BookTree& tree, int person, const PersonFields& fields,
                                       const DateNotes& notes) {
    const BookTree::Person& self = tree.At(person);
    Pieces out;
    out.Bold(self.name);
    const QString father = self.parent >= 0 ? tree.At(self.parent).name
                                            : (person == 0 ? tree.FatherOutside() : QString());
    if (!father.isEmpty()) {
        out.Plain(QStringLiteral("，"));
        // The whole name: a compound surname (欧阳, 司马) cannot be told
        // from a name's first character.
        out.Bold(father);
        out.Plain(BirthOrder(self.rank, self.brotherCount) + QStringLiteral("子"));
    }
    out.Plain(QStringLiteral("。"));
    const QString life =
        LifeClauses(Text(fields.birth), Text(fields.death), Text(fields.burial), notes);
    if (!life.isEmpty())
        out.Plain(life + QStringLiteral("。"));
    const QString spouse = Text(fields.spouseName);
    if (!spouse.isEmpty()) {
        out.Plain(QStringLiteral("配"));
        out.Bold(spouse);
        const QString hers = LifeClauses(Text(fields.spouseBirth), Text(fields.spouseDeath),
                                         Text(fields.spouseBurial), notes);
        out.Plain(hers.isEmpty() ? QStringLiteral("。")
                                 : QStringLiteral("，") + hers + QStringLiteral("。"));
    }
    if (self.childCount > 0) {
        out.Plain(QStringLiteral("子%1：").arg(ChineseNumeral(self.childCount)));
        for (int i = 0; i < self.childCount; ++i) {
            if (i > 0)
                out.Plain(QStringLiteral("、"));
            out.Bold(tree.At(tree.Child(person, i)).name);
        }
        out.Plain(QStringLiteral("。"));
    }
    const QString story = Text(fields.description);
    if (!story.isEmpty())
        out.Plain(QStringLiteral("\n") + story);
    return out.Take();
}
