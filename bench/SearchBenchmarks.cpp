// Searching the clan of 65,534 persons, each with a row of every field,
// written in simplified characters for some and traditional for others,
// and a full record (FullPersonRecord) with a citation.
//
// The search the user waits for after typing is BM_Search*: the names and
// the records are prepared (read, decoded and folded) once a dialog, at its
// first search, which BM_Prepare* and BM_FindDialog_FirstSearch measure.

#include "SearchBenchmarks.h"

#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "FindPersonDlg.h"
#include "FullPersonRecord.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonSearch.h"
#include "PersonStore.h"
#include "ShownClan.h"

#include <QCheckBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>
#include <tuple>

namespace {

// Pieces of records, each in both scripts: a person's fields take the
// traditional form or the simplified one by turns.
struct Piece {
    const char* traditional;
    const char* simplified;
};
constexpr Piece kPlaces[] = {
    {"福州鼓山", "福州鼓山"},     {"龍崗祖塋", "龙岗祖茔"},         {"泉州清源山", "泉州清源山"},
    {"漳州龍海", "漳州龙海"},     {"廈門鴻山", "厦门鸿山"},         {"莆田九華山", "莆田九华山"},
    {"興化府城北", "兴化府城北"}, {"長樂縣東門外", "长乐县东门外"},
};
constexpr Piece kEras[] = {
    {"乾隆", "乾隆"}, {"嘉慶", "嘉庆"}, {"道光", "道光"}, {"咸豐", "咸丰"},
    {"同治", "同治"}, {"光緒", "光绪"}, {"宣統", "宣统"}, {"民國", "民国"},
};
constexpr Piece kSpouses[] = {
    {"陳氏", "陈氏"}, {"黃氏", "黄氏"}, {"鄭氏", "郑氏"}, {"劉氏", "刘氏"},
    {"吳氏", "吴氏"}, {"蔡氏", "蔡氏"}, {"許氏", "许氏"}, {"楊氏", "杨氏"},
};
constexpr Piece kStory[] = {
    {"幼而好學，", "幼而好学，"},
    {"長而經商，往來閩粵之間，", "长而经商，往来闽粤之间，"},
    {"晚歲歸里，修譜建祠，", "晚岁归里，修谱建祠，"},
    {"樂善好施，鄉人稱之，", "乐善好施，乡人称之，"},
    {"捐資修橋鋪路，", "捐资修桥铺路，"},
    {"課子讀書，家聲日振，", "课子读书，家声日振，"},
    {"享壽七十有三。", "享寿七十有三。"},
};

// The same record every run for the same person.
PersonFields RecordOf(qint32 personId) {
    const auto n = size_t(personId);
    const auto pick = [&](const auto& pieces, size_t salt) {
        const Piece& piece = pieces[(n * 7 + salt * 13 + n / 5) % std::size(pieces)];
        return n % 2 ? piece.traditional : piece.simplified;
    };
    const auto date = [&](size_t salt) {
        return codepage::Encode(QString::fromUtf8(pick(kEras, salt)) +
                                QStringLiteral("%1年%2月%3日")
                                    .arg(1 + (n + salt) % 40)
                                    .arg(1 + (n + salt) % 12)
                                    .arg(1 + (n * salt) % 28));
    };
    PersonFields fields;
    fields.spouseName = codepage::Encode(QString::fromUtf8(pick(kSpouses, 1)));
    fields.birth = date(2);
    fields.death = date(3);
    fields.burial = codepage::Encode(QString::fromUtf8(pick(kPlaces, 4)));
    fields.spouseBirth = date(5);
    fields.spouseDeath = date(6);
    fields.spouseBurial = codepage::Encode(QString::fromUtf8(pick(kPlaces, 7)));
    QString story;
    for (size_t part = 0; part < 2 + n % 5; ++part)
        story += QString::fromUtf8(pick(kStory, 8 + part));
    fields.description = codepage::Encode(story);
    return fields;
}

PersonRecord FullRecordWithACitation(qint32 personId) {
    PersonRecord record = FullPersonRecord(personId);
    record.citations = {{1, QStringLiteral("卷%1页%2").arg(1 + personId % 12).arg(personId % 300),
                         QStringLiteral("旧谱有传")}};
    return record;
}

// The clan's tree, and its rows and records in a real encrypted database.
struct RecordedClan {
    RecordedClan() {
        TreeItemList list = TheClan().list;
        model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings);
        model.RelabelBelow(nullptr);
        std::ignore = OpenPersonDatabase(db, TheClan().Path("search-clan.mdb"), "plume");
        db.m_connection.Execute("begin");
        PersonRecordStore::Records records;
        for (qint32 personId = 1; personId <= kMaxTreeNodes; ++personId) {
            PersonFields none;
            std::ignore = CPersonStore::Save(db.m_connection, personId, none, RecordOf(personId));
            records.emplace(personId, FullRecordWithACitation(personId));
        }
        db.m_connection.Execute("commit");
        std::ignore = PersonRecordStore::InsertAll(db.m_connection, records, {});
    }
    [[nodiscard]] PersonRows Rows(const PersonSearch& search) {
        return CPersonStore::ReadRows(db.m_connection, search.PersonIds()).value_or(PersonRows{});
    }
    [[nodiscard]] PersonRecordStore::Records Records(const PersonSearch& search) {
        return PersonRecordStore::Read(db.m_connection, search.PersonIds())
            .value_or(PersonRecordStore::Records{});
    }
    FamilyTreeModel model;
    CGenealogyDatabase db;
};

RecordedClan& TheRecordedClan() {
    static RecordedClan clan;
    return clan;
}

// The search of every field only counts with every row and record there.
bool Whole(benchmark::State& state, const PersonRows& rows,
           const PersonRecordStore::Records& records) {
    if (rows.rows.size() == size_t(kMaxTreeNodes) && records.size() == size_t(kMaxTreeNodes))
        return true;
    state.SkipWithError("the clan's records are not all there");
    return false;
}

void BM_PrepareNames_Clan(benchmark::State& state) {
    RecordedClan& clan = TheRecordedClan();
    for (auto _ : state)
        benchmark::DoNotOptimize(PersonSearch(clan.model.Root()).PersonIds().size());
}

// Reading every record and folding it, as the first search of every field
// in a dialog does.
void BM_PrepareRecords_Clan(benchmark::State& state) {
    RecordedClan& clan = TheRecordedClan();
    PersonSearch search(clan.model.Root());
    if (!Whole(state, clan.Rows(search), clan.Records(search)))
        return;
    for (auto _ : state) {
        search.SetRecords(clan.Rows(search), clan.Records(search));
        benchmark::DoNotOptimize(search.HasRecords());
    }
}

// The search's own part of that: the rows and records read, folding them.
void BM_FoldRecords_Clan(benchmark::State& state) {
    RecordedClan& clan = TheRecordedClan();
    PersonSearch search(clan.model.Root());
    const PersonRows rows = clan.Rows(search);
    const PersonRecordStore::Records records = clan.Records(search);
    if (!Whole(state, rows, records))
        return;
    for (auto _ : state) {
        search.SetRecords(rows, records);
        benchmark::DoNotOptimize(search.HasRecords());
    }
}

// Opening the clan's database as a genealogy's open does: the key, the
// table and the version of its layout.
void BM_OpenPersonDatabase_Clan(benchmark::State& state) {
    TheRecordedClan();
    CGenealogyDatabase opened;
    for (auto _ : state) {
        if (OpenPersonDatabase(opened, TheClan().Path("search-clan.mdb"), "plume").file !=
            PersonDatabaseFile::Opened) {
            state.SkipWithError("the clan's database does not open");
            break;
        }
    }
}

// Typed in simplified characters; the records hold it in both scripts.
void SearchEveryField(benchmark::State& state, const QString& query, bool found) {
    RecordedClan& clan = TheRecordedClan();
    PersonSearch search(clan.model.Root());
    const PersonRows rows = clan.Rows(search);
    const PersonRecordStore::Records records = clan.Records(search);
    if (!Whole(state, rows, records))
        return;
    search.SetRecords(rows, records);
    size_t matches = 0;
    for (auto _ : state) {
        matches = search.Find(query, PersonSearch::Scope::AllFields).size();
        benchmark::DoNotOptimize(matches);
    }
    if ((matches > 0) != found)
        state.SkipWithError("the search did not find what the records hold");
    state.counters["found"] = double(matches);
}

void BM_SearchEveryField_Clan(benchmark::State& state) {
    SearchEveryField(state, QStringLiteral("龙岗祖茔"), true);
}

// Held by an event of every person's record: the whole clan is found.
void BM_SearchEveryFieldEveryone_Clan(benchmark::State& state) {
    SearchEveryField(state, QStringLiteral("秀才"), true);
}

void BM_SearchEveryFieldNothing_Clan(benchmark::State& state) {
    SearchEveryField(state, QStringLiteral("台湾"), false);
}

void BM_SearchNames_Clan(benchmark::State& state) {
    const PersonSearch search(TheRecordedClan().model.Root());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            search.Find(QStringLiteral("福寿"), PersonSearch::Scope::Names).size());
}

// What the user waits for at the first search of every field in a new
// dialog over the shown clan: preparing, searching and listing.
void BM_FindDialog_FirstSearch(benchmark::State& state) {
    RecordedClan& clan = TheRecordedClan();
    ShownTree shown("clan.tre");
    for (auto _ : state) {
        CFindPersonDlg dialog(&shown.tree, shown.prompt);
        dialog.SetPersonDatabase(&clan.db.m_connection);
        dialog.NameEdit()->setText(QStringLiteral("龍崗"));
        dialog.AllFieldsBox()->setChecked(true);
        dialog.OnSearch();
        if (dialog.Results().rowCount() == 0) {
            state.SkipWithError("the dialog found nothing");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_PrepareNames_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareRecords_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldRecords_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPersonDatabase_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEveryField_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEveryFieldEveryone_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEveryFieldNothing_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchNames_Clan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDialog_FirstSearch)->Unit(benchmark::kMillisecond);

const std::vector<RatioReporter::Limit>& SearchBenchmarkLimits() {
    static const std::vector<RatioReporter::Limit> limits = {
        {"search every field of the clan", "BM_SearchEveryField_Clan", 100},
        {"search every field, all found", "BM_SearchEveryFieldEveryone_Clan", 100},
        {"search every field, nothing found", "BM_SearchEveryFieldNothing_Clan", 100},
        {"search the clan's names", "BM_SearchNames_Clan", 20},
        {"prepare the clan's names", "BM_PrepareNames_Clan", 100},
        {"prepare the clan's records", "BM_PrepareRecords_Clan", 750},
        {"first search of every field", "BM_FindDialog_FirstSearch", 1000},
    };
    return limits;
}
