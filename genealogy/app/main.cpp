// Keldo: the genealogy program.  Its workspace is chosen by WorkspaceFor:
// KELDO_HOME, a program folder holding data/, or the user's data folder.

#include "KeldoApp.h"
#include "MainFrame.h"
#include "QtPrompt.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {

// Qt would otherwise pick a Japanese face for characters shared with
// Japanese when the locale names no language.
void PreferChineseFont(QApplication& app) {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font = app.font();
        font.setFamily(family);
        app.setFont(font);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The name message boxes are captioned with.  Not the display name: Qt
    // would append that to every window title, and the main window sets its
    // title whole.
    QApplication::setApplicationName(QStringLiteral("Morva族谱"));
    PreferChineseFont(app);

    QtPrompt prompt;
    CKeldoApp keldo(&prompt);
    if (!keldo.InitInstance(QApplication::arguments().mid(1)))
        return 0;
    prompt.SetParent(keldo.MainWindow()); // later messages centre on the window
    const int result = app.exec();
    prompt.SetParent(nullptr); // the window goes before the configuration is written
    keldo.ExitInstance();
    return result;
}
