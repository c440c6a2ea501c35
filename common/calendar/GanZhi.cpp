#include "GanZhi.h"

namespace {

const QString& Stems() {
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    return stems;
}

const QString& Branches() {
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    return branches;
}

int Modulo(int64_t value, int divisor) {
    const auto rest = static_cast<int>(value % divisor);
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

QString GanZhi::Name(int index) {
    const int i = Modulo(index, kCycle);
    return QString(Stems()[i % 10]) + Branches()[i % 12];
}

int GanZhi::IndexOf(QStringView text) {
    if (text.size() != 2)
        return -1;
    const auto stem = static_cast<int>(Stems().indexOf(text[0]));
    const auto branch = static_cast<int>(Branches().indexOf(text[1]));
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
