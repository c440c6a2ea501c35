/*
 * Prepares what the benchmark cases share: one generated clan, written to a temporary directory in
 * three formats at the first call of TheClan, and a shown control that loads one of those files.
 * Open and Empty both end in Flush, so the view work a step causes is done, and timed, with that
 * step.
 */
#include "ShownClan.h"

#include "ClanGenerator.h"
#include "TreeFiles.h"
#include "TreeWalk.h"

#include <QCoreApplication>
#include <QFile>

#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

void WriteAndSync(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    benchmark::DoNotOptimize(written);
    ::fdatasync(fd);
    ::close(fd);
}

void Flush() {
    // The second pass handles events that were posted while the first one ran.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

Clan::Clan() : list(GenerateClan()) {
    const bool written = WriteTreeFile(Path("clan.tre"), list).ok() &&
                         WriteIndentFile(Path("clan.idt"), list).ok() &&
                         WriteDelimitedFile(Path("clan.csv"), ',', list).ok();
    if (!written)
        qFatal("the clan files cannot be written");
}

QByteArray Clan::Bytes(const char* name) const {
    QFile file(Path(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const Clan& TheClan() {
    static const Clan clan;
    return clan;
}

ShownTree::ShownTree(const char* file) {
    tree.resize(480, 800);
    tree.show();
    Open(file);
}

void ShownTree::Open(const char* file) {
    genealogy.SetTreePath(TheClan().Path(file));
    genealogy.LoadTree(TreeTypeOfPath(genealogy.TreePath()));
    Flush();
}

void ShownTree::Empty() {
    tree.Model()->DeleteAll();
    Flush();
}

TreeNode* SubtreeToMove(FamilyTreeModel& model, int persons) {
    std::vector<TreeNode*> order;
    TreeNode* root = model.Root();
    for (TreeNode* node = root; node; node = NextInPreOrder(node, root))
        order.push_back(node);
    std::vector<int> size(order.size(), 1);
    std::unordered_map<TreeNode*, size_t> position;
    for (size_t i = 0; i < order.size(); ++i)
        position[order[i]] = i;
    TreeNode* best = nullptr;
    int bestSize = 0;
    // In pre-order a node's descendants follow it, so going backwards its size is complete before
    // it is added to its parent's. The loop ends at index 1, since the root has no parent to add
    // to and cannot move.
    for (size_t i = order.size(); i-- > 1;) {
        TreeNode* node = order[i];
        size[position[node->parent]] += size[i];
        // With `persons` 3, subtrees of 2, 3 and 5 nodes yield the one of 3, unless it is a first
        // child.
        if (size[i] <= persons && size[i] > bestSize && node->row > 0) {
            best = node;
            bestSize = size[i];
        }
    }
    return best;
}
