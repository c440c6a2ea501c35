// GEDCOM at clan size: the clan with a full record for every person
// (details, two wives, names, events: ClanGenerator.h), exported and
// imported, beside writing and reading the same bytes.

#include "GedcomBenchmarks.h"

#include "ClanGenerator.h"
#include "CodePage.h"
#include "FirstSpouse.h"
#include "FullPersonRecord.h"
#include "GedcomExport.h"
#include "GedcomImport.h"
#include "GenealogyFiles.h"
#include "ResidentMemory.h"
#include "ShownClan.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Details as a clan's records hold them: every other date typed in Western
// digits, the rest as reign-era text, a burial place, a spouse with her
// dates, and a life story of a few lines.
PersonFields RecordOf(qint32 id, const QByteArray& name) {
    // Spreads the years over 1650 to 1949 and starts again every 300 ids: ids 1 and 301 both give
    // 1651.
    const int year = 1650 + id % 300;
    PersonFields fields;
    fields.personName = name;
    // Odd ids get a padded Western date, even ids an era year from 1 to 60: id 13 gives
    // 1663-02-14, id 14 gives 乾隆15年三月初五. The day stops at 28, so it exists in every month.
    fields.birth = id % 2 ? codepage::Encode(QStringLiteral("%1-%2-%3")
                                                 .arg(year)
                                                 .arg(1 + id % 12, 2, 10, QLatin1Char('0'))
                                                 .arg(1 + id % 28, 2, 10, QLatin1Char('0')))
                          : codepage::Encode(QStringLiteral("乾隆%1年三月初五").arg(1 + id % 60));
    // A bare year, so dates without month or day go through the export and import too; id 13 gets
    // 1723.
    fields.death = codepage::Encode(QString::number(year + 60));
    fields.burial = codepage::Encode(QStringLiteral("南靖县后山祖茔第%1穴").arg(id % 90));
    fields.spouseName = codepage::Encode(QStringLiteral("陈氏"));
    fields.spouseBirth = codepage::Encode(QString::number(year + 2));
    fields.spouseDeath = codepage::Encode(QStringLiteral("光绪二十年二月十八"));
    fields.spouseBurial = codepage::Encode(QStringLiteral("与夫合葬"));
    // The two-line story is repeated one to three times by id, so the descriptions differ in
    // length and each holds line breaks.
    fields.description = codepage::Encode(
        QStringLiteral("字仁甫，号松溪。少年务农，后以贩茶为业，往来漳州、厦门之间。\n"
                       "育三子，晚年主持修谱。")
            .repeated(1 + id % 3));
    return fields;
}

// Built once and then only read by the cases: `content` feeds the export, `bytes` the write
// baseline, and the file at Path() the import and its baseline. The temporary directory must live
// as long as the cases run, since they also write their own output into it.
struct GedcomClan {
    GedcomClan() {
        content.tree = GenerateClan();
        // Persons stand at entries 1 to count, so the loop starts at 1 and includes the last.
        for (int i = 1; i <= content.tree.count; ++i) {
            const TreeItemEntry& entry = content.tree.entries[static_cast<size_t>(i)];
            PersonFields fields = RecordOf(entry.personId, entry.text);
            PersonRecord record = FullPersonRecord(entry.personId);
            // Cites source 1 for even ids and source 2 for odd ones, the two numbers given to the
            // genealogy's sources below.
            record.citations = {{1 + entry.personId % 2, QStringLiteral("卷%1").arg(i % 40), {}}};
            // Has to come before the two moves, which give up both `fields` and `record`.
            PutFirstSpouse(record, fields);
            content.records.emplace(entry.personId, std::move(fields));
            content.personRecords.emplace(entry.personId, std::move(record));
        }
        content.genealogy.sources = {{1, QStringLiteral("林氏旧谱"), {}},
                                     {2, QStringLiteral("南靖县志"), {}}};
        bytes = *ExportGedcom(content, WesternDigitsDate);
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QString Path() const { return dir.filePath(QStringLiteral("clan.ged")); }

    QTemporaryDir dir;
    GenealogyContent content;
    QByteArray bytes;
};

// The clan is made at the first call. Each case calls this before its timing loop, so the making
// is not counted in its time.
const GedcomClan& TheGedcomClan() {
    static const GedcomClan clan;
    return clan;
}

void BM_GedcomExport(benchmark::State& state) {
    const GedcomClan& clan = TheGedcomClan();
    // A file of its own, so the export never overwrites the clan.ged that the import cases read.
    const QString out = clan.dir.filePath(QStringLiteral("export.ged"));
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = ExportGedcom(clan.content, WesternDigitsDate);
        benchmark::DoNotOptimize(WriteWholeFile(out, *bytes));
    }
    state.counters["MiB"] = double(clan.bytes.size()) / (1024 * 1024);
}

// The export's own work, without the file.
void BM_GedcomExport_Bytes(benchmark::State& state) {
    const GedcomClan& clan = TheGedcomClan();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportGedcom(clan.content, WesternDigitsDate));
}

// Writes bytes made beforehand, so only the file's cost is timed.
void BM_GedcomExport_WriteAndSync(benchmark::State& state) {
    const GedcomClan& clan = TheGedcomClan();
    for (auto _ : state)
        WriteAndSync(clan.dir.filePath(QStringLiteral("raw.ged")), clan.bytes);
}

// Opening and reading the file are timed with the import, as they are in the baseline. A problem
// is printed but does not stop the run.
void BM_GedcomImport(benchmark::State& state) {
    const GedcomClan& clan = TheGedcomClan();
    int nodes = 0;
    for (auto _ : state) {
        QFile file(clan.Path());
        file.open(QIODevice::ReadOnly);
        const GedcomImport result = ImportGedcom(file.readAll(), WesternDigitsDate);
        nodes = result.content.tree.count;
        if (!result.problem.ok())
            fprintf(stderr, "PROBLEM %s\n", qPrintable(GedcomProblemMessage(result.problem)));
    }
    state.counters["nodes"] = nodes;
}

// Reading the file and cutting it into its lines, as the other imports are judged.
void BM_GedcomImport_ReadAndSplit(benchmark::State& state) {
    const GedcomClan& clan = TheGedcomClan();
    for (auto _ : state) {
        QFile file(clan.Path());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().split('\n'));
    }
}

} // namespace

// A disk sync now and then takes a hundred milliseconds longer: the export
// and its baseline run long enough for such a one to weigh little.
constexpr double kExportSeconds = 3;
BENCHMARK(BM_GedcomExport)->Unit(benchmark::kMillisecond)->MinTime(kExportSeconds);
BENCHMARK(BM_GedcomExport_Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomExport_WriteAndSync)->Unit(benchmark::kMillisecond)->MinTime(kExportSeconds);
BENCHMARK(BM_GedcomImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomImport_ReadAndSplit)->Unit(benchmark::kMillisecond);

// The file's bytes are read before the starting figure is taken, so they stay out of the
// difference. A rise of 102,400 KiB for a file of 20 MiB gives 5.
double GedcomImportMemoryRatio() {
    const GedcomClan& clan = TheGedcomClan();
    QFile file(clan.Path());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    ResetPeakResident();
    const long before = ResidentKiB();
    const GedcomImport result = ImportGedcom(bytes, WesternDigitsDate);
    const long peak = PeakResidentKiB();
    // An import that lost or added persons, or a memory figure that could not be read, gives no
    // ratio.
    if (result.content.tree.count != clan.content.tree.count || before <= 0 || peak <= 0)
        return -1;
    return double(peak - before) * 1024 / double(bytes.size());
}

// With a goal of 10, a baseline of 50 ms allows the export 500 ms.
const std::vector<RatioReporter::Pair>& GedcomBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"GEDCOM export vs write+sync", "BM_GedcomExport", "BM_GedcomExport_WriteAndSync", 10},
        {"GEDCOM bytes alone vs write+sync", "BM_GedcomExport_Bytes",
         "BM_GedcomExport_WriteAndSync", 0},
        {"GEDCOM import vs read+split", "BM_GedcomImport", "BM_GedcomImport_ReadAndSplit", 20},
    };
    return goals;
}
