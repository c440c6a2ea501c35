/*
 * Reads and writes whole files for tests; the QFile destructor flushes and closes on return.
 */
#include "FileBytes.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // Not ASSERT_TRUE, which compiles only in functions returning void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}
