// Editing the fully expanded clan: what the user does and waits for.

#include "EditingBenchmarks.h"

#include "CodePage.h"
#include "DbRecordset.h"
#include "GenealogyDatabase.h"
#include "GenealogyHistory.h"
#include "PersonDatabase.h"
#include "PersonStore.h"
#include "ShownClan.h"
#include "TreeWalk.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <tuple>

namespace {

// The clan shown with every node expanded, a genealogy loaded, and room
// for one more branch: a full tree takes no copies.
struct ExpandedClan : ShownTree {
    ExpandedClan() : ShownTree("clan.tre") {
        tree.SetLabelLimit(100);
        genealogy.DeleteNode(SubtreeToMove(*tree.Model(), 1000));
        tree.expandAll();
        Flush();
    }
    // A subtree of about a thousand persons, no larger than the room made,
    // selected and in view.
    TreeNode* SelectBranch() {
        TreeNode* branch = SubtreeToMove(*tree.Model(), 1000);
        tree.SelectAndShow(branch);
        Flush();
        return branch;
    }
    void DeleteSelected() {
        genealogy.DeleteNode(tree.GetSelectedItem());
        Flush();
    }
};

void BM_Paste_Expanded(benchmark::State& state) {
    ExpandedClan clan;
    TreeNode* branch = clan.SelectBranch();
    clan.tree.CopySubtree();
    for (auto _ : state) {
        clan.tree.PasteUnder(branch->parent);
        Flush();
        state.PauseTiming();
        if (clan.tree.GetSelectedItem() == branch) {
            state.SkipWithError("nothing was pasted");
            break;
        }
        clan.DeleteSelected();
        state.ResumeTiming();
    }
}

QPoint PointOn(const CFamilyTreeCtrl& tree, const TreeNode* node, unsigned flag) {
    const QRect row = tree.visualRect(tree.Model()->IndexFromNode(node));
    for (int x = 0; x < tree.viewport()->width(); ++x) {
        const CFamilyTreeCtrl::HitTestInfo hit = tree.HitTest({x, row.center().y()});
        if (hit.node == node && (hit.flags & flag))
            return {x, row.center().y()};
    }
    return {};
}

void SendMouse(CFamilyTreeCtrl& tree, QEvent::Type type, const QPoint& point,
               Qt::MouseButtons held) {
    QMouseEvent event(type, point, tree.viewport()->mapToGlobal(point), Qt::LeftButton, held,
                      Qt::ControlModifier);
    QApplication::sendEvent(tree.viewport(), &event);
}

// A copy of the branch dropped, with Ctrl, to the right of the label of
// the row above it: the copy becomes that node's last child.
void BM_Drop_Expanded(benchmark::State& state) {
    ExpandedClan clan;
    clan.tree.resize(1600, 800); // deep rows end far to the right
    TreeNode* branch = clan.SelectBranch();
    clan.tree.SetAllowMove(true);
    for (auto _ : state) {
        state.PauseTiming();
        const QModelIndex index = clan.tree.Model()->IndexFromNode(branch);
        clan.tree.scrollTo(index, QAbstractItemView::PositionAtCenter);
        Flush();
        const TreeNode* above = clan.tree.Model()->NodeFromIndex(clan.tree.indexAbove(index));
        const QPoint start = PointOn(clan.tree, branch, TVHT_ONITEMLABEL);
        const QPoint drop = PointOn(clan.tree, above, TVHT_ONITEMRIGHT);
        state.ResumeTiming();
        SendMouse(clan.tree, QEvent::MouseButtonPress, start, Qt::LeftButton);
        SendMouse(clan.tree, QEvent::MouseMove, start + QPoint(0, 20), Qt::LeftButton);
        SendMouse(clan.tree, QEvent::MouseMove, drop, Qt::LeftButton);
        SendMouse(clan.tree, QEvent::MouseButtonRelease, drop, Qt::NoButton);
        Flush();
        state.PauseTiming();
        if (clan.tree.GetSelectedItem() == branch) {
            state.SkipWithError("nothing was dropped");
            break;
        }
        clan.DeleteSelected();
        state.ResumeTiming();
    }
}

QLineEdit* OpenEditor(const CFamilyTreeCtrl& tree) {
    for (QLineEdit* editor : tree.findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// F2, a new name, Enter: until the editor has gone and the rows are drawn.
void BM_Rename_Expanded(benchmark::State& state) {
    ExpandedClan clan;
    clan.SelectBranch();
    bool first = true;
    for (auto _ : state) {
        QTest::keyClick(&clan.tree, Qt::Key_F2);
        QLineEdit* editor = OpenEditor(clan.tree);
        if (!editor) {
            state.SkipWithError("the label editor did not open");
            break;
        }
        editor->clear();
        QInputMethodEvent typed;
        typed.setCommitString(first ? QStringLiteral("张甲") : QStringLiteral("张乙"));
        QApplication::sendEvent(editor, &typed);
        first = !first;
        QTest::keyClick(editor, Qt::Key_Return);
        while (OpenEditor(clan.tree) == editor)
            QCoreApplication::processEvents();
        Flush();
    }
}

void BM_ExpandEverything_ForEachFrom(benchmark::State& state) {
    ExpandedClan clan;
    clan.tree.selectionModel()->clear();
    for (auto _ : state) {
        state.PauseTiming();
        clan.tree.collapseAll();
        Flush();
        state.ResumeTiming();
        clan.tree.ForEachFrom(true);
        Flush();
    }
}

void BM_CountDescendants_Clan(benchmark::State& state) {
    ExpandedClan clan;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CFamilyTreeCtrl::CountDescendants(clan.tree.Model()->FirstChild(nullptr)));
}

void BM_FindByName_Clan(benchmark::State& state) {
    ExpandedClan clan;
    const QByteArray name = clan.tree.Root()->children.front()->children.back()->BareLabel();
    for (auto _ : state)
        benchmark::DoNotOptimize(clan.tree.FindByName(name).size());
}

// The chain of the deepest person, collected from the node to the top.
void BM_AncestorChain_Deepest(benchmark::State& state) {
    ExpandedClan clan;
    const TreeNode* deepest = clan.tree.Root();
    while (!deepest->children.empty())
        deepest = deepest->children.back();
    for (auto _ : state) {
        QByteArrayList names;
        clan.tree.CollectAncestorNames(names, deepest);
        benchmark::DoNotOptimize(names.size());
    }
}

// The genealogy's persons in a real encrypted database.
class StoredPersons {
public:
    // Made, as the document makes it, with the database's own password.
    StoredPersons(Genealogy& genealogy, const QString& path) : m_db(genealogy.Database()) {
        std::ignore = OpenPersonDatabase(m_db, path, m_db.m_strPassword);
    }
    // Gives each person of `top`'s subtree a stored row, as one change.
    void StoreBelow(const TreeNode* top) {
        PersonFields none;
        m_db.m_connection.Execute("begin");
        for (const TreeNode* person = top; person; person = NextInPreOrder(person, top))
            CPersonStore::Save(m_db.m_connection, person->personId, none, none);
        m_db.m_connection.Execute("commit");
    }
    // The rows stored, -1 when the database cannot tell.
    int StoredCount() {
        CDbRecordset recordset;
        recordset.Attach(m_db.m_connection.Execute("select count(*) as stored from PersonInfo"));
        CodePageText count;
        return recordset.GetFieldText("stored", count) == FieldRead::Read ? count.toInt() : -1;
    }

private:
    CGenealogyDatabase& m_db;
};

// Gives the persons of `top`'s subtree ids no other node carries, from
// `next` on, so their records are theirs alone.
void GiveOwnIds(TreeNode* top, qint32& next) {
    for (TreeNode* person = top; person; person = NextInPreOrder(person, top))
        person->personId = next++;
}

// Delete on a branch of about a thousand persons with their records.
void BM_DeleteWithRecords_Expanded(benchmark::State& state) {
    ExpandedClan clan;
    StoredPersons persons(clan.genealogy, TheClan().Path("persons.mdb"));
    TreeNode* branch = clan.SelectBranch();
    clan.tree.CopySubtree();
    qint32 nextOwnId = 1'000'000; // above every id of the clan
    for (auto _ : state) {
        state.PauseTiming();
        clan.tree.PasteUnder(branch->parent);
        TreeNode* pasted = clan.tree.GetSelectedItem();
        if (pasted == branch) {
            state.SkipWithError("nothing was pasted");
            break;
        }
        GiveOwnIds(pasted, nextOwnId);
        persons.StoreBelow(pasted);
        Flush();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            clan.genealogy.History().DeletePersonRecords(clan.genealogy.PersonsOnlyIn(pasted)));
        clan.genealogy.DeleteNode(pasted);
        Flush();
    }
}

// The whole clan of 65,534 persons, each with a record of his own, shown
// expanded, its changes kept for undo.
struct StoredClan {
    StoredClan() : shown("clan.tre"), persons(shown.genealogy, TheClan().Path("stored-clan.mdb")) {
        shown.tree.expandAll();
        persons.StoreBelow(shown.tree.Root());
        Flush();
    }
    // Every top-level branch with its records, as one change, the way
    // the delete key takes one.
    void DeleteEverything() {
        Genealogy& genealogy = shown.genealogy;
        const ChangeScope change(&genealogy.History(), QStringLiteral("删除分支"));
        while (TreeNode* top = shown.tree.Model()->FirstChild(nullptr)) {
            if (!genealogy.History().DeletePersonRecords(genealogy.PersonsOnlyIn(top)))
                return;
            genealogy.DeleteNode(top);
        }
        Flush();
    }
    void Undo() {
        benchmark::DoNotOptimize(shown.genealogy.History().Undo());
        Flush();
    }
    void Redo() {
        benchmark::DoNotOptimize(shown.genealogy.History().Redo());
        Flush();
    }

    ShownTree shown;
    StoredPersons persons;
};

// The benchmarks of the stored clan are only worth their figures with
// every person's record there.
bool AllStored(benchmark::State& state, StoredClan& clan) {
    if (clan.persons.StoredCount() == kMaxTreeNodes && clan.shown.tree.GetCount() == kMaxTreeNodes)
        return true;
    state.SkipWithError("the clan is not stored whole");
    return false;
}

void BM_DeleteClanWithRecords(benchmark::State& state) {
    StoredClan clan; // deleted and brought back around each timing
    if (!AllStored(state, clan))
        return;
    for (auto _ : state) {
        clan.DeleteEverything();
        state.PauseTiming();
        if (clan.shown.tree.GetCount() != 0)
            state.SkipWithError("the clan was not deleted");
        clan.Undo();
        state.ResumeTiming();
    }
}

void BM_UndoDeleteClan(benchmark::State& state) {
    StoredClan clan; // deleted and brought back around each timing
    if (!AllStored(state, clan))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        clan.DeleteEverything();
        state.ResumeTiming();
        clan.Undo();
        state.PauseTiming();
        if (clan.shown.tree.GetCount() != kMaxTreeNodes)
            state.SkipWithError("the clan did not come back");
        state.ResumeTiming();
    }
}

void BM_RedoDeleteClan(benchmark::State& state) {
    StoredClan clan; // deleted and brought back around each timing
    if (!AllStored(state, clan))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        clan.DeleteEverything();
        clan.Undo();
        state.ResumeTiming();
        clan.Redo();
        state.PauseTiming();
        if (clan.shown.tree.GetCount() != 0)
            state.SkipWithError("the clan was not deleted again");
        clan.Undo();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Paste_Expanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drop_Expanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rename_Expanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandEverything_ForEachFrom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountDescendants_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByName_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AncestorChain_Deepest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteWithRecords_Expanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteClanWithRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoDeleteClan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RedoDeleteClan)->Unit(benchmark::kMillisecond)->Iterations(3);

const std::vector<RatioReporter::Pair>& EditingBenchmarkRatios() {
    // A change of the tree's shape costs the view one layout of every
    // expanded row, about what expanding them all costs; the control adds
    // little to it.
    static const std::vector<RatioReporter::Pair> goals = {
        {"F4 expand vs expand all", "BM_ExpandEverything_ForEachFrom", "BM_ExpandAll_Control", 1.5},
        {"paste vs expand all", "BM_Paste_Expanded", "BM_ExpandAll_Control", 1.5},
        {"drop vs expand all", "BM_Drop_Expanded", "BM_ExpandAll_Control", 1.5},
        // Undoing a deletion puts back what the deletion took, no more.
        {"undo delete clan vs delete", "BM_UndoDeleteClan/iterations:3",
         "BM_DeleteClanWithRecords/iterations:3", 2.0},
        {"redo delete clan vs delete", "BM_RedoDeleteClan/iterations:3",
         "BM_DeleteClanWithRecords/iterations:3", 2.0},
    };
    return goals;
}

const std::vector<RatioReporter::Limit>& EditingBenchmarkLimits() {
    static const std::vector<RatioReporter::Limit> limits = {
        {"paste 1000 persons, expanded", "BM_Paste_Expanded", 200},
        {"drop 1000 persons, expanded", "BM_Drop_Expanded", 200},
        {"delete 1000 with records", "BM_DeleteWithRecords_Expanded", 250},
        {"rename, expanded", "BM_Rename_Expanded", 50},
        {"count descendants of the clan", "BM_CountDescendants_Clan", 10},
        {"find by name in the clan", "BM_FindByName_Clan", 10},
        {"ancestor chain of the deepest", "BM_AncestorChain_Deepest", 1},
    };
    return limits;
}
