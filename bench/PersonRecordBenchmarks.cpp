// Reading the fuller person records of a clan of 65,534 persons, each with
// two wives, three events and two further names, beside reading the same
// clan's PersonInfo rows alone, as every open with records does today.

#include "ClanGenerator.h"
#include "CodePage.h"
#include "DatabasePassword.h"
#include "GenealogyDatabase.h"
#include "GenealogyFiles.h"
#include "GenealogyLines.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "Workspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The clan made once through the one maker of genealogies.
struct RecordedClan {
    RecordedClan() {
        content.tree = GenerateClan();
        for (int i = 1; i <= content.tree.count; ++i) {
            const TreeItemEntry& entry = content.tree.entries[size_t(i)];
            PersonFields& fields = content.records[entry.personId];
            fields.personName = entry.text;
            fields.birth = codepage::Encode(QStringLiteral("乾隆%1年").arg(i % 60 + 1));
            content.personRecords[entry.personId] = FullPersonRecord(entry.personId);
        }
        made = WriteNewGenealogy(workspace.path(), QStringLiteral("林氏"), content).isEmpty();
        for (const auto& [id, fields] : content.records)
            ids.push_back(id);
    }
    [[nodiscard]] QString DatabasePath() const {
        return DatabasePathOf(
            TreeFilePathOf(workspace.path(), codepage::Encode(QStringLiteral("林氏"))));
    }

    QTemporaryDir workspace;
    GenealogyContent content;
    std::vector<qint32> ids;
    bool made = false;
};

RecordedClan& TheRecordedClan() {
    static RecordedClan clan;
    return clan;
}

bool Opened(benchmark::State& state, CGenealogyDatabase& db) {
    const RecordedClan& clan = TheRecordedClan();
    if (!clan.made || !db.Open(clan.DatabasePath(), DatabasePasswordSetting())) {
        state.SkipWithError("the clan's genealogy was not made");
        return false;
    }
    return true;
}

void BM_ReadPersonRecords_Clan(benchmark::State& state) {
    CGenealogyDatabase db;
    if (!Opened(state, db))
        return;
    size_t read = 0;
    for (auto _ : state) {
        const std::optional<PersonRecordStore::Records> records =
            PersonRecordStore::ReadAll(db.m_connection);
        read = records ? records->size() : 0;
        benchmark::DoNotOptimize(read);
    }
    if (read != TheRecordedClan().ids.size())
        state.SkipWithError("not every record was read");
}

// What an open with records reads today: every PersonInfo row.
void BM_ReadPersonInfoRows_Clan(benchmark::State& state) {
    CGenealogyDatabase db;
    if (!Opened(state, db))
        return;
    size_t read = 0;
    for (auto _ : state) {
        const std::optional<PersonRows> rows =
            CPersonStore::ReadRows(db.m_connection, TheRecordedClan().ids);
        read = rows ? rows->rows.size() : 0;
        benchmark::DoNotOptimize(read);
    }
    if (read != TheRecordedClan().ids.size())
        state.SkipWithError("not every row was read");
}

// The whole reading of the genealogy, tree, details and records, as the
// exports and the text form read it.
void BM_ReadGenealogyContent_Clan(benchmark::State& state) {
    if (!TheRecordedClan().made) {
        state.SkipWithError("the clan's genealogy was not made");
        return;
    }
    GenealogyContent read;
    for (auto _ : state) {
        if (!ReadGenealogy(TheRecordedClan().workspace.path(), QStringLiteral("林氏"), read)
                 .isEmpty()) {
            state.SkipWithError("the clan does not read");
            break;
        }
    }
    if (read.personRecords != TheRecordedClan().content.personRecords)
        state.SkipWithError("the records read are not those written");
}

// The text form of the clan, written and read back; the text read writes
// the same bytes again.
void BM_GenealogyLines_Clan(benchmark::State& state) {
    const GenealogyContent& content = TheRecordedClan().content;
    QByteArray text;
    for (auto _ : state) {
        text = GenealogyLines(content, QStringLiteral("林氏"));
        benchmark::DoNotOptimize(text.data());
    }
    GenealogyContent read;
    QString name;
    if (!ReadGenealogyLines(text, read, name).ok() || GenealogyLines(read, name) != text)
        state.SkipWithError("the text does not come back the same");
    state.counters["MiB"] = double(text.size()) / (1024.0 * 1024.0);
}

void BM_ReadGenealogyLines_Clan(benchmark::State& state) {
    const QByteArray text = GenealogyLines(TheRecordedClan().content, QStringLiteral("林氏"));
    GenealogyContent read;
    QString name;
    for (auto _ : state) {
        if (!ReadGenealogyLines(text, read, name).ok()) {
            state.SkipWithError("the text does not read");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_ReadPersonRecords_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPersonInfoRows_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGenealogyContent_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenealogyLines_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGenealogyLines_Clan)->Unit(benchmark::kMillisecond);
