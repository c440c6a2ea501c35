#pragma once

#include "PersonRecord.h"

#include <QtGlobal>

#include <optional>
#include <unordered_map>
#include <vector>

class CDbConnection;

// The records of PersonRecord.h in their tables (the layout of version 3,
// DatabaseSchema.cpp), found by the tree's person id, and the genealogy's
// own record.  A file of an older layout has none of these tables: every
// person of it reads as a default record (a man), the first spouse coming
// from PersonInfo.  Every write is one change; id 0 is no person.
class PersonRecordStore {
public:
    // The record of `personId`, its first spouse as PersonInfo holds her
    // (TakeFirstSpouse); a default record when no row is there.  None when
    // the connection is closed or the engine refuses a read.
    [[nodiscard]] static std::optional<PersonRecord> Load(CDbConnection& connection,
                                                          qint32 personId);

    // Replaces the record of `personId` with `record` and writes its first
    // spouse into the spouse fields of PersonInfo (PutFirstSpouse), made
    // when the person has no row and a first spouse with text, all as one
    // change.  False, with nothing changed, when the connection is closed,
    // the file is of an older layout, the id is 0 or the engine refuses.
    [[nodiscard]] static bool Save(CDbConnection& connection, qint32 personId,
                                   const PersonRecord& record);

    // Removes the records of `personIds`, as one change (their PersonInfo
    // rows are CPersonStore's).  True when the connection is closed or the
    // file has no such tables, as nothing is there.
    [[nodiscard]] static bool Delete(CDbConnection& connection,
                                     const std::vector<qint32>& personIds);

    // Every stored record by person id, as stored: the first spouse is not
    // yet taken from PersonInfo.  Empty for a file of an older layout; none
    // when the connection is closed or the engine refuses a read.
    using Records = std::unordered_map<qint32, PersonRecord>;
    [[nodiscard]] static std::optional<Records> ReadAll(CDbConnection& connection);

    // The stored records of those of `personIds` that have one, as ReadAll
    // gives them, so that a deletion can be undone exactly.  Empty for a
    // file of an older layout; none when the connection is closed or the
    // engine refuses a read.
    [[nodiscard]] static std::optional<Records> Read(CDbConnection& connection,
                                                     const std::vector<qint32>& personIds);
    // Puts back `records` (as Read gave them) for persons holding none, as
    // one change; PersonInfo is not touched.  True when there is nothing to
    // put; false, with none written, when the connection is closed, the
    // file is of an older layout or the engine refuses.
    [[nodiscard]] static bool Insert(CDbConnection& connection, const Records& records);

    // The persons whose record gives a sex other than 男, with it, so that
    // a count of a clan's men and women is one read; every other person is
    // 男.  Empty for a file of an older layout; none when the connection is
    // closed or the engine refuses a read.
    using Sexes = std::unordered_map<qint32, PersonSex>;
    [[nodiscard]] static std::optional<Sexes> ReadOtherSexes(CDbConnection& connection);

    // The lineage of every person whose record has one, in its order, so
    // that a view marks a whole clan's nodes with one read.  Empty for a
    // file of an older layout; none when the connection is closed or the
    // engine refuses a read.
    using Lineages = std::unordered_map<qint32, std::vector<PersonLineage>>;
    [[nodiscard]] static std::optional<Lineages> ReadLineages(CDbConnection& connection);

    // Writes every record of `records` whose record is not the default one
    // and `genealogy`, into a database holding none of them yet, as one
    // change.  PersonInfo is not touched.
    [[nodiscard]] static bool InsertAll(CDbConnection& connection, const Records& records,
                                        const GenealogyRecord& genealogy);

    // The genealogy's record; the default one for a file of an older
    // layout.  None when the connection is closed or a read is refused.
    [[nodiscard]] static std::optional<GenealogyRecord> LoadGenealogy(CDbConnection& connection);
    // Replaces the genealogy's record, as one change.
    [[nodiscard]] static bool SaveGenealogy(CDbConnection& connection,
                                            const GenealogyRecord& genealogy);
};
