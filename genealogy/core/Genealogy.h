#pragma once

#include "CodePageText.h"
#include "FamilyTreeModel.h"
#include "GenealogyDatabase.h"
#include "GenealogyHistory.h"
#include "PersonDatabase.h"
#include "PersonRecord.h"
#include "PersonRecordStore.h"
#include "RecordDates.h"
#include "TreeFileError.h"
#include "TreeFormat.h"
#include "TreeItemList.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class Prompt;

// One genealogy, free of widgets: its tree of persons (the model every view
// shows), the person ids it hands out, the modified flag, the person
// database, the undo history and the readings of record dates, loaded and
// saved through the table of tree formats (TreeFormats.h).  The operations
// that change the tree are its own and carry the names of the history's
// steps; a view only points at nodes.  Every message goes through the
// Prompt given at construction, which must outlive the genealogy.  One
// object serves a session: opening another genealogy replaces what it holds.
class Genealogy : public QObject {
    Q_OBJECT

public:
    using Mode = FamilyTreeModel::Mode;
    // How SortChildren orders: by label bytes, by the decimal number at the
    // start of each label, or by the first day of the recorded birth, those
    // without one after the others.
    enum class SortMode { ByLabel, ByLeadingNumber, ByBirth };
    // What LoadClipboardText did.
    enum class ClipboardRead {
        Read,      // at least one node was read: the tree was replaced
        Nothing,   // the text gave no node: the tree stays
        Cancelled, // the unsaved-changes question or the replace question was cancelled
    };
    // Asked before the clipboard replaces the tree; false cancels.
    using UnsavedChangesQuestion = std::function<bool()>;

    explicit Genealogy(Prompt& prompt, QObject* parent = nullptr);
    ~Genealogy() override;

    [[nodiscard]] FamilyTreeModel* Model() { return &m_model; }
    [[nodiscard]] const FamilyTreeModel* Model() const { return &m_model; }
    [[nodiscard]] TreeNode* Root() { return m_model.Root(); }
    [[nodiscard]] const TreeNode* Root() const { return m_model.Root(); }
    [[nodiscard]] int Count() const { return m_model.NodeCount(); }
    [[nodiscard]] Prompt& GetPrompt() const { return m_prompt; }

    // The tree file; empty while no genealogy is open.
    [[nodiscard]] const QString& TreePath() const { return m_treePath; }
    void SetTreePath(const QString& path) { m_treePath = path; }
    [[nodiscard]] bool IsOpen() const { return !m_treePath.isEmpty(); }
    // The delimiter of the delimited format: one code-page byte, ',' when
    // none is set.
    [[nodiscard]] QByteArray& Delimiter() { return m_delimiter; }
    [[nodiscard]] char DelimiterByte() const;

    [[nodiscard]] bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true);
    // Counts the changes marked so far: a caller that failed to save can
    // tell whether anything changed since.
    [[nodiscard]] quint64 ChangeCount() const { return m_changeCount; }
    void SetUnsavedChangesQuestion(UnsavedChangesQuestion question) {
        m_unsavedChangesQuestion = std::move(question);
    }

    [[nodiscard]] CGenealogyDatabase& Database() { return m_db; }
    [[nodiscard]] GenealogyHistory& History() { return m_history; }
    // How dates of records are read, with the calendar file (by default the
    // one beside Convert in the program folder), loaded at the first call
    // after the path is set; null when it cannot be read.
    [[nodiscard]] const RecordDates* Dates();
    void SetCalendarPath(const QString& path);
    // The first day the person's recorded birth names; none without a
    // record, a birth that names no day, or no calendar file.
    [[nodiscard]] std::optional<int32_t> BirthDay(qint32 personId);

    // The fuller record of the person (PersonRecordStore::Load); none when
    // the database is closed or refuses the read.
    [[nodiscard]] std::optional<PersonRecord> PersonRecordOf(qint32 personId);
    // The person's sex as the record says; 男 for a person without one, as
    // every person of an older genealogy is, and when it cannot be read.
    [[nodiscard]] PersonSex SexOf(qint32 personId);

    // How many nodes below `node` (not itself) carry men, women and
    // persons of unknown sex, as SexOf tells them; a person standing in two
    // places counts twice, as the nodes do.
    struct SexCount {
        int male = 0;
        int female = 0;
        int unknown = 0;

        bool operator==(const SexCount&) const = default;
    };
    [[nodiscard]] SexCount CountDescendantsBySex(const TreeNode* node);
    // The persons whose record gives a sex other than 男, read at once, so
    // that a view marks a whole clan with one read; empty when the database
    // is closed or refuses it.
    [[nodiscard]] PersonRecordStore::Sexes OtherSexes();
    // The lineage of every person whose record has one, read at once, as
    // OtherSexes; empty when the database is closed or refuses it.
    [[nodiscard]] PersonRecordStore::Lineages Lineages();

    // The person id last handed out, or the largest one a binary tree file
    // held when it was loaded; new ids continue from it.
    [[nodiscard]] qint32 LastPersonId() const { return m_lastPersonId; }
    void SetLastPersonId(qint32 personId) { m_lastPersonId = personId; }
    // One more than any person id in use by the tree, the database or
    // handed out before; none once the largest id is in use, which a new id
    // would wrap onto another's.
    [[nodiscard]] std::optional<qint32> NextPersonId();
    // The largest person id the database holds; while Open loads a tree,
    // of the database that opens next.  0 when there is none.
    [[nodiscard]] qint32 LargestStoredPersonId();

    // Loading and saving.
    //
    // What Open met: whether the tree file read, and, when it did, how the
    // database opened.
    struct Opening {
        bool treeRead = false;
        PersonDatabaseOutcome database;
    };
    // Loads the tree of TreePath() by its extension, with the undo history
    // cleared, then opens the person database `databasePath` with
    // `password`.  The tree loads while the previous database is still
    // open, for a view stores the person it shows there as the old nodes
    // go; the ids the load gives are yet free in the database that follows.
    // A tree file that does not read is told, and the genealogy is closed
    // (Close): nothing may write over the file it could not read.
    [[nodiscard]] Opening Open(const QString& databasePath, const CodePageText& password);
    // No genealogy open any more: no nodes, no history, the database
    // closed and no tree file.  Views hear GenealogyLeaving and TreeFilled.
    void Close();
    // Adds the tree of TreePath() in `format` to the nodes there (Open
    // removes them first), telling every failure; false when the file did
    // not give a tree (an empty binary file gives an empty one).  The
    // genealogy is unmodified afterwards, unless ids were given to a binary
    // file's nodes, which its next save keeps.
    bool LoadTree(TREE_TYPE format);
    // Writes the whole tree to TreePath() in `format`, telling every
    // failure; true, and the genealogy unmodified, only when it was written.
    bool SaveTree(TREE_TYPE format);
    // What a save met: ok(), or the failure and the message that tells it.
    struct TreeSaving {
        TreeFileStatus status;
        QString message; // empty when the tree was written
    };
    // SaveTree without a word: the caller chooses what to tell.
    [[nodiscard]] TreeSaving SaveTreeUntold(TREE_TYPE format);
    // Replaces the tree by `text` (clipboard text) after the unsaved-changes
    // question, as the step "读入剪贴板"; a text that gives no node leaves the
    // tree.  A tree with nodes goes only after the user agrees to lose it
    // to the text.  Every failure of the clipboard is silent.
    ClipboardRead LoadClipboardText(const CodePageText& text);
    // The whole tree as clipboard text; none, after telling why, when it
    // cannot be written.
    [[nodiscard]] std::optional<CodePageText> ClipboardText();

    // Plain changes of the tree, marking the genealogy modified, for building
    // a tree node by node (FamilyTreeModel's InsertNode, DeleteNode and
    // InsertItems).
    TreeNode* InsertNode(const CodePageText& label, TreeNode* parent, TreeNode* after = TVI_LAST);
    bool DeleteNode(TreeNode* node);
    bool InsertItems(TreeItemList& list, TreeNode* parent, Mode mode);

    // Operations, each one step of the history named as the user sees it.
    //
    // A new person labelled "???" under `parent` (null: the top level)
    // with a fresh id ("添加人员"); null, after telling why, when the tree
    // is full or no id is left.
    TreeNode* AddPerson(TreeNode* parent);
    // Renames `node` to the bare name `name` ("修改姓名"); false when the
    // name is empty or unchanged (a new person's "???" counts as changed).
    bool Rename(TreeNode* node, const CodePageText& name);
    // Replaces the person's fuller record by `record`, its first spouse in
    // PersonInfo too, as one change of the database and one step of the
    // history ("修改人员记录") that brings the record read before back
    // exactly; an unchanged record writes nothing.  False, after telling
    // the user, when the database refuses (nothing is changed); false
    // without a word for id 0, which is no person.
    bool SavePersonRecord(qint32 personId, const PersonRecord& record);
    // SavePersonRecord without a word: the caller chooses what to tell.
    [[nodiscard]] bool SavePersonRecordUntold(qint32 personId, const PersonRecord& record);
    // The genealogy's own record (its 字辈诗 and sources); none when the
    // database is closed or refuses the read.
    [[nodiscard]] std::optional<GenealogyRecord> GenealogyRecordOf();
    // Replaces the genealogy's own record by `record`, as one change of the
    // database and one step of the history ("修改族谱记录"); an unchanged
    // record writes nothing.  False, after telling the user, when the
    // database refuses (nothing is changed).
    bool SaveGenealogyRecord(const GenealogyRecord& record);
    // Removes `node`'s branch with its persons' records ("删除分支"); false,
    // after telling the user, when the database refuses: the branch stays.
    bool DeleteBranch(TreeNode* node);
    // Removes `node`'s branch and leaves its persons' records ("剪切分支"),
    // for a paste of the branch copied before (CopyBranch) to find them.
    void CutBranch(TreeNode* node);
    // The branch into the copy buffer; false, after telling, without memory.
    bool CopyBranch(TreeNode* node);
    [[nodiscard]] const TreeItemList& CopyBuffer() const { return m_copyBuffer; }
    void ClearCopyBuffer() { m_copyBuffer.Clear(); }
    // The copy buffer's branch as `parent`'s last child (null or the root:
    // the top level), as the step "粘贴分支" unless one is under way; null
    // when the buffer is empty or the branch does not fit.
    TreeNode* PasteUnder(TreeNode* parent);
    // The copy buffer's branch directly before `anchor` among its siblings
    // (null: last at the top level); null as for PasteUnder.
    TreeNode* PasteBefore(TreeNode* anchor);
    // Takes `source`'s branch into the copy buffer for a drop under
    // `parent` (null: the top level) and, for a move, removes it; false,
    // after telling, when it would not fit there.
    bool TakeBranch(TreeNode* source, const TreeNode* parent, bool move);
    // Orders `node`'s children stably ("排序").
    void SortChildren(TreeNode* node, SortMode mode);
    // Removes every node, no record touched ("删除所有结点").
    void DeleteAll();
    // Relabels the whole tree after a change of generations.
    void RelabelAll() { m_model.RelabelBelow(Root()); }

    // The person ids of `node`'s branch that no node outside it carries, in
    // pre-order, each once.
    [[nodiscard]] std::vector<qint32> PersonsOnlyIn(const TreeNode* node) const;
    // False, after telling the user, when `nodeCount` more nodes would
    // pass kMaxTreeNodes or a branch `depth` generations deep under
    // `parent` (null: the top level) would pass kMaxGenerations.
    [[nodiscard]] bool FitsUnder(const TreeNode* parent, int nodeCount, int depth);

signals:
    // Open has removed the nodes of the genealogy that goes; its database is
    // still open: a view lets go of what it keeps of it.
    void GenealogyLeaving();
    // Many nodes are about to be inserted at once (a load, the clipboard, a
    // paste): a view may stop drawing until TreeFilled.
    void TreeFilling();
    // The insertion has ended, or a load has ended without one.
    void TreeFilled();
    // The persons' records may say something else now: the database of an
    // open has opened (the tree was filled before it), or a record was
    // saved.  A view marks its nodes anew.
    void PersonRecordsChanged();

private:
    // The node each entry of each person's lineage names (null: none),
    // taken before a change of the tree.
    struct NamedNodes {
        PersonRecordStore::Lineages lineages;
        std::unordered_map<qint32, std::vector<const TreeNode*>> nodes;
    };
    // An entry of a lineage whose node went with a branch cut or moved, for
    // the paste to give the node's copy: `entry` is the node's place in the
    // branch's pre-order, 1 for its top, as in the copy buffer.
    struct CarriedLineage {
        int entry = 0;
        qint32 personId = 0;
        QString kind;
    };
    // A node that a person's lineage is to name with `kind`.
    struct AddedLineage {
        qint32 personId = 0;
        QString kind;
        const TreeNode* node = nullptr;
    };
    [[nodiscard]] NamedNodes NodesNamedByLineage();
    // Keeps for the paste the entries of `named` that name nodes of `top`'s
    // branch, when the copy buffer holds that branch, of persons who stand
    // outside it too (one who goes whole comes back with the same keys).
    void CarryLineageOf(const NamedNodes& named, const TreeNode* top);
    // Writes each lineage of `named` anew, as part of the change under way,
    // so that it names the same nodes by their keys now: an entry whose node
    // went is dropped, `added` ones are appended unless the lineage names a
    // node with that kind already.  The lineage of a person without a node
    // left is kept for a paste to bring the nodes back.
    void FollowLineageNodes(const NamedNodes& named, const std::vector<AddedLineage>& added = {});
    // The carried entries on the nodes of the copy buffer just pasted.
    [[nodiscard]] std::vector<AddedLineage> TakeCarriedLineage();

    bool GiveMissingPersonIds(TreeItemList& list);
    [[nodiscard]] TreeFileStatus BuildLoadedTree(TreeItemList& list);
    // Tells the failure; false for one no message tells (an empty binary file).
    bool ReportLoadFailure(TREE_TYPE texts, const TreeFileStatus& failure);
    [[nodiscard]] TreeFileStatus CollectWholeTree(TreeItemList& list);
    TreeNode* InsertBuffer(TreeNode* parent);
    void Tell(const QString& text) const;

    Prompt& m_prompt;
    FamilyTreeModel m_model;
    CGenealogyDatabase m_db;
    GenealogyHistory m_history{m_db.m_connection};
    QString m_treePath;
    QByteArray m_delimiter{","};
    bool m_modified = false;
    quint64 m_changeCount = 0;
    qint32 m_lastPersonId = 0;
    TreeItemList m_copyBuffer;
    std::vector<CarriedLineage> m_carriedLineage; // of the branch in the copy buffer
    UnsavedChangesQuestion m_unsavedChangesQuestion;
    bool m_openingTree = false;               // Open's load is under way
    std::optional<qint32> m_openingLargestId; // of the database being opened, once asked
    QString m_openingDatabasePath;
    CodePageText m_openingPassword;
    QString m_calendarPath;
    std::unique_ptr<RecordDates> m_dates;
    bool m_datesLoaded = false; // tried once: a missing file is not looked for again
};
