#pragma once

#include <QApplication>

// The Convert program: runs the converter dialog modally and ends with it.
class CConvertApp : public QApplication {
    Q_OBJECT

public:
    CConvertApp(int& argc, char** argv);

    // The program's names and icon, and Qt's own texts (standard buttons,
    // text-field menus) in the user's language, Chinese unless the locale
    // asks for another, on the application running now.  The constructor
    // applies them.
    static void InitApplication();

    // Shows the dialog until it closes; returns the exit status.
    int InitInstance();
};
