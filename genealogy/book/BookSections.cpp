/*
 * Chooses the persons at whom a book is divided and cuts the tree into one smaller tree per
 * section. The openers are found first as indexes into the full tree; titles and "见…" notes are
 * then made from them, and that one map of notes goes into each call of BookTree::Part. So the man
 * at whom one section stops is the man who heads another, and the note names the title that
 * section really bears.
 */
#include "BookSections.h"

#include <QHash>

#include <unordered_map>

namespace {

const QString kAboveEveryBranch = QStringLiteral("总世系");

// The scan starts at 0 even when the scope starts later, since the inherited name may come from an
// ancestor before `first`; `end` is one past the last person looked at.
std::vector<int> BranchOpeners(const BookTree& tree, int first, int end, const BranchOf& branchOf) {
    // The 房 each person belongs to, his own or the nearest ancestor's, as
    // the panel shows it inherited; fathers come before their sons.
    std::vector<QString> belongs(static_cast<size_t>(end));
    std::vector<int> openers;
    for (int i = 0; i < end; ++i) {
        const BookTree::Person& person = tree.At(i);
        const QString own = branchOf(person.personId).trimmed();
        const QString inherited =
            person.parent < 0 ? QString() : belongs[static_cast<size_t>(person.parent)];
        belongs[static_cast<size_t>(i)] = own.isEmpty() ? inherited : own;
        // Under a father of 长房, a son who names 长房 again opens nothing, while one who names 二房
        // does. A daughter opens nothing either, but the name she sets is already stored, so her
        // children inherit it.
        if (i >= first && !own.isEmpty() && own != inherited && !person.daughter)
            openers.push_back(i);
    }
    return openers;
}

QString OpenerTitle(const BookTree& tree, int opener, BookSections rule, const BranchOf& branchOf,
                    const QHash<QString, int>& opened) {
    const BookTree::Person& person = tree.At(opener);
    if (rule == BookSections::Sons)
        return QStringLiteral("%1支").arg(person.name);
    QString branch = branchOf(person.personId).trimmed();
    if (opened.value(branch) > 1)
        return QStringLiteral("%1（%2）").arg(branch, person.name);
    return branch;
}

} // namespace

std::optional<BookSections> BookSectionsFromName(const QString& name) {
    if (name == QLatin1String("branches"))
        return BookSections::Branches;
    if (name == QLatin1String("sons"))
        return BookSections::Sons;
    return std::nullopt;
}

std::vector<int> SectionOpeners(const BookTree& tree, int scope, BookSections rule,
                                const BranchOf& branchOf) {
    if (tree.Size() == 0 || rule == BookSections::None)
        return {};
    if (rule == BookSections::Branches)
        return BranchOpeners(tree, scope < 0 ? 0 : scope,
                             scope < 0 ? tree.Size() : tree.BranchEnd(scope), branchOf);
    // The front root exists because an empty tree has returned above.
    const int father = scope < 0 ? tree.Roots().front() : scope;
    std::vector<int> sons;
    for (int i = 0; i < tree.At(father).childCount; ++i)
        if (const int child = tree.Child(father, i); !tree.At(child).daughter)
            sons.push_back(child);
    return sons;
}

std::vector<BookSection> SectionsOf(const BookTree& tree, int scope, BookSections rule,
                                    const BranchOf& branchOf) {
    const std::vector<int> openers = SectionOpeners(tree, scope, rule, branchOf);
    QHash<QString, int> opened;
    if (rule == BookSections::Branches)
        for (int opener : openers)
            ++opened[branchOf(tree.At(opener).personId).trimmed()];
    // Titles and notes must be complete before the first Part call, because a section may stop at
    // an opener who comes much later in the list.
    std::unordered_map<int, QString> titles;
    std::unordered_map<int, QString> leaves;
    for (int opener : openers) {
        titles[opener] = OpenerTitle(tree, opener, rule, branchOf, opened);
        leaves[opener] = QStringLiteral("见%1").arg(titles[opener]);
    }
    std::vector<BookSection> sections;
    // Someone stands above the openers unless the scope's man, or every
    // founder, opens a section himself.
    bool anyoneAbove = false;
    if (scope >= 0)
        anyoneAbove = !titles.contains(scope);
    else
        for (int root : tree.Roots())
            anyoneAbove = anyoneAbove || !titles.contains(root);
    if (anyoneAbove)
        sections.push_back(
            {rule == BookSections::None ? QString() : kAboveEveryBranch, tree.Part(scope, leaves)});
    // The opener is in `leaves` too, but Part does not treat its own root as a leaf, so his branch
    // is printed here.
    for (int opener : openers)
        sections.push_back({titles[opener], tree.Part(opener, leaves)});
    return sections;
}
