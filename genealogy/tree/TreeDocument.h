#pragma once

#include "ChangeHistory.h"
#include "TreeItemList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What the family-tree control and the tree files use of the genealogy
// document.
class TreeDocument {
public:
    virtual ~TreeDocument() = default;

    virtual void SetModifiedFlag(bool modified = true) = 0;
    virtual bool IsModified() const = 0;

    // Asks whether unsaved changes are to be saved; false when the user cancels.
    virtual bool SaveModified() = 0;

    // Deletes one person's record from the person database.
    virtual void DeletePersonRecord(qint32 personId) = 0;
    // Deletes the records of `personIds`, in that order; a database may
    // take them as one change.  False, with every record kept, when the
    // database refuses.
    [[nodiscard]] virtual bool DeletePersonRecords(const std::vector<qint32>& personIds) {
        for (qint32 personId : personIds)
            DeletePersonRecord(personId);
        return true;
    }
    // The undo history the tree's changes go to; null when none is kept.
    virtual ChangeHistory* History() { return nullptr; }
    // The largest person id the person database holds a record of; 0 when
    // it holds none or no database is open.
    virtual qint32 LargestPersonId() { return 0; }
    // The Julian Day Number of the first day the person's recorded birth
    // names; none when it names none or nothing is recorded.
    [[nodiscard]] virtual std::optional<int32_t> BirthDay(qint32 /*personId*/) {
        return std::nullopt;
    }

    // The open genealogy's tree file; empty when none is open.
    QString m_strTreePath;
    // The delimiter of the delimited tree format: one code-page byte.
    QByteArray m_szDelimiter{","};
    // The transfer list of LoadTree and SaveTree; empty between calls.
    TreeItemList m_itemList;
};
