/*
 * Gives the application its names, icon and translations, then runs the dialog.
 */
#include "ConvertApp.h"

#include "ConvertDlg.h"
#include "ConvertIcon.h"
#include "QtPrompt.h"
#include "QtTranslations.h"

CConvertApp::CConvertApp(int& argc, char** argv) : QApplication(argc, argv) {
    InitApplication();
}

void CConvertApp::InitApplication() {
    setApplicationName(QStringLiteral("Convert"));
    setApplicationDisplayName(QStringLiteral("Tellyr"));
    setWindowIcon(ConvertIcon());
    InstallQtTranslations();
}

int CConvertApp::InitInstance() {
    // Declared before the dialog, whose constructor already reports through it; the parent can be
    // set only once the dialog exists.
    QtPrompt prompt;
    CConvertDlg dialog(prompt);
    prompt.SetParent(&dialog);
    dialog.exec();
    return 0;
}
