/*
 * Keeps person records and the genealogy's own record in the database. The table kRecordTables
 * drives the generic reading, inserting and deleting: rows flow through its `read` and `rows`
 * functions, and RecordMerge joins what several tables hold of one person. The first spouse also
 * lives in PersonInfo, so Save writes it there and Load takes it from there after the record
 * tables. Writes run inside InOneChange, so a refused statement undoes the whole change. The
 * public functions first check that the connection is open and that the file's layout has the
 * record tables.
 */
#include "PersonRecordStore.h"

#include "DatabaseSchema.h"
#include "DbConnection.h"
#include "FirstSpouse.h"
#include "IdGroups.h"
#include "OneChange.h"
#include "PersonFields.h"
#include "PersonStore.h"

#include <QByteArray>

#include <algorithm>
#include <string>

namespace {

using Values = std::vector<DbVariant>;

DbVariant Text(const QString& text) {
    return DbVariant::Utf8Text(text.toStdString());
}

// One 64-bit form serves positions, flags and ids alike, so callers need not match the width of
// their own type.
DbVariant Integer(qint64 value) {
    return DbVariant::Integer(VT_I8, value);
}

// One table of the record: its columns after idd, how a row fills the
// record and which rows a record gives.  The rows of a list are written
// with their place in it (position) before the columns, and read back in
// that order without it.
struct RecordTable {
    // The name and the columns are joined into SQL text unquoted, so they must stay constants
    // written here and not come from input.
    const char* name;
    // This order is a contract: `read` takes its fields by number from 1 on, and `rows` must give
    // its values in the same order. Nothing checks it, and as most columns are texts, a swapped
    // pair would compile and store values in the wrong fields.
    const char* columns;
    // True adds the column `position` to the insert and to the reading order; it must agree with
    // whether `rows` puts a position first.
    bool list;
    void (*read)(const DbRow& row, PersonRecord& record);    // row: idd, then `columns`
    std::vector<Values> (*rows)(const PersonRecord& record); // a list's rows: position first
};

// Numbers the rows of a list: position, then what `values` gives.
template <typename Item, typename Make>
std::vector<Values> Numbered(const std::vector<Item>& items, Make values) {
    // Positions count from 0 in the order of the vector: three names get 0, 1 and 2. Saving
    // rewrites them, so they have no meaning beyond the order.
    std::vector<Values> rows;
    for (size_t i = 0; i < items.size(); ++i) {
        Values row{Integer(qint64(i))};
        for (DbVariant& value : values(items[i]))
            row.push_back(std::move(value));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A new table of person data is added here, and loading, saving and deleting then include it; the
// schema must have created it with `idd` and, for a list, `position`.
const RecordTable kRecordTables[] = {
    {"PersonRecord", "sex, courtesyName, artName, rank, branch, residence, mother, living, privacy",
     false,
     [](const DbRow& row, PersonRecord& record) {
         // A text this program does not know becomes Unknown, not the Male a new record starts
         // with.
         record.sex = SexFromText(row.Text(1)).value_or(PersonSex::Unknown);
         record.courtesyName = row.Text(2);
         record.artName = row.Text(3);
         record.rank = row.Text(4);
         record.branch = row.Text(5);
         record.residence = row.Text(6);
         // Without a value the field stays none, which differs from 0: a mother of 0 is the
         // father's first spouse, none is an unknown mother. `living` likewise keeps none apart
         // from false.
         if (const std::optional<qint64> mother = row.Integer(7))
             record.mother = int(*mother);
         if (const std::optional<qint64> living = row.Integer(8))
             record.living = *living != 0;
         // An unknown text reads as Private, the most closed choice, so that a setting that is not
         // understood does not show a person to more readers.
         record.privacy = PrivacyFromText(row.Text(9)).value_or(PersonPrivacy::Private);
     },
     [](const PersonRecord& record) {
         // One row without a position, its nine values in the order of the nine columns above.
         return std::vector<Values>{{
             Text(SexText(record.sex)),
             Text(record.courtesyName),
             Text(record.artName),
             Text(record.rank),
             Text(record.branch),
             Text(record.residence),
             record.mother ? Integer(*record.mother) : DbVariant::Null(),
             record.living ? Integer(*record.living ? 1 : 0) : DbVariant::Null(),
             Text(PrivacyText(record.privacy)),
         }};
     }},
    {"PersonOtherName", "kind, text", true,
     [](const DbRow& row, PersonRecord& record) {
         record.otherNames.push_back({row.Text(1), row.Text(2)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.otherNames, [](const PersonName& name) {
             return Values{Text(name.kind), Text(name.text)};
         });
     }},
    {"PersonSpouse", "role, surname, givenName, origin, birth, death, burial, note", true,
     [](const DbRow& row, PersonRecord& record) {
         // The row fills PersonSpouse in the order of its members, so moving a member in the
         // struct changes which column it gets.
         record.spouses.push_back({row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5),
                                   row.Text(6), row.Text(7), row.Text(8)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.spouses, [](const PersonSpouse& spouse) {
             return Values{Text(spouse.role),   Text(spouse.surname), Text(spouse.givenName),
                           Text(spouse.origin), Text(spouse.birth),   Text(spouse.death),
                           Text(spouse.burial), Text(spouse.note)};
         });
     }},
    {"PersonLineage", "kind, otherNode", true,
     [](const DbRow& row, PersonRecord& record) {
         record.lineage.push_back({row.Text(1), row.Text(2)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.lineage, [](const PersonLineage& lineage) {
             return Values{Text(lineage.kind), Text(lineage.otherNode)};
         });
     }},
    {"PersonEvent", "kind, date, place, note", true,
     [](const DbRow& row, PersonRecord& record) {
         record.events.push_back({row.Text(1), row.Text(2), row.Text(3), row.Text(4)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.events, [](const PersonEvent& event) {
             return Values{Text(event.kind), Text(event.date), Text(event.place), Text(event.note)};
         });
     }},
    {"PersonCitation", "source, page, note", true,
     [](const DbRow& row, PersonRecord& record) {
         // A citation without a source number reads as source 0 and is kept, with its page and
         // note.
         record.citations.push_back({qint32(row.Integer(1).value_or(0)), row.Text(2), row.Text(3)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.citations, [](const PersonCitation& citation) {
             return Values{Integer(citation.source), Text(citation.page), Text(citation.note)};
         });
     }},
};

using Tables = std::vector<const RecordTable*>;

// The pointers lead into the constant array above, so they stay valid for the life of the program.
Tables AllTables() {
    Tables tables;
    for (const RecordTable& table : kRecordTables)
        tables.push_back(&table);
    return tables;
}

// The tables that hold a row: a genealogy of names alone, as every older one
// is, has its branches deleted and read back without a statement for each
// table and group of ids.  All of them when the engine cannot tell.
Tables TablesHoldingRows(CDbConnection& connection) {
    Tables tables;
    for (const RecordTable& table : kRecordTables) {
        // The limit lets the engine stop at the first row, so the test stays cheap on a large
        // table.
        const DbResultSetPtr result =
            connection.Execute("select 1 from " + QByteArray(table.name) + " limit 1");
        // Falling back to all tables costs some extra statements; leaving one out could keep rows
        // that should be deleted or lose them in a read.
        if (!result)
            return AllTables();
        if (!result->IsEof())
            tables.push_back(&table);
    }
    return tables;
}

// The records as the tables' rows come, every table ordered by person id:
// each table's rows are merged into those read before it by walking them
// in step, not by a lookup for every row.  A person that comes out of that
// step (one only a later table holds, below the last read) is looked up.
class RecordMerge {
public:
    // Must be called before the rows of each table: the cursor only moves forward, and a table
    // starts again at the lowest id.
    void StartTable() { m_next = 0; }
    // The record of `personId`; ids of one table come in ascending order.
    PersonRecord& Of(qint32 personId) {
        // Suppose the first table gave 3 and 7, and the next gives 3, 5, 7 and 9. 3 is found at
        // once; for 5 the cursor stops at 7, so it goes to m_outOfStep; 7 is found; 9 runs past
        // the end and is appended.
        while (m_next < m_records.size() && m_records[m_next].first < personId)
            ++m_next;
        if (m_next < m_records.size() && m_records[m_next].first == personId)
            return m_records[m_next].second;
        // Appending keeps the ids ascending, as those before the cursor are smaller. The cursor
        // now stands on the new record, so the person's next row finds it. The reference holds
        // only until the next call, since the vector may move its contents.
        if (m_next == m_records.size())
            return m_records.emplace_back(personId, PersonRecord{}).second;
        // An id that lands here does so again for later tables, because a larger id stays in
        // m_records. So no person is split between the two containers.
        return m_outOfStep[personId];
    }
    PersonRecordStore::Records Take() {
        // Both containers are moved from, so the merge is finished after this call. No id is in
        // both, so the emplace below drops nothing.
        PersonRecordStore::Records records = std::move(m_outOfStep);
        records.reserve(records.size() + m_records.size());
        for (auto& [id, record] : m_records)
            records.emplace(id, std::move(record));
        return records;
    }

private:
    std::vector<std::pair<qint32, PersonRecord>> m_records; // ascending ids
    size_t m_next = 0;
    PersonRecordStore::Records m_outOfStep;
};

// The rows of `tables` that `where` picks (a condition on idd, or empty for
// all), gathered by person id: one statement for each table, its columns
// read straight into the records.
std::optional<PersonRecordStore::Records> ReadRecords(CDbConnection& connection,
                                                      const QByteArray& where,
                                                      const Values& parameters,
                                                      const Tables& tables = AllTables()) {
    RecordMerge merge;
    for (const RecordTable* table : tables) {
        merge.StartTable();
        // `where` brings its own leading blank. The order by idd is what RecordMerge relies on,
        // and the order by position restores a list as it was saved.
        const bool read = connection.ForEachRow(
            "select idd, " + QByteArray(table->columns) + " from " + table->name + where +
                " order by idd" + (table->list ? ", position" : ""),
            parameters, [&](const DbRow& row) {
                table->read(row, merge.Of(qint32(row.Integer(0).value_or(0))));
            });
        // One failed table discards the lot, so that a record missing some of its lists is not
        // taken for a whole one.
        if (!read)
            return std::nullopt;
    }
    return merge.Take();
}

// Inserts `rows` of `table`, each after its person id, as many to a
// statement as the engine takes parameters.
bool InsertRows(CDbConnection& connection, const RecordTable& table,
                const std::vector<std::pair<qint32, Values>>& rows) {
    if (rows.empty())
        return true;
    // The first row stands for the others, as rows of one table have the same number of values;
    // the extra one is the person id.
    const size_t width = rows.front().second.size() + 1;
    QByteArray oneRow = "(?";
    for (size_t i = 1; i < width; ++i)
        oneRow += ",?";
    oneRow += ')';
    // A spouse takes 10 parameters (idd, position and eight columns), so 900 / 10 gives 90 rows,
    // and 200 spouses go in statements of 90, 90 and 20. The minimum of 1 keeps the loop below
    // moving even for a very wide row.
    const size_t rowsPerStatement = std::max<size_t>(1, kParametersPerStatement / width);
    const QByteArray insert = "insert into " + QByteArray(table.name) + " (idd, " +
                              (table.list ? "position, " : "") + table.columns + ") values ";
    for (size_t first = 0; first < rows.size(); first += rowsPerStatement) {
        const size_t last = std::min(rows.size(), first + rowsPerStatement);
        QByteArray valueLists;
        Values values;
        for (size_t i = first; i < last; ++i) {
            // The placeholders and the values grow together, id first, so that each value meets
            // its own question mark.
            valueLists += (valueLists.isEmpty() ? "" : ",") + oneRow;
            values.push_back(DbVariant::Int32(rows[i].first));
            values.insert(values.end(), rows[i].second.begin(), rows[i].second.end());
        }
        if (!connection.Execute(insert + valueLists, values))
            return false;
    }
    return true;
}

// Takes a map or a vector of pairs of id and record. It goes table by table, not person by person,
// so that rows of many persons share a statement.
template <typename Persons> bool InsertRecords(CDbConnection& connection, const Persons& persons) {
    for (const RecordTable& table : kRecordTables) {
        std::vector<std::pair<qint32, Values>> rows;
        for (const auto& [id, record] : persons) {
            // A default record needs no rows, since a person without rows reads back as the
            // default. Id 0 stands for no stored person, as in Load and Save.
            if (id == 0 || record.IsDefault())
                continue;
            for (Values& row : table.rows(record))
                rows.emplace_back(id, std::move(row));
        }
        if (!InsertRows(connection, table, rows))
            return false;
    }
    return true;
}

// Clears the person from every record table, so a list that became shorter leaves no old rows
// behind. It stops at the first refusal and leaves the undoing to the caller's change.
bool DeleteRecord(CDbConnection& connection, qint32 personId) {
    return std::all_of(
        std::begin(kRecordTables), std::end(kRecordTables), [&](const RecordTable& table) {
            return connection.Execute("delete from " + QByteArray(table.name) + " where idd=?",
                                      {DbVariant::Int32(personId)}) != nullptr;
        });
}

// Writes the first spouse of `record` into the PersonInfo row of
// `personId`, made when there is none and she has some text.
bool SyncPersonInfo(CDbConnection& connection, qint32 personId, const PersonRecord& record) {
    PersonFields stored;
    const CPersonStore::LoadOutcome outcome = CPersonStore::Load(connection, personId, stored);
    if (outcome == CPersonStore::LoadOutcome::Failed)
        return false;
    // The untouched copy is handed to Save beside the changed one, so the two can be compared; the
    // other fields keep what the row holds.
    PersonFields synced = stored;
    PutFirstSpouse(record, synced);
    const bool found = outcome == CPersonStore::LoadOutcome::Found;
    if (!found && synced == stored)
        return true;
    const CPersonStore::SaveOutcome saved =
        CPersonStore::Save(connection, personId, stored, synced);
    // Any other outcome means the row was not written as asked, and false here makes the caller
    // undo the record's rows too.
    return saved == CPersonStore::SaveOutcome::Inserted ||
           saved == CPersonStore::SaveOutcome::Unchanged ||
           saved == CPersonStore::SaveOutcome::Updated;
}

// The settings of GenealogyFront by the keys of their rows.
constexpr std::pair<const char*, QString GenealogyFront::*> kFrontSettings[] = {
    {"hallName", &GenealogyFront::hallName},       {"compiled", &GenealogyFront::compiled},
    {"editors", &GenealogyFront::editors},         {"preface", &GenealogyFront::preface},
    {"conventions", &GenealogyFront::conventions},
};

bool LoadFront(CDbConnection& connection, GenealogyFront& front) {
    if (!HasGenealogySettings(connection))
        return true; // a file read as it is, from before the settings
    return connection.ForEachRow("select key, value from GenealogySetting", {},
                                 [&](const DbRow& row) {
                                     const QString key = row.Text(0);
                                     // A key that is not in kFrontSettings is passed over, and a
                                     // setting without a row keeps the empty text it started with.
                                     for (const auto& [name, field] : kFrontSettings) {
                                         if (key == QLatin1String(name))
                                             front.*field = row.Text(1);
                                     }
                                 });
}

// A file kept at a layout from before the settings takes none.
bool SaveFront(CDbConnection& connection, const GenealogyFront& front) {
    // An empty front counts as saved on such a file; one with any text is refused, which also
    // undoes the genealogy around it.
    if (!HasGenealogySettings(connection))
        return front == GenealogyFront{};
    // Clearing first means that a text the user emptied leaves no row, as the loop inserts only
    // the filled ones.
    if (!connection.Execute("delete from GenealogySetting"))
        return false;
    for (const auto& [name, field] : kFrontSettings) {
        if (!(front.*field).isEmpty() &&
            !connection.Execute("insert into GenealogySetting (key, value) values (?, ?)",
                                {Text(QString::fromLatin1(name)), Text(front.*field)}))
            return false;
    }
    return true;
}

} // namespace

std::optional<PersonRecord> PersonRecordStore::Load(CDbConnection& connection, qint32 personId) {
    if (!connection.IsOpen())
        return std::nullopt;
    PersonRecord record;
    // Id 0 has no rows to look for, so it gives a default record and not a failure.
    if (personId == 0)
        return record;
    // On an older layout the record keeps its defaults, and only what PersonInfo holds is added
    // below.
    if (HasPersonRecordTables(connection)) {
        const std::optional<Records> read =
            ReadRecords(connection, " where idd=?", {DbVariant::Int32(personId)});
        if (!read)
            return std::nullopt;
        if (const auto found = read->find(personId); found != read->end())
            record = found->second;
    }
    PersonFields fields;
    // Comes after the record tables, so that TakeFirstSpouse works on the spouses already read. No
    // row is normal, but a failed read gives none, so that an incomplete record is not shown and
    // then saved.
    switch (CPersonStore::Load(connection, personId, fields)) {
    case CPersonStore::LoadOutcome::Found: TakeFirstSpouse(fields, record); break;
    case CPersonStore::LoadOutcome::NoRow: break;
    case CPersonStore::LoadOutcome::Failed: return std::nullopt;
    }
    return record;
}

bool PersonRecordStore::Save(CDbConnection& connection, qint32 personId,
                             const PersonRecord& record) {
    if (!connection.IsOpen() || personId == 0 || !HasPersonRecordTables(connection))
        return false;
    // The old rows must go before the new ones are inserted. A default record thus ends with no
    // rows in the record tables, and the PersonInfo row is brought in line within the same change.
    return InOneChange(connection, [&] {
        return DeleteRecord(connection, personId) &&
               InsertRecords(connection,
                             std::vector<std::pair<qint32, PersonRecord>>{{personId, record}}) &&
               SyncPersonInfo(connection, personId, record);
    });
}

bool PersonRecordStore::Delete(CDbConnection& connection, const std::vector<qint32>& personIds) {
    // Nothing to delete counts as success, whereas Save refuses in the same situation because its
    // data would be lost.
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return true;
    const Tables tables = TablesHoldingRows(connection);
    // 2000 ids run as groups of 900, 900 and 200, yet as one change: a refusal in the last group
    // brings back the first two. PersonInfo rows are not touched here.
    return InOneChange(connection, [&] {
        return ForEachIdGroup(personIds, [&](const QByteArray& ids, const Values& values) {
            return std::all_of(tables.begin(), tables.end(), [&](const RecordTable* table) {
                return connection.Execute("delete from " + QByteArray(table->name) +
                                              " where idd in " + ids,
                                          values) != nullptr;
            });
        });
    });
}

std::optional<PersonRecordStore::Records> PersonRecordStore::ReadAll(CDbConnection& connection) {
    if (!connection.IsOpen())
        return std::nullopt;
    // An empty map says that the file has no records; none says that reading failed. Unlike Load,
    // this does not consult PersonInfo for the first spouse.
    if (!HasPersonRecordTables(connection))
        return Records{};
    return ReadRecords(connection, {}, {});
}

std::optional<PersonRecordStore::Records>
PersonRecordStore::Read(CDbConnection& connection, const std::vector<qint32>& personIds) {
    if (!connection.IsOpen())
        return std::nullopt;
    Records records;
    if (!HasPersonRecordTables(connection))
        return records;
    const Tables tables = TablesHoldingRows(connection);
    // With no rows anywhere the groups need not be walked at all.
    if (tables.empty())
        return records;
    const bool whole = ForEachIdGroup(personIds, [&](const QByteArray& ids, const Values& values) {
        std::optional<Records> group =
            ReadRecords(connection, " where idd in " + ids, values, tables);
        // Moves the group's records over. An id listed in two groups keeps the record read first,
        // which has the same content.
        if (group)
            records.merge(*group);
        return group.has_value();
    });
    if (!whole)
        return std::nullopt;
    return records;
}

bool PersonRecordStore::Insert(CDbConnection& connection, const Records& records) {
    // Comes before the connection check, so an empty set succeeds even on a closed connection.
    if (records.empty())
        return true;
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return false;
    // Unlike Save, it neither deletes old rows nor touches PersonInfo, so the ids should have no
    // rows yet.
    return InOneChange(connection, [&] { return InsertRecords(connection, records); });
}

std::optional<PersonRecordStore::Sexes>
PersonRecordStore::ReadOtherSexes(CDbConnection& connection) {
    if (!connection.IsOpen())
        return std::nullopt;
    // Holds only persons whose stored text differs from 男, which is char(30007). An id missing
    // from the result is to be taken as Male, the default of a record.
    Sexes sexes;
    if (!HasPersonRecordTables(connection))
        return sexes;
    // The condition of the index PersonRecord_otherSex, word for word, so
    // that the engine reads the index alone.
    const bool read = connection.ForEachRow(
        "select idd, sex from PersonRecord where sex <> char(30007)", {}, [&](const DbRow& row) {
            sexes.emplace(qint32(row.Integer(0).value_or(0)),
                          SexFromText(row.Text(1)).value_or(PersonSex::Unknown));
        });
    if (!read)
        return std::nullopt;
    return sexes;
}

std::optional<PersonRecordStore::Lineages>
PersonRecordStore::ReadLineages(CDbConnection& connection) {
    if (!connection.IsOpen())
        return std::nullopt;
    Lineages lineages;
    if (!HasPersonRecordTables(connection))
        return lineages;
    const bool read = connection.ForEachRow(
        "select idd, kind, otherNode from PersonLineage order by idd, position", {},
        [&](const DbRow& row) {
            // The first row of a person creates the list and later ones extend it, in the order of
            // their positions. Persons without a lineage are not in the map.
            lineages[qint32(row.Integer(0).value_or(0))].push_back({row.Text(1), row.Text(2)});
        });
    if (!read)
        return std::nullopt;
    return lineages;
}

bool PersonRecordStore::InsertAll(CDbConnection& connection, const Records& records,
                                  const GenealogyRecord& genealogy) {
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return false;
    // SaveGenealogy starts a change of its own, but SQLite refuses a begin inside a transaction,
    // so its writes join this one. If it fails, the rollback here takes back the records as well.
    return InOneChange(connection, [&] {
        return InsertRecords(connection, records) && SaveGenealogy(connection, genealogy);
    });
}

std::optional<GenealogyRecord> PersonRecordStore::LoadGenealogy(CDbConnection& connection) {
    if (!connection.IsOpen())
        return std::nullopt;
    GenealogyRecord genealogy;
    if (!HasPersonRecordTables(connection))
        return genealogy;
    const bool read =
        connection.ForEachRow("select generationPoem, poemStart from GenealogyRecord", {},
                              [&](const DbRow& row) {
                                  genealogy.generationPoem = row.Text(0);
                                  // The fallback 1 equals the default of GenealogyRecord, so a
                                  // missing value reads like a new genealogy. With no row at all
                                  // the defaults stay.
                                  genealogy.poemStart = int(row.Integer(1).value_or(1));
                              }) &&
        connection.ForEachRow("select id, title, note from GenealogySource order by position", {},
                              [&](const DbRow& row) {
                                  genealogy.sources.push_back({qint32(row.Integer(0).value_or(0)),
                                                               row.Text(1), row.Text(2)});
                              });
    if (!read || !LoadFront(connection, genealogy.front))
        return std::nullopt;
    return genealogy;
}

bool PersonRecordStore::SaveGenealogy(CDbConnection& connection, const GenealogyRecord& genealogy) {
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return false;
    return InOneChange(connection, [&] {
        // The front is saved before the early return below, so resetting a genealogy to its
        // defaults clears its settings too.
        if (!connection.Execute("delete from GenealogyRecord") ||
            !connection.Execute("delete from GenealogySource") ||
            !SaveFront(connection, genealogy.front))
            return false;
        // Empty tables read back as the default genealogy, so no row is needed. A genealogy with
        // only a front differs from the default and still gets its row.
        if (genealogy == GenealogyRecord{})
            return true;
        if (!connection.Execute(
                "insert into GenealogyRecord (only, generationPoem, poemStart) values (1, ?, ?)",
                {Text(genealogy.generationPoem), Integer(genealogy.poemStart)}))
            return false;
        for (size_t i = 0; i < genealogy.sources.size(); ++i) {
            // The id is stored as given, because citations refer to a source by it; the position
            // alone follows the order of the list, so reordering the sources breaks no citation.
            const GenealogySource& source = genealogy.sources[i];
            if (!connection.Execute(
                    "insert into GenealogySource (id, position, title, note) values (?, ?, ?, ?)",
                    {Integer(source.id), Integer(qint64(i)), Text(source.title),
                     Text(source.note)}))
                return false;
        }
        return true;
    });
}
