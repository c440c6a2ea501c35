// Build step: turns the committed month tables into the compact calendar
// file Convert and Keldo read.
//   keldo-calendar-pack MONTHS.tsv ALIASES.tsv NONGLI.tsv OUT

#include "CalendarFile.h"
#include "CalendarSource.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("usage: keldo-calendar-pack MONTHS ALIASES NONGLI OUT\n", stderr);
        return 2;
    }
    QString error;
    const std::optional<CalendarData> data = CalendarSource::Read(args[1], args[2], args[3], error);
    if (!data) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    QSaveFile out(args[4]);
    if (!out.open(QIODevice::WriteOnly) || out.write(CalendarFile::Write(*data)) < 0 ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", args[4].toUtf8().constData());
        return 1;
    }
    return 0;
}
