#pragma once

#include <QByteArray>
#include <QString>

// The whole file at `path`; a file that does not open fails the test.
QByteArray ReadAll(const QString& path);

// Makes `path` hold `bytes`; a file that is not written whole fails the test.
void WriteAll(const QString& path, const QByteArray& bytes);
