/*
 * Turns the flat pre-order list of a genealogy into indexed persons with fathers, child slots and
 * roots, marks them from the records, and cuts smaller books out of the result. Everything rests
 * on pre-order: a father stands before his sons, and a branch is one unbroken run of entries.
 * Links between persons are indexes into the book at hand, so marking stores such indexes and
 * cutting a part has to translate them.
 */
#include "BookTree.h"

#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "TreeItemList.h"

#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace {

// Entries first..last (inclusive) of the whole list: the book's range.
struct EntryRange {
    size_t first = 1;
    size_t end = 1; // one past the last
};

// Entries are numbered from 1. Id 0 asks for the whole list; otherwise the first entry with the id
// wins, even if the person has further nodes later on.
std::optional<EntryRange> BranchRange(const TreeItemList& list, const std::vector<int>& levels,
                                      qint32 branchPersonId) {
    const size_t count = list.count;
    if (branchPersonId == 0)
        return EntryRange{1, count + 1};
    for (size_t i = 1; i <= count; ++i) {
        if (list.entries[i].personId != branchPersonId)
            continue;
        // The branch runs on while the levels stay deeper than its head's: with levels 2, 3, 4, 3,
        // 2 a branch starting at the first entry takes four of them and stops at the second 2.
        size_t end = i + 1;
        while (end <= count && levels[end] > levels[i])
            ++end;
        return EntryRange{i, end};
    }
    return std::nullopt;
}

} // namespace

std::optional<BookTree> BookTree::FromItemList(const TreeItemList& list, qint32 branchPersonId) {
    const std::vector<int> levels = list.Levels();
    if (levels.empty())
        return std::nullopt;
    const std::optional<EntryRange> range = BranchRange(list, levels, branchPersonId);
    if (!range)
        return std::nullopt;
    BookTree tree;
    const size_t size = range->end - range->first;
    tree.m_persons.resize(size);
    tree.m_children.resize(size);
    // The open fathers of the walk, nearest last: the children of each
    // fill the slots its child count reserved.
    std::vector<int> open;
    std::vector<int> filled(size, 0);
    // A person's nodes are counted over the whole genealogy, as their keys are.
    std::unordered_map<qint32, int> nodesSeen;
    // Counting the entries before the branch keeps node numbers the same in a branch as in the
    // whole book: a person met once before the range gets node 2 at his first place inside it.
    for (size_t i = 1; i < range->first; ++i)
        ++nodesSeen[list.entries[i].personId];
    int nextChildSlot = 0;
    for (size_t k = 0; k < size; ++k) {
        const TreeItemEntry& entry = list.entries[range->first + k];
        Person& person = tree.m_persons[k];
        person.name = codepage::Decode(entry.text);
        person.personId = entry.personId;
        person.node = ++nodesSeen[entry.personId];
        person.generation = levels[range->first + k];
        // What remains on top is the nearest earlier person of a smaller generation, the father.
        // With generations 1, 2, 3, 2 the last entry pops the 3 and the first 2 and finds the 1.
        while (!open.empty() &&
               tree.m_persons[static_cast<size_t>(open.back())].generation >= person.generation)
            open.pop_back();
        const int index = static_cast<int>(k);
        if (open.empty()) {
            tree.m_roots.push_back(index);
        } else {
            // The slot lies within the father's reserved run only while his child count agrees
            // with the children that really follow; the list must be consistent for this.
            Person& father = tree.m_persons[static_cast<size_t>(open.back())];
            const size_t slot = static_cast<size_t>(open.back());
            person.parent = open.back();
            person.rank = ++filled[slot];
            person.brotherCount = father.childCount;
            tree.m_children[static_cast<size_t>(father.firstChild + person.rank - 1)] = index;
        }
        person.childCount = entry.childCount;
        // Slots are reserved in the order persons are met: a first man with 2 children gets slots
        // 0 and 1, and the children of the next person start at slot 2.
        person.firstChild = nextChildSlot;
        nextChildSlot += entry.childCount;
        open.push_back(index);
        // The first person sets the value outright, because the member's starting 0 would
        // otherwise win every comparison with a positive generation.
        tree.m_firstGeneration =
            k == 0 ? person.generation : std::min(tree.m_firstGeneration, person.generation);
        tree.m_lastGeneration = std::max(tree.m_lastGeneration, person.generation);
    }
    const int rootCount = static_cast<int>(tree.m_roots.size());
    // Founders have no father to count them, so they are ranked among themselves once their number
    // is known.
    for (int i = 0; i < rootCount; ++i) {
        Person& root = tree.m_persons[static_cast<size_t>(tree.m_roots[static_cast<size_t>(i)])];
        root.rank = i + 1;
        root.brotherCount = rootCount;
    }
    if (branchPersonId != 0) {
        const TreeItemEntry& first = list.entries[range->first];
        tree.m_branchName = codepage::Decode(first.text);
        // The father is the nearest entry before the branch one generation up;
        // the branch man's place among his brothers comes from the same walk.
        const int level = levels[range->first];
        int rank = 1;
        // The decrement happens in the test, so the body sees the entries from just before the
        // branch down to 1. An entry of the same level met before a smaller one is an elder
        // brother; two of them make the branch man's rank 3. If no smaller level turns up, he
        // keeps the rank given to him as a root.
        for (size_t i = range->first; i-- > 1;) {
            if (levels[i] == level)
                ++rank;
            if (levels[i] < level) {
                tree.m_fatherOutside = codepage::Decode(list.entries[i].text);
                tree.m_persons[0].rank = rank;
                tree.m_persons[0].brotherCount = list.entries[i].childCount;
                break;
            }
        }
    }
    return tree;
}

// Works in two passes: the first marks daughters and gathers the nodes of persons who have a
// lineage, the second pairs those nodes up. The links are indexes into this very book, so the
// marks belong after it is built and before it is cut into parts.
void BookTree::MarkRecords(const PersonRecordStore::Records& records) {
    if (records.empty())
        return;
    // The nodes of each person with a record, by their number.
    std::unordered_map<qint32, std::vector<int>> nodesOf;
    for (int i = 0; i < Size(); ++i) {
        Person& person = m_persons[static_cast<size_t>(i)];
        const auto found = records.find(person.personId);
        if (found == records.end())
            continue;
        person.daughter = found->second.sex == PersonSex::Female;
        if (!found->second.lineage.empty())
            nodesOf[person.personId].push_back(i);
    }
    for (const auto& entry : nodesOf) {
        const std::vector<int>& nodes = entry.second;
        // Gives the book index of the node with this number, or -1 when that node lies outside the
        // branch. Nodes count from 1, so the 0 used below for a foreign key finds nobody.
        const auto nodeNumbered = [&](int number) {
            const auto at = std::find_if(nodes.begin(), nodes.end(), [&](int i) {
                return m_persons[static_cast<size_t>(i)].node == number;
            });
            return at == nodes.end() ? -1 : *at;
        };
        const std::vector<PersonLineage>& lineage = records.at(entry.first).lineage;
        // "12/2" names the second node of person 12; a key of another
        // person, or none, names no node here.
        std::vector<int> named;
        for (const PersonLineage& link : lineage) {
            // For person 12 the key "12" means node 1 and "12/2" means node 2. Text that is not a
            // number converts to 0 and so matches no node.
            const QStringList key = link.otherNode.split(u'/');
            const bool own = key.size() <= 2 && key[0].toInt() == entry.first;
            named.push_back(!own ? 0 : key.size() == 2 ? key[1].toInt() : 1);
        }
        // The family he was born in: his first node that no lineage names.
        int born = 1;
        // If the lineages name node 1, the birth node is 2; if they name 2 and 3, it is 1. The
        // search ends because the named numbers are finite.
        while (std::find(named.begin(), named.end(), born) != named.end())
            ++born;
        const int birthNode = nodeNumbered(born);
        // Either side may be missing from the book; the one present is still marked, with -1 as
        // its link. With several lineages the birth node keeps the kind and link of the last one,
        // while each named node points back to the birth node.
        for (size_t k = 0; k < lineage.size(); ++k) {
            const int takenInNode = nodeNumbered(named[k]);
            if (birthNode >= 0) {
                Person& birth = m_persons[static_cast<size_t>(birthNode)];
                birth.lineageKind = lineage[k].kind;
                birth.linkedNode = takenInNode;
            }
            if (takenInNode >= 0) {
                Person& heir = m_persons[static_cast<size_t>(takenInNode)];
                heir.lineageKind = lineage[k].kind;
                heir.takenIn = true;
                heir.linkedNode = birthNode;
            }
        }
    }
}

// Relies on pre-order: the first later person who is not of a deeper generation ends the branch. A
// childless man gives person + 1.
int BookTree::BranchEnd(int person) const {
    int end = person + 1;
    while (end < Size() && At(end).generation > At(person).generation)
        ++end;
    return end;
}

// `partIndex` maps an index of this book to its place in the part, -1 for whoever is left out. It
// decides who is taken, gives the new father indexes and finally translates the lineage links.
BookTree BookTree::Part(int root, const std::unordered_map<int, QString>& leaves) const {
    BookTree part;
    const int first = root < 0 ? 0 : root;
    const int end = root < 0 ? Size() : BranchEnd(root);
    std::vector<int> partIndex(static_cast<size_t>(Size()), -1);
    const auto isLeaf = [&](int i) { return i != root && leaves.contains(i); };
    for (int i = first; i < end; ++i) {
        const Person& person = At(i);
        // A person is taken if his father was taken and is not a leaf. Below a leaf the sons are
        // refused, so their own sons find no taken father and the whole line drops out.
        const bool taken =
            i == root || person.parent < 0 ||
            (partIndex[static_cast<size_t>(person.parent)] >= 0 && !isLeaf(person.parent));
        if (!taken)
            continue;
        partIndex[static_cast<size_t>(i)] = part.Size();
        Person copy = person;
        copy.parent = i == root           ? -1
                      : person.parent < 0 ? -1
                                          : partIndex[static_cast<size_t>(person.parent)];
        // Counted afresh, as a leaf keeps none of his sons here; each son taken later adds one to
        // his father. Rank and brother count stay as copied.
        copy.childCount = 0;
        if (isLeaf(i))
            copy.goesOnIn = leaves.at(i);
        if (copy.parent < 0)
            part.m_roots.push_back(part.Size());
        else
            ++part.m_persons[static_cast<size_t>(copy.parent)].childCount;
        part.m_firstGeneration = part.m_persons.empty()
                                     ? copy.generation
                                     : std::min(part.m_firstGeneration, copy.generation);
        part.m_lastGeneration = std::max(part.m_lastGeneration, copy.generation);
        part.m_persons.push_back(std::move(copy));
    }
    // Pre-order meets each man's sons in their order: they fill his slots.
    int nextChildSlot = 0;
    for (Person& person : part.m_persons) {
        person.firstChild = nextChildSlot;
        nextChildSlot += person.childCount;
    }
    part.m_children.resize(static_cast<size_t>(nextChildSlot));
    std::vector<int> filled(part.m_persons.size(), 0);
    for (int i = 0; i < part.Size(); ++i) {
        Person& person = part.m_persons[static_cast<size_t>(i)];
        if (person.parent >= 0) {
            const auto father = static_cast<size_t>(person.parent);
            const int slot = part.m_persons[father].firstChild + filled[father]++;
            part.m_children[static_cast<size_t>(slot)] = i;
        }
        // Done after the first loop because a link may point to a later person; if the other node
        // was left out, the map gives -1.
        person.linkedNode =
            person.linkedNode < 0 ? -1 : partIndex[static_cast<size_t>(person.linkedNode)];
    }
    if (root >= 0) {
        part.m_branchName = At(root).name;
        // A man without a father in this book may still have one outside it, when this book is
        // itself a branch; that name is then handed on.
        const int father = At(root).parent;
        part.m_fatherOutside = father >= 0 ? At(father).name : m_fatherOutside;
    } else {
        part.m_branchName = m_branchName;
        part.m_fatherOutside = m_fatherOutside;
    }
    return part;
}

std::optional<BookTree> BookTree::FromModel(FamilyTreeModel& model, qint32 branchPersonId) {
    TreeItemList list;
    if (!list.Allocate(model.NodeCount()) ||
        !model.CollectItems(list, model.Root(), FamilyTreeModel::WithSiblings))
        return std::nullopt;
    return FromItemList(list, branchPersonId);
}
