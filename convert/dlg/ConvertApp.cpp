#include "ConvertApp.h"

#include "ConvertDlg.h"
#include "ConvertIcon.h"
#include "QtPrompt.h"

CConvertApp::CConvertApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Convert"));
    setApplicationDisplayName(QStringLiteral("Tellyr"));
    setWindowIcon(ConvertIcon());
}

int CConvertApp::InitInstance() {
    QtPrompt prompt;
    CConvertDlg dialog(prompt);
    prompt.SetParent(&dialog);
    dialog.exec();
    return 0;
}
