// Loading and saving the tree through the table of tree formats, and the
// clipboard text.

#include "Genealogy.h"

#include "BusyCursor.h"
#include "Prompt.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "TreeFormats.h"

#include <limits>

namespace {

// A list that does not build is the load's own failure, whatever the
// format: it is told in the texts the binary format uses.
constexpr TREE_TYPE kBuildTexts = TREE_TYPE_TRE;

const QString kUnknownFormat = QStringLiteral("未知的文件格式！");

// The id after `personId`; none past the largest.
std::optional<qint32> FollowingPersonId(qint32 personId) {
    if (personId == std::numeric_limits<qint32>::max())
        return std::nullopt;
    return personId + 1;
}

bool KeepsPersonIds(const QString& path) {
    return TreeFormatOfPath(path).keepsPersonIds;
}

} // namespace

// A failed load leaves the genealogy unmodified as well, so the periodic
// save never writes a partial or emptied tree over the file it could not read.
bool Genealogy::LoadTree(TREE_TYPE format) {
    const TreeFormatRow* row = FindTreeFormat(format);
    if (!row) {
        Tell(kUnknownFormat);
        return false;
    }
    TreeItemList list;
    TreeFileStatus status = TreeFileStatus::Ok();
    {
        const BusyCursor busy;
        quint32 largestPersonId = 0;
        status = row->read(m_treePath, DelimiterByte(), list, largestPersonId);
        if (status.ok() && row->keepsPersonIds)
            m_lastPersonId = static_cast<qint32>(largestPersonId);
    }
    bool idsGiven = false;
    TREE_TYPE texts = format;
    if (status.ok()) {
        texts = kBuildTexts;
        idsGiven = GiveMissingPersonIds(list);
        status = BuildLoadedTree(list);
    }
    // An empty binary file is an empty tree, which no message tells.
    const bool told = !status.ok() && ReportLoadFailure(texts, status);
    // Only a format that keeps ids is rewritten for the ids given; where
    // they cannot be kept the file is not rewritten for nothing, and they
    // still serve this session and a Save As to a binary file.
    SetModified(status.ok() && idsGiven && KeepsPersonIds(m_treePath));
    emit TreeFilled();
    return !told;
}

bool Genealogy::SaveTree(TREE_TYPE format) {
    const TreeSaving saving = SaveTreeUntold(format);
    if (!saving.status.ok())
        Tell(saving.message);
    return saving.status.ok();
}

Genealogy::TreeSaving Genealogy::SaveTreeUntold(TREE_TYPE format) {
    const TreeFormatRow* row = FindTreeFormat(format);
    if (!row)
        return {TreeFileStatus::Failure(TTE_INVALID_INPUT), kUnknownFormat};
    const int nodeCount = Count();
    TreeItemList list;
    TreeFileStatus status = CollectWholeTree(list);
    if (status.ok()) {
        const BusyCursor busy;
        status = WriteTreeFormat(format, m_treePath, DelimiterByte(), list);
    }
    if (!status.ok()) // the changes are still only in the tree
        return {status, SaveFailureMessage(format, status, m_treePath, list.count, nodeCount)};
    SetModified(false);
    return {};
}

Genealogy::ClipboardRead Genealogy::LoadClipboardText(const CodePageText& text) {
    const ChangeScope change(&m_history, QStringLiteral("读入剪贴板"));
    if (m_unsavedChangesQuestion && !m_unsavedChangesQuestion())
        return ClipboardRead::Cancelled;
    // The tree goes only for a text that gives one: an empty or unreadable
    // clipboard used to leave an empty tree for the next save to write.
    TreeItemList list;
    if (!ReadClipboardText(text, list).ok() || list.count == 0)
        return ClipboardRead::Nothing;
    // Shift+Insert is a paste in many programs: a whole genealogy never
    // goes by a slip of the fingers.
    if (Count() > 0 &&
        m_prompt.Ask(
            QStringLiteral("用剪贴板中的文字替换整个族谱（%1人）？可以撤销。").arg(Count()), {},
            PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok)
        return ClipboardRead::Cancelled;
    m_model.DeleteAll();
    const bool idsGiven = GiveMissingPersonIds(list);
    const bool built = BuildLoadedTree(list).ok();
    SetModified(built && idsGiven && KeepsPersonIds(m_treePath));
    return ClipboardRead::Read;
}

std::optional<CodePageText> Genealogy::ClipboardText() {
    const int nodeCount = Count();
    TreeItemList list;
    const TreeFileStatus status = CollectWholeTree(list);
    if (!status.ok()) {
        Tell(SaveFailureMessage(TREE_TYPE_CLIPBOARD, status, m_treePath, list.count, nodeCount));
        return std::nullopt;
    }
    const BusyCursor busy;
    return WriteClipboardText(list);
}

// The entries get their ids before they become nodes: NextPersonId then
// walks only the nodes already there, none after the tree was emptied.
// The ids of a binary file count through the largest one its reader noted.
bool Genealogy::GiveMissingPersonIds(TreeItemList& list) {
    bool given = false;
    for (size_t i = 1; i <= list.count && i < list.entries.size(); ++i) { // after the sentinel
        TreeItemEntry& entry = list.entries[i];
        if (entry.personId != 0)
            continue; // kept by the file
        // Only the first asks the database; the ids after it follow on.
        const std::optional<qint32> personId =
            given ? FollowingPersonId(m_lastPersonId) : NextPersonId();
        if (!personId) // every id is taken: the rest stay without one
            break;
        entry.personId = m_lastPersonId = *personId;
        given = true;
    }
    return given;
}

TreeFileStatus Genealogy::BuildLoadedTree(TreeItemList& list) {
    const BusyCursor busy;
    const int expected = list.count;
    if (!InsertItems(list, Root(), Mode::WithSiblings) || list.count != expected)
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    m_model.RelabelBelow(Root());
    return TreeFileStatus::Ok();
}

// Nothing is asked: a question to delete all nodes, while a damaged file
// was being opened, was answered OK by default and the next edit wrote the
// emptied tree over the file.
bool Genealogy::ReportLoadFailure(TREE_TYPE texts, const TreeFileStatus& failure) {
    const QString message = LoadFailureMessage(texts, failure, m_treePath);
    if (!message.isEmpty())
        Tell(message);
    return !message.isEmpty();
}

TreeFileStatus Genealogy::CollectWholeTree(TreeItemList& list) {
    const int nodeCount = Count();
    if (nodeCount > kMaxTreeNodes) // refused before anything is written
        return TreeFileStatus::Failure(TTE_TOO_MANY_NODES);
    const BusyCursor busy;
    if (!list.Allocate(nodeCount) ||
        !m_model.CollectItems(list, m_model.FirstChild(Root()), Mode::WithSiblings))
        return TreeFileStatus::Failure(TTE_NO_MEMORY);
    if (list.count != nodeCount)
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    return TreeFileStatus::Ok();
}
