// The family tree at clan size: each case beside the baseline it is judged by.

#include "TreeBenchmarks.h"

#include "CodePage.h"
#include "GenerationLabel.h"
#include "ReferenceTreeModel.h"
#include "ResidentMemory.h"
#include "ShownClan.h"
#include "TreeFiles.h"

#include <QFile>
#include <QScrollBar>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The baseline for opening: the same file is read into a list made anew in each pass, with no
// model or view behind it.
void BM_Open_ReadAndParse(benchmark::State& state) {
    for (auto _ : state) {
        TreeItemList list;
        quint32 largest = 0;
        benchmark::DoNotOptimize(ReadTreeFile(TheClan().Path("clan.tre"), list, largest).ok());
    }
}

// Times loading into an already shown control, including the layout and painting that Open
// flushes. The constructor has opened the file once before the loop, so the clan's generation and
// the window's first show stay out of the time.
void BM_Open_Control(benchmark::State& state) {
    ShownTree shown("clan.tre");
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied with the clock stopped, so that deleting the previous pass's nodes is not
        // charged to the load.
        shown.Empty();
        state.ResumeTiming();
        shown.Open("clan.tre");
    }
    state.counters["nodes"] = shown.tree.GetCount();
}

// Reads the file as the control does, then builds a QTreeWidget the fast
// way: the item hierarchy detached, labelled, attached once.
void BM_Open_QTreeWidget(benchmark::State& state) {
    QTreeWidget widget;
    widget.setHeaderHidden(true);
    widget.show();
    for (auto _ : state) {
        state.PauseTiming();
        widget.clear();
        Flush();
        state.ResumeTiming();
        TreeItemList list;
        quint32 largest = 0;
        if (!ReadTreeFile(TheClan().Path("clan.tre"), list, largest).ok()) {
            // SkipWithError only marks the case as failed; the loop has to be left by hand.
            state.SkipWithError("the clan does not read");
            break;
        }
        const std::vector<int> levels = list.Levels();
        // Slot n holds the latest item of level n. Slot 0 is a filler, so that levels, which begin
        // at 1, can serve as indexes.
        std::vector<QTreeWidgetItem*> lastAtLevel{nullptr};
        QList<QTreeWidgetItem*> top;
        for (int i = 1; i <= list.count; ++i) {
            const auto level = static_cast<size_t>(levels[static_cast<size_t>(i)]);
            const TreeItemEntry& entry = list.entries[static_cast<size_t>(i)];
            auto* item = new QTreeWidgetItem(QStringList(
                codepage::Decode(GenerationLabel(static_cast<int>(level), entry.text))));
            item->setData(0, Qt::UserRole, entry.personId);
            // Cuts the path back to the ancestors of this item, which makes the last slot its
            // parent. For levels 1, 2, 3, 2 the fourth item keeps slots 0 and 1 and so becomes the
            // second child of the first. A level may exceed the one before it by at most one, or
            // the last slot would be null.
            lastAtLevel.resize(level);
            if (level == 1)
                top.append(item);
            else
                lastAtLevel.back()->addChild(item);
            lastAtLevel.push_back(item);
        }
        // Until here no item belongs to the widget, so the view learns of the whole hierarchy in a
        // single insertion.
        widget.addTopLevelItems(top);
        Flush();
    }
}

// Moves `node` with its subtree under `parent` and shows it expanded.
TreeNode* MoveSubtree(CFamilyTreeCtrl& tree, TreeNode* node, TreeNode* parent) {
    // The subtree is collected into a list, deleted and inserted again from that list, so callers
    // must go on with the returned node and not with `node`. `parent` must lie outside the
    // subtree, because it has to outlive the deletion.
    TreeItemList list;
    // Room for the whole tree is enough for whichever subtree is moved.
    list.Allocate(tree.GetCount());
    Genealogy& genealogy = tree.GetGenealogy();
    tree.Model()->CollectItems(list, node, Genealogy::Mode::SubtreeOnly);
    genealogy.DeleteNode(node);
    genealogy.InsertItems(list, parent, Genealogy::Mode::SubtreeOnly);
    // Entries count from 1, and the first is the subtree's top node. It is read after the
    // insertion to get the new node.
    TreeNode* moved = list.entries[1].item;
    tree.expandRecursively(tree.Model()->IndexFromNode(moved));
    return moved;
}

// Times relabelling the whole expanded tree after a subtree of at most 1000 nodes has changed its
// generation. The move itself runs with the clock stopped; the relabelling and the repainting it
// causes are timed.
void BM_RelabelBelowRoot_Expanded(benchmark::State& state) {
    ShownTree shown("clan.tre");
    shown.tree.expandAll();
    Flush();
    TreeNode* moving = SubtreeToMove(*shown.tree.Model(), 1000);
    TreeNode* home = moving->parent;
    // The previous sibling exists because SubtreeToMove picks only nodes whose row is above 0. It
    // and `home` lie outside the moved subtree, so both pointers stay good through all passes.
    TreeNode* below = home->children[static_cast<size_t>(moving->row - 1)];
    bool down = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Alternates between one generation down and back up, so each pass has labels to change
        // and the tree does not grow deeper with the number of passes.
        moving = MoveSubtree(shown.tree, moving, down ? below : home);
        down = !down;
        Flush();
        state.ResumeTiming();
        shown.tree.RelabelBelow(shown.tree.Root());
        Flush();
    }
}

void BM_ExpandAll_Control(benchmark::State& state) {
    ShownTree shown("clan.tre");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass must start collapsed, or expandAll would have nothing left to do from the
        // second pass on.
        shown.tree.collapseAll();
        Flush();
        state.ResumeTiming();
        shown.tree.expandAll();
        Flush();
    }
}

// A plain tree view over `model`, shown at the size of the control's.
void ShowReferenceView(QTreeView& view, ReferenceTreeModel& model) {
    // The size is the one ShownTree gives the control, so both views paint a similar number of
    // rows. Uniform row heights let the view take one row's height for all instead of asking for
    // each.
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(480, 800);
    view.show();
    Flush();
}

void BM_ExpandAll_ReferenceModel(benchmark::State& state) {
    // Declared before the view so that it is destroyed after it: the view does not own its model.
    ReferenceTreeModel model(TheClan().list);
    QTreeView view;
    ShowReferenceView(view, model);
    for (auto _ : state) {
        state.PauseTiming();
        view.collapseAll();
        Flush();
        state.ResumeTiming();
        view.expandAll();
        Flush();
    }
}

// One page further down the expanded clan, from the top again at the end:
// each page brings rows into sight whose labels the view has not measured.
void PageDown(QTreeView& view, benchmark::State& state) {
    QScrollBar& bar = *view.verticalScrollBar();
    for (auto _ : state) {
        // At the bottom a further page step would move nothing and time an idle view, so the jump
        // back to the top is made first, with the clock stopped.
        if (bar.value() == bar.maximum()) {
            state.PauseTiming();
            bar.setValue(0);
            Flush();
            state.ResumeTiming();
        }
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        Flush();
    }
}

void BM_PageDown_Control(benchmark::State& state) {
    ShownTree shown("clan.tre");
    shown.tree.expandAll();
    Flush();
    PageDown(shown.tree, state);
}

void BM_PageDown_ReferenceModel(benchmark::State& state) {
    ReferenceTreeModel model(TheClan().list);
    QTreeView view;
    ShowReferenceView(view, model);
    view.expandAll();
    Flush();
    PageDown(view, state);
}

void BM_Autosave_Control(benchmark::State& state) {
    ShownTree shown("clan.tre");
    // Saves go to a file of their own, because clan.tre is shared by the other cases and must stay
    // as generated.
    shown.genealogy.SetTreePath(TheClan().Path("autosave.tre"));
    for (auto _ : state) {
        // Set again in each pass, so every save starts from a tree marked as modified.
        shown.genealogy.SetModified(true);
        shown.genealogy.SaveTree(TREE_TYPE_TRE);
    }
}

void BM_Autosave_WriteAndSync(benchmark::State& state) {
    // Read once before the loop, so the baseline times only writing and syncing bytes that are
    // already in memory.
    const QByteArray bytes = TheClan().Bytes("clan.tre");
    for (auto _ : state)
        WriteAndSync(TheClan().Path("raw.tre"), bytes);
}

void BM_CsvExport_Control(benchmark::State& state) {
    ShownTree shown("clan.tre");
    // A separate target here too, as clan.csv is the source of the import case and of this
    // export's baseline.
    shown.genealogy.SetTreePath(TheClan().Path("export.csv"));
    for (auto _ : state)
        shown.genealogy.SaveTree(TREE_TYPE_CSV);
}

void BM_CsvExport_WriteAndSync(benchmark::State& state) {
    const QByteArray bytes = TheClan().Bytes("clan.csv");
    for (auto _ : state)
        WriteAndSync(TheClan().Path("raw.csv"), bytes);
}

// The file name is a template argument, so one body serves both text formats; Open derives the
// tree type from the path.
template <const char* File> void BM_Import_Control(benchmark::State& state) {
    ShownTree shown(File);
    for (auto _ : state) {
        state.PauseTiming();
        shown.Empty();
        state.ResumeTiming();
        shown.Open(File);
    }
    state.counters["nodes"] = shown.tree.GetCount();
}

// The least a line-based import has to do: read the file and cut it at the newlines, without
// looking into the lines.
template <const char* File> void BM_Import_ReadAndSplit(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(TheClan().Path(File));
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().split('\n'));
    }
}

// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kIdt[] = "clan.idt";
constexpr char kCsv[] = "clan.csv";

} // namespace

BENCHMARK(BM_Open_ReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_Control)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_QTreeWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelabelBelowRoot_Expanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandAll_Control)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandAll_ReferenceModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown_Control)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown_ReferenceModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Autosave_Control)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Autosave_WriteAndSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvExport_Control)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvExport_WriteAndSync)->Unit(benchmark::kMillisecond);
// Name replaces the name made from the template's spelling, so that the table of ratios can refer
// to the case by a plain string.
BENCHMARK(BM_Import_Control<kIdt>)->Name("BM_Import_Control/idt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_ReadAndSplit<kIdt>)
    ->Name("BM_Import_ReadAndSplit/idt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Control<kCsv>)->Name("BM_Import_Control/csv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_ReadAndSplit<kCsv>)
    ->Name("BM_Import_ReadAndSplit/csv")
    ->Unit(benchmark::kMillisecond);

// The two BM_ strings of each entry must match the registered names exactly, including the "/idt"
// and "/csv" endings set by Name. Renaming a case means changing it here too.
const std::vector<RatioReporter::Pair>& TreeBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"open .tre vs read+parse", "BM_Open_Control", "BM_Open_ReadAndParse", 15},
        {"QTreeWidget open vs read+parse", "BM_Open_QTreeWidget", "BM_Open_ReadAndParse", 0},
        {"expand all vs reference model", "BM_ExpandAll_Control", "BM_ExpandAll_ReferenceModel",
         1.5},
        // Measuring the labels in sight, for sideways scrolling, costs about
        // a fifth of showing them; measuring every expanded row would cost
        // a hundred times more.
        {"page down vs reference model", "BM_PageDown_Control", "BM_PageDown_ReferenceModel", 2},
        {"autosave vs write+sync", "BM_Autosave_Control", "BM_Autosave_WriteAndSync", 3},
        {".csv export vs write+sync", "BM_CsvExport_Control", "BM_CsvExport_WriteAndSync", 20},
        {".idt import vs read+split", "BM_Import_Control/idt", "BM_Import_ReadAndSplit/idt", 25},
        {".csv import vs read+split", "BM_Import_Control/csv", "BM_Import_ReadAndSplit/csv", 25},
    };
    return goals;
}

// Relabelling has no baseline among the cases, so it is held to a fixed limit and not to a ratio.
const std::vector<RatioReporter::Limit>& TreeBenchmarkLimits() {
    static const std::vector<RatioReporter::Limit> limits = {
        {"relabel below root, expanded", "BM_RelabelBelowRoot_Expanded", 100},
    };
    return limits;
}

// Takes the growth of resident memory between a shown empty control and the same control with the
// clan loaded. Fetching the raw bytes first also makes TheClan generate the clan, which would
// otherwise count as the tree's memory.
double LoadedClanMemoryMiB() {
    const QByteArray raw = TheClan().Bytes("clan.tre");
    SilentPrompt prompt;
    Genealogy genealogy(prompt);
    CFamilyTreeCtrl tree(genealogy);
    tree.resize(480, 800);
    tree.show();
    Flush(); // the window's own cost is not the tree's
    const long before = ResidentKiB();
    genealogy.SetTreePath(TheClan().Path("clan.tre"));
    genealogy.LoadTree(TREE_TYPE_TRE);
    Flush();
    const long after = ResidentKiB();
    // Using `raw` after the second reading keeps its bytes in the program through both, so they
    // cancel out in the difference.
    benchmark::DoNotOptimize(raw.size());
    // KiB to MiB: a growth of 2048 KiB gives 2.0.
    return static_cast<double>(after - before) / 1024.0;
}
