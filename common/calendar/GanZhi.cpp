#include "GanZhi.h"

namespace {

constexpr QStringView kStems = u"甲乙丙丁戊己庚辛壬癸";
constexpr QStringView kBranches = u"子丑寅卯辰巳午未申酉戌亥";

// Every date read asks whether its year and day are 干支: most are not,
// and a loop over a dozen characters tells it sooner than a search.
int IndexIn(QStringView names, QChar c) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i] == c)
            return static_cast<int>(i);
    return -1;
}

int Modulo(int64_t value, int divisor) {
    const auto rest = static_cast<int>(value % divisor);
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

QString GanZhi::Name(int index) {
    const int i = Modulo(index, kCycle);
    const QChar name[] = {kStems[i % 10], kBranches[i % 12]};
    return QString(name, 2);
}

int GanZhi::IndexOf(QStringView text) {
    if (text.size() != 2)
        return -1;
    const int stem = IndexIn(kStems, text[0]);
    const int branch = IndexIn(kBranches, text[1]);
    if (stem < 0 || branch < 0 || stem % 2 != branch % 2)
        return -1;
    // The one index below 60 with both remainders.
    for (int i = stem; i < kCycle; i += 10)
        if (i % 12 == branch)
            return i;
    return -1;
}

int GanZhi::OfDay(int32_t jdn) {
    return Modulo(int64_t{jdn} + 49, kCycle);
}

QString GanZhi::Weekday(int32_t jdn) {
    static const QString days = QStringLiteral("一二三四五六日");
    return QStringLiteral("星期") + days[Modulo(jdn, 7)];
}
