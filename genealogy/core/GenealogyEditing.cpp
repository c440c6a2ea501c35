// The operations that change the tree, each one step of the history.

#include "Genealogy.h"

#include "LeadingInteger.h"
#include "OneChange.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "TreeWalk.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

const CodePageText kNewLabel = "???";

const QString kOutOfMemory = QStringLiteral("内存不足！");

// The decimal number a label starts with, as C's atoi reads it, held to
// the range of a long long; 0 when there is none.
long long LeadingNumber(const QByteArray& label) {
    // No digit is added once the value passes max / 10 - 9: a longer number
    // keeps the digits read so far.
    constexpr quint64 kLimit = (std::numeric_limits<long long>::max() / 10 - 9) * 10 + 9;
    const LeadingInteger number = ReadLeadingInteger(label, kLimit);
    const auto value = static_cast<long long>(number.magnitude);
    return number.negative ? -value : value;
}

} // namespace

TreeNode* Genealogy::InsertNode(const CodePageText& label, TreeNode* parent, TreeNode* after) {
    TreeNode* node = m_model.InsertNode(label, parent, after);
    if (node)
        SetModified(true);
    return node;
}

bool Genealogy::DeleteNode(TreeNode* node) {
    if (!m_model.DeleteNode(node))
        return false;
    SetModified(true);
    return true;
}

bool Genealogy::InsertItems(TreeItemList& list, TreeNode* parent, Mode mode) {
    const int countBefore = Count();
    emit TreeFilling();
    const bool inserted = m_model.InsertItems(list, parent, mode);
    emit TreeFilled();
    if (Count() != countBefore)
        SetModified(true);
    return inserted;
}

TreeNode* Genealogy::AddPerson(TreeNode* parent) {
    const ChangeScope change(&m_history, QStringLiteral("添加人员"));
    if (!FitsUnder(parent, 1, 1))
        return nullptr;
    if (Count() == 0)
        m_lastPersonId = 0;
    const std::optional<qint32> personId = NextPersonId();
    if (!personId) {
        Tell(QStringLiteral("人员编号已经用尽，无法再添加新的人员！"));
        return nullptr;
    }
    TreeNode* node = InsertNode(kNewLabel, parent);
    if (node)
        node->personId = *personId;
    return node;
}

bool Genealogy::Rename(TreeNode* node, const CodePageText& name) {
    if (name.isEmpty() || (node->BareLabel() == name && name != kNewLabel))
        return false; // empty or unchanged: the label keeps its prefix
    const ChangeScope change(&m_history, QStringLiteral("修改姓名"));
    m_model.SetNodeLabel(node, GenerationLabel(FamilyTreeModel::GetLevel(node), name));
    SetModified(true);
    return true;
}

bool Genealogy::SavePersonRecord(qint32 personId, const PersonRecord& record) {
    if (personId == 0)
        return false;
    if (SavePersonRecordUntold(personId, record))
        return true;
    Tell(QStringLiteral("无法保存这个人的记录（人员数据库拒绝了修改），记录没有改变。"));
    return false;
}

bool Genealogy::SavePersonRecordUntold(qint32 personId, const PersonRecord& record) {
    if (personId == 0)
        return false;
    CDbConnection& connection = m_db.m_connection;
    // Read in the transaction of the save, so that what undo brings back
    // is what the save replaced.
    std::optional<PersonRecord> before;
    bool madeRow = false;
    const bool saved = InOneChange(connection, [&] {
        PersonFields fields;
        before = PersonRecordStore::Load(connection, personId);
        const CPersonStore::LoadOutcome row = CPersonStore::Load(connection, personId, fields);
        if (!before || row == CPersonStore::LoadOutcome::Failed)
            return false;
        if (*before == record)
            return true;
        if (!PersonRecordStore::Save(connection, personId, record))
            return false;
        madeRow =
            row == CPersonStore::LoadOutcome::NoRow &&
            CPersonStore::Load(connection, personId, fields) == CPersonStore::LoadOutcome::Found;
        return true;
    });
    if (!saved)
        return false;
    m_history.NoteRecordSaved(personId, *before, record, madeRow);
    if (*before != record)
        emit PersonRecordsChanged();
    return true;
}

std::optional<GenealogyRecord> Genealogy::GenealogyRecordOf() {
    return PersonRecordStore::LoadGenealogy(m_db.m_connection);
}

bool Genealogy::SaveGenealogyRecord(const GenealogyRecord& record) {
    CDbConnection& connection = m_db.m_connection;
    std::optional<GenealogyRecord> before;
    const bool saved = InOneChange(connection, [&] {
        before = PersonRecordStore::LoadGenealogy(connection);
        return before &&
               (*before == record || PersonRecordStore::SaveGenealogy(connection, record));
    });
    if (!saved) {
        Tell(QStringLiteral("无法保存族谱的记录（人员数据库拒绝了修改），记录没有改变。"));
        return false;
    }
    m_history.NoteGenealogyRecordSaved(*before, record);
    return true;
}

// The rows and the tree file change as one: the rows' deletion is committed
// only once a tree file without the branch is on disk.  A cut between the
// two (a power cut, a kill) used to leave a file that showed the branch with
// its details gone; now it leaves at worst rows that no node shows.
bool Genealogy::DeleteBranch(TreeNode* node) {
    const ChangeScope change(&m_history, QStringLiteral("删除分支"));
    CDbConnection& connection = m_db.m_connection;
    const bool together = IsOpen() && connection.IsOpen() && connection.Execute("begin");
    const NamedNodes named = NodesNamedByLineage();
    if (!m_history.DeletePersonRecords(PersonsOnlyIn(node))) {
        if (together)
            connection.Execute("rollback");
        Tell(QStringLiteral("无法删除这一支人员的信息（人员数据库拒绝了修改），这一支没有删除。"));
        return false;
    }
    DeleteNode(node);
    FollowLineageNodes(named);
    if (!together)
        return true;
    if (SaveTree(TreeTypeOfPath(m_treePath)) && connection.Execute("commit"))
        return true;
    // The file still shows the branch: its persons keep their rows, and the
    // branch's undo has none to put back; the lineage that was written anew
    // with the deletion is written anew by itself.
    connection.Execute("rollback");
    m_history.ForgetDeletedRecords();
    FollowLineageNodes(named);
    return true;
}

void Genealogy::CutBranch(TreeNode* node) {
    const ChangeScope change(&m_history, QStringLiteral("剪切分支"));
    const NamedNodes named = NodesNamedByLineage();
    CarryLineageOf(named, node);
    DeleteNode(node);
    FollowLineageNodes(named);
}

bool Genealogy::CopyBranch(TreeNode* node) {
    m_carriedLineage.clear(); // a copy leaves the branch where it is
    if (!m_copyBuffer.Allocate(Count()) ||
        !m_model.CollectItems(m_copyBuffer, node, Mode::SubtreeOnly)) {
        Tell(kOutOfMemory);
        return false;
    }
    return true;
}

std::vector<qint32> Genealogy::PersonsOnlyIn(const TreeNode* node) const {
    std::vector<qint32> personIds;
    if (!node)
        return personIds;
    // How many nodes carry each id once the branch is gone: the same
    // person may stand in two places (a pasted copy, one adopted into
    // another branch), and his record stays while any of them does.
    std::unordered_map<qint32, int> carriers;
    for (const TreeNode* n = NextInPreOrder(Root(), Root()); n; n = NextInPreOrder(n, Root()))
        ++carriers[n->personId];
    const TreeNode* top = node;
    for (const TreeNode* visited = top; visited; visited = NextInPreOrder(visited, top))
        --carriers[visited->personId];
    for (const TreeNode* visited = top; visited; visited = NextInPreOrder(visited, top)) {
        int& left = carriers[visited->personId];
        if (left == 0) {
            personIds.push_back(visited->personId);
            left = -1; // deleted once, though the branch carries it twice
        }
    }
    return personIds;
}

TreeNode* Genealogy::PasteUnder(TreeNode* parent) {
    const ChangeScope change(&m_history, QStringLiteral("粘贴分支"));
    const NamedNodes named = NodesNamedByLineage();
    TreeNode* pasted = InsertBuffer(parent == Root() ? nullptr : parent);
    if (!pasted)
        return nullptr;
    m_model.RelabelBelow(Root());
    FollowLineageNodes(named, TakeCarriedLineage());
    return pasted;
}

TreeNode* Genealogy::PasteBefore(TreeNode* anchor) {
    const ChangeScope change(&m_history, QStringLiteral("粘贴分支"));
    TreeNode* parent = anchor && anchor->parent != Root() ? anchor->parent : nullptr;
    const NamedNodes named = NodesNamedByLineage();
    TreeNode* pasted = InsertBuffer(parent);
    if (!pasted)
        return nullptr;
    if (anchor) {
        std::vector<TreeNode*> order = pasted->parent->children;
        order.erase(order.begin() + pasted->row);
        order.insert(order.begin() + anchor->row, pasted);
        m_model.ReorderChildren(parent, order);
    }
    SetModified(true);
    m_model.RelabelBelow(Root());
    FollowLineageNodes(named, TakeCarriedLineage());
    return pasted;
}

bool Genealogy::TakeBranch(TreeNode* source, const TreeNode* parent, bool move) {
    if (!m_copyBuffer.Allocate(Count()) ||
        !m_model.CollectItems(m_copyBuffer, source, Mode::SubtreeOnly)) {
        Tell(kOutOfMemory);
        return false;
    }
    m_carriedLineage.clear();
    if (!FitsUnder(parent, move ? 0 : m_copyBuffer.count, m_copyBuffer.MaxLevel()))
        return false;
    if (move) {
        const NamedNodes named = NodesNamedByLineage();
        CarryLineageOf(named, source);
        DeleteNode(source);
        FollowLineageNodes(named);
    }
    return true;
}

TreeNode* Genealogy::InsertBuffer(TreeNode* parent) {
    if (m_copyBuffer.count == 0 || !FitsUnder(parent, m_copyBuffer.count, m_copyBuffer.MaxLevel()))
        return nullptr;
    InsertItems(m_copyBuffer, parent, Mode::SubtreeOnly);
    return m_copyBuffer.entries[1].item;
}

bool Genealogy::FitsUnder(const TreeNode* parent, int nodeCount, int depth) {
    if (Count() + nodeCount > kMaxTreeNodes) {
        Tell(QStringLiteral("一部族谱最多只能容纳%1人！").arg(kMaxTreeNodes));
        return false;
    }
    if (FamilyTreeModel::GetLevel(parent) + depth > kMaxGenerations) {
        Tell(QStringLiteral("一部族谱最多只能容纳%1代！").arg(kMaxGenerations));
        return false;
    }
    return true;
}

void Genealogy::SortChildren(TreeNode* node, SortMode mode) {
    const ChangeScope change(&m_history, QStringLiteral("排序"));
    const NamedNodes named = NodesNamedByLineage();
    std::vector<TreeNode*> order = node->children;
    if (mode == SortMode::ByLabel) {
        std::stable_sort(order.begin(), order.end(), [](const TreeNode* a, const TreeNode* b) {
            return a->Label() < b->Label();
        });
    } else if (mode == SortMode::ByLeadingNumber) {
        std::stable_sort(order.begin(), order.end(), [](const TreeNode* a, const TreeNode* b) {
            return LeadingNumber(a->Label()) < LeadingNumber(b->Label());
        });
    } else {
        // Read once per child: each is a read of the person database.
        std::vector<std::pair<std::optional<int32_t>, TreeNode*>> births;
        births.reserve(order.size());
        for (TreeNode* child : order)
            births.emplace_back(BirthDay(child->personId), child);
        // An unknown birth sorts after every known one, in its order.
        std::stable_sort(births.begin(), births.end(), [](const auto& a, const auto& b) {
            return a.first && (!b.first || *a.first < *b.first);
        });
        for (size_t i = 0; i < births.size(); ++i)
            order[i] = births[i].second;
    }
    m_model.ReorderChildren(node, order);
    SetModified(true);
    FollowLineageNodes(named);
}

void Genealogy::DeleteAll() {
    const int count = Count();
    const ChangeScope change(&m_history, QStringLiteral("删除所有结点"));
    m_model.DeleteAll();
    if (count > 0)
        SetModified(true);
}
