// The load and save drivers of every tree format, and the clipboard text.

#include "FamilyTreeCtrl.h"

#include "CodePage.h"
#include "Prompt.h"
#include "TreeDocument.h"

#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "WaitCursor.h"
#include <limits>
#include <optional>

#include <QApplication>
#include <QClipboard>

namespace {

bool IsKnownFormat(TREE_TYPE format) {
    return format == TREE_TYPE_TRE || format == TREE_TYPE_IDT || format == TREE_TYPE_CSV ||
           format == TREE_TYPE_CLIPBOARD;
}

const QString kUnknownFormat = QStringLiteral("Unknown file format!");

// A list that does not build is the load driver's own failure, whatever
// the format: it is told in the driver's texts, which the binary format uses.
constexpr TREE_TYPE kLoadDriverTexts = TREE_TYPE_TRE;

// The id after `personId`; none past the largest.
std::optional<qint32> FollowingPersonId(qint32 personId) {
    if (personId == std::numeric_limits<qint32>::max())
        return std::nullopt;
    return personId + 1;
}

} // namespace

void CFamilyTreeCtrl::LoadTree(TREE_TYPE format, TreeItemList& list) {
    if (!IsKnownFormat(format)) {
        Tell(kUnknownFormat);
        return;
    }
    if (format == TREE_TYPE_CLIPBOARD) {
        LoadClipboardTree(list);
        return;
    }
    if (TreeFileStatus status = ReadTreeSource(format, list); !status.ok())
        FinishLoad(format, list, status);
    else
        FinishReadTree(kLoadDriverTexts, list);
}

bool CFamilyTreeCtrl::SaveTree(TREE_TYPE format, TreeItemList& list) {
    if (!IsKnownFormat(format)) {
        Tell(kUnknownFormat);
        return false;
    }
    const int nodeCount = GetCount();
    TreeFileStatus status = CollectWholeTree(list, nodeCount);
    const bool reachedWriter = status.ok();
    if (reachedWriter)
        status = WriteCollected(format, list);
    const int listCount = list.count;
    list.Clear();
    if (!status.ok())
        Tell(SaveFailureMessage(format, status, TreePath(), listCount, nodeCount));
    // The text writers' own failures count as saved, so the periodic save
    // does not report them again every few seconds; the clipboard is no save.
    const bool saved = status.ok() || (reachedWriter && format != TREE_TYPE_TRE);
    if (saved && format != TREE_TYPE_CLIPBOARD)
        m_doc.SetModifiedFlag(false);
    return status.ok();
}

CFamilyTreeCtrl::ClipboardRead CFamilyTreeCtrl::ReadClipboardText(TreeItemList& list) {
    if (!m_doc.SaveModified())
        return ClipboardRead::Cancelled;
    // The tree goes only for a text that gives one: an empty or unreadable
    // clipboard used to leave an empty tree for the next save to write.
    if (!::ReadClipboardText(GetClipboardText(), list).ok() || list.count == 0)
        return ClipboardRead::Nothing;
    m_model->DeleteAll();
    return ClipboardRead::Read;
}

void CFamilyTreeCtrl::PutTextLines(const QByteArrayList& lines) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(codepage::Decode(lines.join("\r\n")));
}

CodePageText CFamilyTreeCtrl::GetClipboardText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? codepage::Encode(clipboard->text()) : CodePageText();
}

void CFamilyTreeCtrl::LoadClipboardTree(TreeItemList& list) {
    const ChangeScope change(m_doc.History(), QStringLiteral("读入剪贴板"));
    if (ReadClipboardText(list) != ClipboardRead::Read) { // the tree stays as it was
        list.Clear();
        return;
    }
    // Every failure of the clipboard is silent.
    FinishReadTree(TREE_TYPE_CLIPBOARD, list);
}

TreeFileStatus CFamilyTreeCtrl::ReadTreeSource(TREE_TYPE format, TreeItemList& list) {
    const WaitCursor wait;
    quint32 largestPersonId = 0;
    const TreeFileStatus status =
        ReadTreeFormat(format, TreePath(), Delimiter(), list, largestPersonId);
    if (status.ok() && format == TREE_TYPE_TRE)
        m_nLastPersonId = static_cast<qint32>(largestPersonId);
    return status;
}

TreeFileStatus CFamilyTreeCtrl::BuildLoadedTree(TreeItemList& list) {
    const WaitCursor wait;
    const int expected = list.count;
    if (!InsertItems(list, Root(), WithSiblings) || list.count != expected)
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    RelabelBelow(Root());
    return TreeFileStatus::Ok();
}

// Only the binary format keeps person ids: the ids given mark the document
// modified where its next save writes them.  Where they cannot be kept
// (an .idt or .csv genealogy) the file is not rewritten for nothing; they
// still serve this session and a Save As to a binary file.
void CFamilyTreeCtrl::FinishReadTree(TREE_TYPE texts, TreeItemList& list) {
    const bool idsGiven = GiveMissingPersonIds(list);
    const TreeFileStatus status = BuildLoadedTree(list);
    FinishLoad(texts, list, status);
    if (status.ok() && idsGiven && TreeTypeOfPath(TreePath()) == TREE_TYPE_TRE)
        m_doc.SetModifiedFlag(true);
}

// The entries get their ids before they become nodes: NextPersonId then
// walks only the nodes already there, none after the view or the
// clipboard emptied the tree.  The ids of a binary file count through the
// largest one its reader noted.
bool CFamilyTreeCtrl::GiveMissingPersonIds(TreeItemList& list) {
    bool given = false;
    for (size_t i = 1; i <= list.count && i < list.entries.size(); ++i) { // after the sentinel
        TreeItemEntry& entry = list.entries[i];
        if (entry.personId != 0)
            continue; // kept by the file
        // Only the first asks the database; the ids after it follow on.
        const std::optional<qint32> personId =
            given ? FollowingPersonId(m_nLastPersonId) : NextPersonId();
        if (!personId) // every id is taken: the rest stay without one
            break;
        entry.personId = m_nLastPersonId = *personId;
        given = true;
    }
    return given;
}

// A failed load leaves the document unmodified as well, so the periodic
// save never writes a partial or emptied tree over the file it could not read.
void CFamilyTreeCtrl::FinishLoad(TREE_TYPE texts, TreeItemList& list,
                                 const TreeFileStatus& status) {
    list.Clear();
    if (!status.ok())
        ReportLoadFailure(texts, status);
    m_doc.SetModifiedFlag(false);
}

void CFamilyTreeCtrl::ReportLoadFailure(TREE_TYPE texts, const TreeFileStatus& failure) {
    const QString message = LoadFailureMessage(texts, failure, TreePath());
    if (message.isEmpty()) // an empty binary file, and every clipboard failure
        return;
    if (ReachesLoadDriver(texts, failure.error()))
        DeleteAllNodes();
    Tell(message);
}

TreeFileStatus CFamilyTreeCtrl::CollectWholeTree(TreeItemList& list, int nodeCount) {
    if (nodeCount > kMaxTreeNodes) // refused before anything is written
        return TreeFileStatus::Failure(TTE_TOO_MANY_NODES);
    const WaitCursor wait;
    if (!list.Allocate(nodeCount) || !CollectItems(list, m_model->FirstChild(Root()), WithSiblings))
        return TreeFileStatus::Failure(TTE_NO_MEMORY);
    if (list.count != nodeCount)
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    return TreeFileStatus::Ok();
}

TreeFileStatus CFamilyTreeCtrl::WriteCollected(TREE_TYPE format, const TreeItemList& list) {
    const WaitCursor wait;
    if (format == TREE_TYPE_CLIPBOARD) {
        PutTextLines({WriteClipboardText(list)}); // the writer gives the lines joined already
        return TreeFileStatus::Ok();
    }
    return WriteTreeFormat(format, TreePath(), Delimiter(), list);
}

QString CFamilyTreeCtrl::TreePath() const {
    return m_doc.m_strTreePath;
}

char CFamilyTreeCtrl::Delimiter() const {
    return !m_doc.m_szDelimiter.isEmpty() ? m_doc.m_szDelimiter.front() : ',';
}
