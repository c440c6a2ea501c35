/*
 * Runs a program in a child process and collects its exit code and output.
 */
#include "ProgramRun.h"

#include <QProcess>

#include <gtest/gtest.h>

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // EXPECT, since ASSERT cannot be used in a function returning a value; after a timeout the
    // result is still built.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
