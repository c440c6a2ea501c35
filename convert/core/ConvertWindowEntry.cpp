#include "ConvertWindowEntry.h"

#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <cstdio>

int RunConvertWindow(int argc, char** argv, const char* command) {
    // No application object yet to ask for the program's folder: the
    // kernel's link to the running program names it, through any link in
    // the commands' folder; without /proc (a bare chroot), the path the
    // program was started by.
    QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (folder.isEmpty() && argc > 0)
        folder = QFileInfo(QString::fromLocal8Bit(argv[0])).canonicalPath();
    QLibrary library(folder + u'/' + QLatin1String(kWindowLibrary));
    // The library stays loaded to the end: its objects live as long as Qt's.
    const auto run = reinterpret_cast<ConvertWindowMain>(library.resolve(kWindowEntry));
    if (!run) {
        std::fprintf(stderr, "%s: 无法载入窗口库：%s\n", command,
                     library.errorString().toLocal8Bit().constData());
        return 1;
    }
    return run(argc, argv);
}
