// keldo-tree: converts, prints and summarises tree files with the readers
// and writers of the program itself, without a window.

#include "CodePage.h"
#include "GenerationLabel.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] = "usage: keldo-tree convert IN OUT [--delimiter C]\n"
                          "       keldo-tree print FILE\n"
                          "       keldo-tree info FILE\n"
                          "C is one character, or \"tab\"; the default is \",\".\n";

// kFailed is for files that cannot be read or written, kUsageError for arguments that make no
// sense.
enum ExitCode { kOk = 0, kFailed = 1, kUsageError = 2 };

void PrintError(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// Entry 0 of the list is the root above the top-level nodes; the nodes themselves are entries 1 to
// count.
struct LoadedTree {
    TreeItemList list;
    quint32 largestPersonId = 0;
};

// Reads `path` in the format its extension names.  An empty binary file is
// an empty tree, as in the program; every other failure is reported.
std::optional<LoadedTree> Load(const QString& path, char delimiter) {
    LoadedTree tree;
    const TREE_TYPE format = TreeTypeOfPath(path);
    const TreeFileStatus status =
        ReadTreeFormat(format, path, delimiter, tree.list, tree.largestPersonId);
    if (status.ok() || (format == TREE_TYPE_TRE && status.error() == TTE_EMPTY))
        return tree;
    PrintError(LoadFailureMessage(format, status, path));
    return std::nullopt;
}

// Each format follows from its own path's extension, so differing extensions are what makes this a
// conversion. The one delimiter is handed to both the reader and the writer.
int Convert(const QString& in, const QString& out, char delimiter) {
    std::optional<LoadedTree> tree = Load(in, delimiter);
    if (!tree)
        return kFailed;
    // As the program would save it: node states are never carried over.
    for (int i = 1; i <= tree->list.count; ++i)
        tree->list.entries[static_cast<size_t>(i)].state = 0;
    const TREE_TYPE format = TreeTypeOfPath(out);
    if (TreeFileStatus status = WriteTreeOutput(format, out, delimiter, tree->list); !status.ok()) {
        PrintError(SaveFailureMessage(format, status, out, tree->list.count, tree->list.count));
        return kFailed;
    }
    return kOk;
}

int Print(const QString& path) {
    std::optional<LoadedTree> tree = Load(path, ',');
    if (!tree)
        return kFailed;
    const std::vector<int> levels = tree->list.Levels();
    // Starts at 1 to leave out the root. The levels are indexed like the entries, so the same i
    // serves both.
    for (int i = 1; i <= tree->list.count; ++i) {
        const TreeItemEntry& entry = tree->list.entries[static_cast<size_t>(i)];
        const int level = levels[static_cast<size_t>(i)];
        const std::string label = codepage::ToUtf8(GenerationLabel(level, entry.text));
        // The star takes the width for an empty string, which prints as that many spaces: none at
        // level 1, four at level 3.
        std::printf("%*s%s  %d\n", 2 * (level - 1), "", label.c_str(), entry.personId);
    }
    return kOk;
}

int Info(const QString& path) {
    std::optional<LoadedTree> tree = Load(path, ',');
    if (!tree)
        return kFailed;
    const int nodes = tree->list.count;
    // Without nodes the root entry is not touched, so this does not rely on an empty list having
    // one.
    const int topLevel = nodes == 0 ? 0 : tree->list.entries[0].childCount;
    std::printf("nodes: %d\ntop-level nodes: %d\ndeepest generation: %d\nlargest person id: %u\n",
                nodes, topLevel, tree->list.MaxLevel(), tree->largestPersonId);
    return kOk;
}

// "tab" or a single byte; anything else is refused.
std::optional<char> ParseDelimiter(const std::string& text) {
    if (text == "tab")
        return '\t';
    // Counts bytes, not characters: ";" passes, while an "é" given in UTF-8 is two bytes and is
    // refused, as is an empty text. Line breaks are refused because they could not be told from
    // the end of a row.
    if (text.size() == 1 && text[0] != '\n' && text[0] != '\r')
        return text[0];
    return std::nullopt;
}

} // namespace

// Takes the delimiter option out first and only then matches the command by the number of
// arguments left, so the option may stand anywhere on the line.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return kOk;
    }
    char delimiter = ',';
    auto option = std::find(args.begin(), args.end(), "--delimiter");
    if (option != args.end()) {
        // The end is tested before the value is read, as --delimiter may be the last argument.
        std::optional<char> parsed =
            option + 1 == args.end() ? std::nullopt : ParseDelimiter(*(option + 1));
        if (!parsed) {
            std::fputs("keldo-tree: --delimiter takes one character or \"tab\"\n", stderr);
            return kUsageError;
        }
        delimiter = *parsed;
        // Drops the option together with its value: "convert a b --delimiter tab" shrinks from
        // five arguments to the three that convert expects. Only the first occurrence goes; a
        // second one upsets the count and ends in the usage text.
        args.erase(option, option + 2);
    }
    // Arguments arrive in the locale's encoding, so names outside ASCII are decoded by it.
    auto path = [&args](size_t i) { return QString::fromLocal8Bit(args[i].c_str()); };
    if (args.size() == 3 && args[0] == "convert")
        return Convert(path(1), path(2), delimiter);
    if (args.size() == 2 && args[0] == "print")
        return Print(path(1));
    if (args.size() == 2 && args[0] == "info")
        return Info(path(1));
    // Reached by an unknown command or a wrong number of arguments; unlike the text asked for with
    // --help, this goes to stderr.
    std::fputs(kUsage, stderr);
    return kUsageError;
}
