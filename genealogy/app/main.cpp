// Keldo: the genealogy program.  Its workspace is chosen by WorkspaceFor:
// KELDO_HOME, a program folder holding data/, or the user's data folder.

#include "KeldoApp.h"
#include "MainFrame.h"
#include "ProgramIcon.h"
#include "ProgramVersion.h"
#include "QtPrompt.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "usage: keldo [FILE.tre]\n"
    "       keldo --version\n"
    "Opens the genealogy FILE.tre, or the one of the workspace chosen for start,\n"
    "in Keldo's window.  The workspace is KELDO_HOME, the program's folder when it\n"
    "holds data/, or keldo/ in the user's data folder (XDG_DATA_HOME,\n"
    "~/.local/share).\n";

// Qt would otherwise pick a Japanese face for characters shared with
// Japanese when the locale names no language.
void PreferChineseFont() {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font = QApplication::font();
        font.setFamily(family);
        QApplication::setFont(font);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("keldo %s\n", KeldoVersion());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!WindowSystemNamed(argc, argv))
        return TellNoWindowSystem("keldo");
    QApplication app(argc, argv);
    // The name message boxes are captioned with.  Not the display name: Qt
    // would append that to every window title, and the main window sets its
    // title whole.
    QApplication::setApplicationName(QStringLiteral("Morva族谱"));
    PreferChineseFont();
    QApplication::setWindowIcon(ProgramIcon()); // the about box shows it too

    QtPrompt prompt;
    CKeldoApp keldo(&prompt);
    if (!keldo.InitInstance(QApplication::arguments().mid(1)))
        return 0;
    prompt.SetParent(keldo.MainWindow()); // later messages centre on the window
    const int result = QApplication::exec();
    prompt.SetParent(nullptr); // the window goes before the configuration is written
    keldo.ExitInstance();
    return result;
}
