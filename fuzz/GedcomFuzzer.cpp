// The GEDCOM reader: whatever it accepts is a tree the program can hold
// (consistent counts, within the most nodes and generations, person ids
// 1..n with a record only for ids of the tree), and the exporter writes it
// as a file that reads back as the same shape.  A refusal leaves nothing.

#include "FuzzChecks.h"
#include "GedcomExport.h"
#include "GedcomImport.h"

#include <algorithm>
#include <vector>

namespace {

// The generation and person id of every node.
std::vector<std::pair<int, qint32>> ShapeOf(const TreeItemList& tree) {
    std::vector<std::pair<int, qint32>> shape;
    const std::vector<int> levels = tree.Levels();
    for (int i = 1; i <= tree.count && !levels.empty(); ++i)
        shape.emplace_back(levels[static_cast<size_t>(i)],
                           tree.entries[static_cast<size_t>(i)].personId);
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const GedcomImport result = ImportGedcom(InputBytes(data, size), WesternDigitsDate);
    const TreeItemList& tree = result.content.tree;
    if (!result.problem.ok()) {
        Require(tree.count == 0 && result.content.records.empty(),
                "a refused file left a genealogy");
        return 0;
    }
    Require(tree.IsConsistent(), "the tree's child counts are broken");
    Require(tree.MaxLevel() <= kMaxGenerations, "the tree is deeper than a tree may be");
    qint32 largestId = 0;
    for (int i = 1; i <= tree.count; ++i) {
        const qint32 id = tree.entries[static_cast<size_t>(i)].personId;
        Require(id >= 1 && id <= largestId + 1, "person ids are not 1..n in tree order");
        largestId = std::max(largestId, id);
    }
    for (const auto& [id, fields] : result.content.records)
        Require(id >= 1 && id <= largestId, "a record of a person outside the tree");
    const std::optional<QByteArray> exported = ExportGedcom(result.content, WesternDigitsDate);
    Require(exported.has_value(), "the exporter refused an imported tree");
    const GedcomImport again = ImportGedcom(*exported, WesternDigitsDate);
    Require(again.problem.ok(), "the exported file does not read back");
    Require(ShapeOf(again.content.tree) == ShapeOf(tree), "the exported tree reads back otherwise");
    return 0;
}
