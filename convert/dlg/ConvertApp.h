#pragma once

#include <QApplication>

// The Convert program: runs the converter dialog modally and ends with it.
class CConvertApp : public QApplication {
    Q_OBJECT

public:
    CConvertApp(int& argc, char** argv);

    // Shows the dialog until it closes; returns the exit status.
    int InitInstance();
};
