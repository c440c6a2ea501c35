// The baseline of a program's start: a QCoreApplication made and left, as
// a command-line program of Qt Core does at the least.

#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    return QCoreApplication::arguments().isEmpty() ? 1 : 0;
}
