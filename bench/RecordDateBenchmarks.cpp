// The birth and death dates of the clan of 65,534 persons read as days, as
// the data check reads them: written the way family books write them, in
// simplified or traditional characters, some to the day, some to the year.

#include "RecordDateBenchmarks.h"

#include "ChineseNumerals.h"
#include "CodePage.h"
#include "FamilyDates.h"
#include "RecordDates.h"
#include "TreeItemList.h"

#include <benchmark/benchmark.h>

#include <array>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct Era {
    const char* name;
    int years;
};
constexpr Era kEras[] = {
    {"康熙", 61}, {"雍正", 13}, {"乾隆", 60}, {"嘉慶", 25}, {"嘉庆", 25}, {"道光", 30},
    {"咸豐", 11}, {"同治", 13}, {"光緒", 34}, {"光绪", 34}, {"宣统", 3},  {"清乾隆", 60},
};
constexpr std::array<const char*, 12> kMonths = {"正", "二", "三", "四", "五", "六",
                                                 "七", "八", "九", "十", "冬", "腊"};

// The same text every run for the same person and field.
CodePageText DateOf(int person, int salt) {
    const unsigned n = unsigned(person) * 2654435761U + unsigned(salt) * 40503U;
    const Era& era = kEras[n % std::size(kEras)];
    const int year = 1 + int(n / 16 % unsigned(era.years));
    QString text =
        QString::fromUtf8(era.name) + ChineseNumerals::EraYear(year) + QStringLiteral("年");
    switch (n / 1024 % 8) {
    case 0: break; // the year alone
    case 1:
        text = QStringLiteral("民国%1年%2月%3日")
                   .arg(1 + n / 7 % 38)
                   .arg(1 + n / 5 % 12)
                   .arg(1 + n / 3 % 28);
        break;
    default:
        text += QString::fromUtf8(kMonths[n / 32 % kMonths.size()]) + QStringLiteral("月") +
                ChineseNumerals::LunarDay(1 + int(n / 512 % 29));
    }
    return codepage::Encode(text);
}

void BM_ClanDates_Read(benchmark::State& state) {
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    if (!dates) {
        state.SkipWithError("the calendar file cannot be read");
        return;
    }
    std::vector<CodePageText> texts;
    texts.reserve(2 * size_t(kMaxTreeNodes));
    for (int person = 1; person <= kMaxTreeNodes; ++person) {
        texts.push_back(DateOf(person, 1));
        texts.push_back(DateOf(person, 2));
    }
    int64_t known = 0;
    for (auto _ : state) {
        known = 0;
        for (const CodePageText& text : texts)
            known += dates->Read(text).IsKnown() ? 1 : 0;
    }
    state.counters["dates"] = double(texts.size());
    state.counters["known"] = double(known);
}

// The same dates in their families, as the data check reads them: each
// person the son of the one a quarter of his id, and one birth in sixteen
// written with an era name several regimes used (永乐, not one of 清's),
// for which the kin's days and the guessed regimes are looked at.
void BM_ClanDates_ReadInFamilies(benchmark::State& state) {
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    if (!dates) {
        state.SkipWithError("the calendar file cannot be read");
        return;
    }
    std::unordered_map<qint32, PersonFields> records;
    std::vector<std::pair<qint32, qint32>> fatherAndChild;
    for (int person = 1; person <= kMaxTreeNodes; ++person) {
        PersonFields& fields = records[person];
        fields.birth =
            person % 16 == 0 ? codepage::Encode(QStringLiteral("永乐三年")) : DateOf(person, 1);
        fields.death = DateOf(person, 2);
        if (person > 1)
            fatherAndChild.emplace_back(person / 4 + 1, person);
    }
    int64_t certain = 0;
    for (auto _ : state) {
        const FamilyDates family(*dates, records, fatherAndChild, {});
        certain = 0;
        for (const auto& [personId, fields] : records)
            certain += family.Of(personId)->birth.IsCertain() ? 1 : 0;
    }
    state.counters["certain births"] = double(certain);
}

} // namespace

BENCHMARK(BM_ClanDates_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClanDates_ReadInFamilies)->Unit(benchmark::kMillisecond);

const std::vector<RatioReporter::Limit>& RecordDateBenchmarkLimits() {
    static const std::vector<RatioReporter::Limit> limits = {
        {"births and deaths of the clan read", "BM_ClanDates_Read", 100},
        // The data check's wait, all six dates of a record read and chosen.
        {"the clan's dates read in families", "BM_ClanDates_ReadInFamilies", 400},
    };
    return limits;
}
