// Reading the fuller person records of a clan of 65,534 persons, each with
// two wives, three events and two further names, beside reading the same
// clan's PersonInfo rows alone, and opening that clan in the window beside
// opening the same clan with PersonInfo rows alone, as every open did
// before the records.

#include "PersonRecordBenchmarks.h"

#include "ClanGenerator.h"
#include "CodePage.h"
#include "DatabasePassword.h"
#include "FullPersonRecord.h"
#include "GenealogyDatabase.h"
#include "GenealogyFiles.h"
#include "GenealogyLines.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "ResidentMemory.h"
#include "ShownClan.h"
#include "Workspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kRecordedName = QStringLiteral("林氏");
// The same clan with its PersonInfo rows alone.
const QString kNamesOnlyName = QStringLiteral("林氏名录");

// The clan made once through the one maker of genealogies, with its records
// and without them.
struct RecordedClan {
    RecordedClan() {
        content.tree = GenerateClan();
        for (int i = 1; i <= content.tree.count; ++i) {
            const TreeItemEntry& entry = content.tree.entries[size_t(i)];
            PersonFields& fields = content.records[entry.personId];
            fields.personName = entry.text;
            fields.birth = codepage::Encode(QStringLiteral("乾隆%1年").arg(i % 60 + 1));
            content.personRecords[entry.personId] = FullRecordOf(entry.personId);
        }
        GenealogyContent namesOnly = content;
        namesOnly.personRecords.clear();
        made = WriteNewGenealogy(workspace.path(), kRecordedName, content).isEmpty() &&
               WriteNewGenealogy(workspace.path(), kNamesOnlyName, namesOnly).isEmpty();
        for (const auto& [id, fields] : content.records)
            ids.push_back(id);
    }
    [[nodiscard]] QString TreePath(const QString& name) const {
        return TreeFilePathOf(workspace.path(), codepage::Encode(name));
    }
    [[nodiscard]] QString DatabasePath() const { return DatabasePathOf(TreePath(kRecordedName)); }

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
        if (!ReadGenealogy(TheRecordedClan().workspace.path(), kRecordedName, read).isEmpty()) {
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

// A shown control with its genealogy, opened as the window opens one.
struct OpenedClan {
    OpenedClan() {
        tree.resize(480, 800);
        tree.show();
        Flush();
    }
    bool Open(const QString& name) {
        genealogy.SetTreePath(TheRecordedClan().TreePath(name));
        const Genealogy::Opening opening =
            genealogy.Open(DatabasePathOf(genealogy.TreePath()), DatabasePasswordSetting());
        Flush();
        return opening.treeRead && opening.database.file == PersonDatabaseFile::Opened &&
               genealogy.Count() == TheRecordedClan().content.tree.count;
    }

    SilentPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl tree{genealogy};
};

void OpenInTheWindow(benchmark::State& state, const QString& name) {
    if (!TheRecordedClan().made) {
        state.SkipWithError("the clan's genealogy was not made");
        return;
    }
    OpenedClan opened;
    for (auto _ : state) {
        state.PauseTiming();
        opened.genealogy.Close();
        Flush();
        state.ResumeTiming();
        if (!opened.Open(name)) {
            state.SkipWithError("the clan does not open");
            break;
        }
    }
}

void BM_OpenGenealogy_Records(benchmark::State& state) {
    OpenInTheWindow(state, kRecordedName);
}

void BM_OpenGenealogy_NamesOnly(benchmark::State& state) {
    OpenInTheWindow(state, kNamesOnlyName);
}

// Resident memory an open genealogy adds, shown in the control, kept open
// in `opened`; negative when it does not open.
double OpenedMemoryMiB(OpenedClan& opened, const QString& name) {
    ReturnFreeMemory();
    const long before = ResidentKiB();
    if (!opened.Open(name))
        return -1;
    return static_cast<double>(ResidentKiB() - before) / 1024.0;
}

} // namespace

std::optional<double> RecordedClanMemoryAboveNamesMiB() {
    if (!TheRecordedClan().made)
        return std::nullopt;
    // The clan with records opens first: what it leaves free and the trim
    // misses would only make the second look smaller, so the difference
    // errs on the large side.
    OpenedClan recorded;
    OpenedClan namesOnly;
    const double withRecords = OpenedMemoryMiB(recorded, kRecordedName);
    const double withNames = OpenedMemoryMiB(namesOnly, kNamesOnlyName);
    if (withRecords < 0 || withNames < 0)
        return std::nullopt;
    return withRecords - withNames;
}

const std::vector<RatioReporter::Pair>& PersonRecordBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"open with records vs names only", "BM_OpenGenealogy_Records",
         "BM_OpenGenealogy_NamesOnly", 1.5},
        {"all records vs PersonInfo rows", "BM_ReadPersonRecords_Clan",
         "BM_ReadPersonInfoRows_Clan", 0},
    };
    return goals;
}

BENCHMARK(BM_OpenGenealogy_Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGenealogy_NamesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPersonRecords_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPersonInfoRows_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGenealogyContent_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenealogyLines_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGenealogyLines_Clan)->Unit(benchmark::kMillisecond);
