// Build step: turns the committed month tables into the compact calendar
// file Convert and Keldo read.
//   keldo-calendar-pack MONTHS.tsv ALIASES.tsv NONGLI.tsv ERA_YEARS.tsv OUT

#include "CalendarFile.h"
#include "CalendarSource.h"
#include "SimplifiedChinese.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6) {
        std::fputs("usage: keldo-calendar-pack MONTHS ALIASES NONGLI ERA_YEARS OUT\n", stderr);
        return 2;
    }
    QString error;
    std::optional<CalendarData> data =
        CalendarSource::Read(args[1], args[2], args[3], args[4], error);
    if (!data) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    // The readers of the file simplify a date's characters by this table
    // rather than load OpenCC's dictionaries first.
    CalendarData packed = std::move(*data);
    for (char32_t c = 1; c < 0x10000; ++c) {
        const QChar simplified = SimplifiedChinese::OfCharacter(QChar(char16_t(c)));
        if (simplified.unicode() != c)
            packed.simplified.push_back({char16_t(c), simplified.unicode()});
    }
    QSaveFile out(args[5]);
    if (!out.open(QIODevice::WriteOnly) || out.write(CalendarFile::Write(packed)) < 0 ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", args[5].toUtf8().constData());
        return 1;
    }
    return 0;
}
