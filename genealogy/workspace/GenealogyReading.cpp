/*
 * Loads a genealogy in steps and turns a failed step into a message for the user.
 * ReadGenealogyContent runs them in order, tree file, database, details, fuller records, and
 * starts a step only while the reading so far is ok. The steps fill one shared content object: the
 * tree's nodes say which person ids to load, and the details loaded for them then supply the first
 * spouses of the fuller records, so that order has to stay.
 */
#include "GenealogyReading.h"

#include "DatabasePassword.h"
#include "DatabaseWithTable.h"
#include "FirstSpouse.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "Workspace.h"

#include <QFile>

#include <unordered_set>

namespace {

GenealogyReading Failure(GenealogyReadOutcome outcome, const QString& path,
                         TreeFileStatus treeStatus = {}, qint32 personId = 0) {
    return {outcome, path, treeStatus, personId};
}

GenealogyReading ReadDetails(CGenealogyDatabase& db, GenealogyContent& content,
                             const QString& databaseFile) {
    std::unordered_set<qint32> seen;
    for (int i = 1; i <= content.tree.count; ++i) {
        const TreeItemEntry& entry = content.tree.entries[static_cast<size_t>(i)];
        // Several nodes may carry one person id, and insert().second is false for a repeat, so
        // nodes with ids 5, 0, 5 cause a single load, of 5.
        if (entry.personId == 0 || !seen.insert(entry.personId).second)
            continue;
        PersonFields fields;
        const CPersonStore::LoadOutcome outcome =
            CPersonStore::Load(db.m_connection, entry.personId, fields);
        if (outcome == CPersonStore::LoadOutcome::Failed)
            return Failure(GenealogyReadOutcome::DetailsUnreadable, databaseFile, {},
                           entry.personId);
        // An outcome that is neither Failed nor Found adds no entry and the loop goes on, so a
        // person without details is no error.
        if (outcome == CPersonStore::LoadOutcome::Found) {
            // The name comes from the tree node, whatever Load put there; for a repeated id the
            // first node's text counts.
            fields.personName = entry.text;
            content.records.emplace(entry.personId, std::move(fields));
        }
    }
    return {};
}

// The fuller records and the genealogy's own, each first spouse as the
// details hold her.
GenealogyReading ReadRecords(CGenealogyDatabase& db, GenealogyContent& content,
                             const QString& databaseFile) {
    std::optional<PersonRecordStore::Records> stored = PersonRecordStore::ReadAll(db.m_connection);
    const std::optional<GenealogyRecord> genealogy =
        PersonRecordStore::LoadGenealogy(db.m_connection);
    if (!stored || !genealogy)
        return Failure(GenealogyReadOutcome::DatabaseUnopened, databaseFile);
    content.genealogy = *genealogy;
    for (const auto& [id, fields] : content.records) {
        // operator[] makes a default record for a person who has details but no stored record, so
        // the spouse has somewhere to go.
        PersonRecord& record = (*stored)[id];
        TakeFirstSpouse(fields, record);
    }
    std::unordered_set<qint32> inTree;
    for (int i = 1; i <= content.tree.count; ++i)
        inTree.insert(content.tree.entries[static_cast<size_t>(i)].personId);
    for (auto& [id, record] : *stored) {
        // Records still default after the spouse step are dropped here, as are those of ids that
        // no tree node carries.
        if (!record.IsDefault() && inTree.contains(id))
            content.personRecords.emplace(id, std::move(record));
    }
    return {};
}

} // namespace

GenealogyReading ReadGenealogyTree(const QString& treeFile, TreeItemList& tree) {
    quint32 largestId = 0;
    if (const TreeFileStatus status = ReadTreeFile(treeFile, tree, largestId); !status.ok())
        return Failure(GenealogyReadOutcome::TreeUnreadable, treeFile, status);
    return {};
}

GenealogyReading OpenGenealogyDatabase(const QString& treeFile, CGenealogyDatabase& db) {
    const QString databaseFile = DatabasePathOf(treeFile);
    // Checked before opening so that an absent database gets its own outcome, which
    // ReadGenealogyContent accepts.
    if (!QFile::exists(databaseFile))
        return Failure(GenealogyReadOutcome::NoDatabase, databaseFile);
    // A reader never writes: an export or a book of a genealogy made by an
    // older program must not upgrade it, with no backup, behind the window.
    if (!db.Open(databaseFile, DatabasePasswordSetting(), DbAccess::ReadOnly) ||
        db.TableExists(kPersonTable) != TableLookup::Exists) {
        db.Close();
        return Failure(GenealogyReadOutcome::DatabaseUnopened, databaseFile);
    }
    return {};
}

GenealogyReading ReadGenealogyContent(const QString& treeFile, GenealogyContent& content) {
    content = GenealogyContent();
    GenealogyReading reading = ReadGenealogyTree(treeFile, content.tree);
    CGenealogyDatabase db;
    if (reading.ok())
        reading = OpenGenealogyDatabase(treeFile, db);
    // Must come before the ok() tests: NoDatabase is not ok, and falling through would empty the
    // tree just read. Returning a fresh reading reports Read, with the tree kept and no records.
    if (reading.outcome == GenealogyReadOutcome::NoDatabase)
        return {};
    if (reading.ok())
        reading = ReadDetails(db, content, DatabasePathOf(treeFile));
    if (reading.ok())
        reading = ReadRecords(db, content, DatabasePathOf(treeFile));
    db.Close();
    // A late failure, such as one unreadable person, also discards the tree and the records
    // gathered before it.
    if (!reading.ok())
        content = GenealogyContent();
    return reading;
}

QString GenealogyReadingMessage(const GenealogyReading& reading) {
    switch (reading.outcome) {
    // Read leaves the switch for the empty string at the end.
    case GenealogyReadOutcome::Read: break;
    case GenealogyReadOutcome::TreeUnreadable:
        return LoadFailureMessage(TREE_TYPE_TRE, reading.treeStatus, reading.path);
    case GenealogyReadOutcome::NoDatabase:
    case GenealogyReadOutcome::DatabaseUnopened:
        return QStringLiteral("连接数据库失败！（%1）").arg(reading.path);
    case GenealogyReadOutcome::DetailsUnreadable:
        return QStringLiteral("无法读取人物 %1 的资料（%2）")
            .arg(reading.personId)
            .arg(reading.path);
    }
    return {};
}
