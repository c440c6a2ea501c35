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

using Row = DbResultSet::Row;
using Values = std::vector<DbVariant>;

// Below the engine's limit of parameters to one statement (999).

DbVariant Text(const QString& text) {
    return DbVariant::Utf8Text(text.toStdString());
}

DbVariant Integer(qint64 value) {
    return DbVariant::Integer(VT_I8, value);
}

QString TextAt(const Row& row, size_t column) {
    const std::string& text = row.at(column).text();
    return text.empty() ? QString() : QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The genealogy's regimes, as one setting: "明、清".
const QString kDateRegimesKey = QStringLiteral("dateRegimes");

// A file without the settings table holds no regimes, and can take none.
bool SaveDateRegimes(CDbConnection& connection, const QStringList& regimes) {
    if (!HasGenealogySettings(connection))
        return regimes.isEmpty();
    if (regimes.isEmpty())
        return bool(connection.Execute("delete from GenealogySetting where key = ?",
                                       {Text(kDateRegimesKey)}));
    return bool(connection.Execute("insert or replace into GenealogySetting (key, value) "
                                   "values (?, ?)",
                                   {Text(kDateRegimesKey), Text(regimes.join(kRegimeSeparator))}));
}

std::optional<qint64> IntegerAt(const Row& row, size_t column) {
    const DbVariant& value = row.at(column);
    if (!value.IsWholeNumber())
        return std::nullopt;
    return value.integer();
}

// One table of the record: its columns after idd, how a row fills the
// record and which rows a record gives.  The rows of a list are written
// with their place in it (position) before the columns, and read back in
// that order without it.
struct RecordTable {
    const char* name;
    const char* columns;
    bool list;
    void (*read)(const Row& row, PersonRecord& record);      // row: idd, then `columns`
    std::vector<Values> (*rows)(const PersonRecord& record); // a list's rows: position first
};

// Numbers the rows of a list: position, then what `values` gives.
template <typename Item, typename Make>
std::vector<Values> Numbered(const std::vector<Item>& items, Make values) {
    std::vector<Values> rows;
    for (size_t i = 0; i < items.size(); ++i) {
        Values row{Integer(qint64(i))};
        for (DbVariant& value : values(items[i]))
            row.push_back(std::move(value));
        rows.push_back(std::move(row));
    }
    return rows;
}

const RecordTable kRecordTables[] = {
    {"PersonRecord", "sex, courtesyName, artName, rank, branch, residence, mother, living, privacy",
     false,
     [](const Row& row, PersonRecord& record) {
         record.sex = SexFromText(TextAt(row, 1)).value_or(PersonSex::Unknown);
         record.courtesyName = TextAt(row, 2);
         record.artName = TextAt(row, 3);
         record.rank = TextAt(row, 4);
         record.branch = TextAt(row, 5);
         record.residence = TextAt(row, 6);
         if (const std::optional<qint64> mother = IntegerAt(row, 7))
             record.mother = int(*mother);
         if (const std::optional<qint64> living = IntegerAt(row, 8))
             record.living = *living != 0;
         record.privacy = PrivacyFromText(TextAt(row, 9)).value_or(PersonPrivacy::Private);
     },
     [](const PersonRecord& record) {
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
     [](const Row& row, PersonRecord& record) {
         record.otherNames.push_back({TextAt(row, 1), TextAt(row, 2)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.otherNames, [](const PersonName& name) {
             return Values{Text(name.kind), Text(name.text)};
         });
     }},
    {"PersonSpouse", "role, surname, givenName, origin, birth, death, burial, note", true,
     [](const Row& row, PersonRecord& record) {
         record.spouses.push_back({TextAt(row, 1), TextAt(row, 2), TextAt(row, 3), TextAt(row, 4),
                                   TextAt(row, 5), TextAt(row, 6), TextAt(row, 7), TextAt(row, 8)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.spouses, [](const PersonSpouse& spouse) {
             return Values{Text(spouse.role),   Text(spouse.surname), Text(spouse.givenName),
                           Text(spouse.origin), Text(spouse.birth),   Text(spouse.death),
                           Text(spouse.burial), Text(spouse.note)};
         });
     }},
    {"PersonLineage", "kind, otherNode", true,
     [](const Row& row, PersonRecord& record) {
         record.lineage.push_back({TextAt(row, 1), TextAt(row, 2)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.lineage, [](const PersonLineage& lineage) {
             return Values{Text(lineage.kind), Text(lineage.otherNode)};
         });
     }},
    {"PersonEvent", "kind, date, place, note", true,
     [](const Row& row, PersonRecord& record) {
         record.events.push_back({TextAt(row, 1), TextAt(row, 2), TextAt(row, 3), TextAt(row, 4)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.events, [](const PersonEvent& event) {
             return Values{Text(event.kind), Text(event.date), Text(event.place), Text(event.note)};
         });
     }},
    {"PersonCitation", "source, page, note", true,
     [](const Row& row, PersonRecord& record) {
         record.citations.push_back(
             {qint32(IntegerAt(row, 1).value_or(0)), TextAt(row, 2), TextAt(row, 3)});
     },
     [](const PersonRecord& record) {
         return Numbered(record.citations, [](const PersonCitation& citation) {
             return Values{Integer(citation.source), Text(citation.page), Text(citation.note)};
         });
     }},
};

using Tables = std::vector<const RecordTable*>;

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
        const DbResultSetPtr result =
            connection.Execute("select 1 from " + QByteArray(table.name) + " limit 1");
        if (!result)
            return AllTables();
        if (!result->IsEof())
            tables.push_back(&table);
    }
    return tables;
}

// The rows of `tables` that `where` picks (a condition on idd, or empty for
// all), gathered by person id.
std::optional<PersonRecordStore::Records> ReadRecords(CDbConnection& connection,
                                                      const QByteArray& where,
                                                      const Values& parameters,
                                                      const Tables& tables = AllTables()) {
    PersonRecordStore::Records records;
    for (const RecordTable* entry : tables) {
        const RecordTable& table = *entry;
        const DbResultSetPtr result =
            connection.Execute("select idd, " + QByteArray(table.columns) + " from " + table.name +
                                   where + " order by idd" + (table.list ? ", position" : ""),
                               parameters);
        if (!result)
            return std::nullopt;
        // The rows come by person: one lookup for each person, not each row.
        qint32 lastId = 0;
        PersonRecord* record = nullptr;
        for (const Row& row : result->Rows()) {
            const auto id = qint32(row.at(0).integer());
            if (!record || id != lastId)
                record = &records[id];
            lastId = id;
            table.read(row, *record);
        }
    }
    return records;
}

// Inserts `rows` of `table`, each after its person id, as many to a
// statement as the engine takes parameters.
bool InsertRows(CDbConnection& connection, const RecordTable& table,
                const std::vector<std::pair<qint32, Values>>& rows) {
    if (rows.empty())
        return true;
    const size_t width = rows.front().second.size() + 1;
    QByteArray oneRow = "(?";
    for (size_t i = 1; i < width; ++i)
        oneRow += ",?";
    oneRow += ')';
    const size_t rowsPerStatement = std::max<size_t>(1, kParametersPerStatement / width);
    const QByteArray insert = "insert into " + QByteArray(table.name) + " (idd, " +
                              (table.list ? "position, " : "") + table.columns + ") values ";
    for (size_t first = 0; first < rows.size(); first += rowsPerStatement) {
        const size_t last = std::min(rows.size(), first + rowsPerStatement);
        QByteArray valueLists;
        Values values;
        for (size_t i = first; i < last; ++i) {
            valueLists += (valueLists.isEmpty() ? "" : ",") + oneRow;
            values.push_back(DbVariant::Int32(rows[i].first));
            values.insert(values.end(), rows[i].second.begin(), rows[i].second.end());
        }
        if (!connection.Execute(insert + valueLists, values))
            return false;
    }
    return true;
}

template <typename Persons> bool InsertRecords(CDbConnection& connection, const Persons& persons) {
    for (const RecordTable& table : kRecordTables) {
        std::vector<std::pair<qint32, Values>> rows;
        for (const auto& [id, record] : persons) {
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
    PersonFields synced = stored;
    PutFirstSpouse(record, synced);
    const bool found = outcome == CPersonStore::LoadOutcome::Found;
    if (!found && synced == stored)
        return true;
    const CPersonStore::SaveOutcome saved =
        CPersonStore::Save(connection, personId, stored, synced);
    return saved == CPersonStore::SaveOutcome::Inserted ||
           saved == CPersonStore::SaveOutcome::Unchanged ||
           saved == CPersonStore::SaveOutcome::Updated;
}

} // namespace

std::optional<PersonRecord> PersonRecordStore::Load(CDbConnection& connection, qint32 personId) {
    if (!connection.IsOpen())
        return std::nullopt;
    PersonRecord record;
    if (personId == 0)
        return record;
    if (HasPersonRecordTables(connection)) {
        const std::optional<Records> read =
            ReadRecords(connection, " where idd=?", {DbVariant::Int32(personId)});
        if (!read)
            return std::nullopt;
        if (const auto found = read->find(personId); found != read->end())
            record = found->second;
    }
    PersonFields fields;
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
    return InOneChange(connection, [&] {
        return DeleteRecord(connection, personId) &&
               InsertRecords(connection,
                             std::vector<std::pair<qint32, PersonRecord>>{{personId, record}}) &&
               SyncPersonInfo(connection, personId, record);
    });
}

bool PersonRecordStore::Delete(CDbConnection& connection, const std::vector<qint32>& personIds) {
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return true;
    const Tables tables = TablesHoldingRows(connection);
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
    if (tables.empty())
        return records;
    const bool whole = ForEachIdGroup(personIds, [&](const QByteArray& ids, const Values& values) {
        std::optional<Records> group =
            ReadRecords(connection, " where idd in " + ids, values, tables);
        if (group)
            records.merge(*group);
        return group.has_value();
    });
    if (!whole)
        return std::nullopt;
    return records;
}

bool PersonRecordStore::Insert(CDbConnection& connection, const Records& records) {
    if (records.empty())
        return true;
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return false;
    return InOneChange(connection, [&] { return InsertRecords(connection, records); });
}

std::optional<PersonRecordStore::Sexes>
PersonRecordStore::ReadOtherSexes(CDbConnection& connection) {
    if (!connection.IsOpen())
        return std::nullopt;
    Sexes sexes;
    if (!HasPersonRecordTables(connection))
        return sexes;
    const DbResultSetPtr result = connection.Execute(
        "select idd, sex from PersonRecord where sex <> ?", {Text(SexText(PersonSex::Male))});
    if (!result)
        return std::nullopt;
    for (const Row& row : result->Rows())
        sexes.emplace(qint32(row.at(0).integer()),
                      SexFromText(TextAt(row, 1)).value_or(PersonSex::Unknown));
    return sexes;
}

bool PersonRecordStore::InsertAll(CDbConnection& connection, const Records& records,
                                  const GenealogyRecord& genealogy) {
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return false;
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
    const DbResultSetPtr poem =
        connection.Execute("select generationPoem, poemStart from GenealogyRecord");
    const DbResultSetPtr sources =
        connection.Execute("select id, title, note from GenealogySource order by position");
    if (!poem || !sources)
        return std::nullopt;
    for (const Row& row : poem->Rows()) {
        genealogy.generationPoem = TextAt(row, 0);
        genealogy.poemStart = int(IntegerAt(row, 1).value_or(1));
    }
    for (const Row& row : sources->Rows())
        genealogy.sources.push_back(
            {qint32(IntegerAt(row, 0).value_or(0)), TextAt(row, 1), TextAt(row, 2)});
    if (HasGenealogySettings(connection)) {
        const DbResultSetPtr regimes = connection.Execute(
            "select value from GenealogySetting where key = ?", {Text(kDateRegimesKey)});
        if (!regimes)
            return std::nullopt;
        for (const Row& row : regimes->Rows())
            genealogy.dateRegimes = TextAt(row, 0).split(kRegimeSeparator, Qt::SkipEmptyParts);
    }
    return genealogy;
}

bool PersonRecordStore::SaveGenealogy(CDbConnection& connection, const GenealogyRecord& genealogy) {
    if (!connection.IsOpen() || !HasPersonRecordTables(connection))
        return false;
    return InOneChange(connection, [&] {
        if (!connection.Execute("delete from GenealogyRecord") ||
            !connection.Execute("delete from GenealogySource"))
            return false;
        if (!SaveDateRegimes(connection, genealogy.dateRegimes))
            return false;
        if (genealogy.generationPoem.isEmpty() && genealogy.poemStart == 1 &&
            genealogy.sources.empty())
            return true;
        if (!connection.Execute(
                "insert into GenealogyRecord (only, generationPoem, poemStart) values (1, ?, ?)",
                {Text(genealogy.generationPoem), Integer(genealogy.poemStart)}))
            return false;
        for (size_t i = 0; i < genealogy.sources.size(); ++i) {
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
