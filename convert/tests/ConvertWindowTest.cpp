// Convert's command-line uses start without Qt Widgets: the program links
// Qt Core alone and finds its dialog in the library beside it.

#include "ConvertWindowEntry.h"
#include "ProgramRun.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The trailing slash lets a file name be appended directly.
QString ProgramFolder() {
    return QFileInfo(QStringLiteral(CONVERT_EXE)).absolutePath() + u'/';
}

TEST(ConvertWindow, TheProgramLinksQtCoreAlone) {
    const ProgramRun dynamic =
        RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(CONVERT_EXE)});
    ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err.toStdString();
    // readelf lists direct dependencies only, so what Qt Core itself pulls in does not count. From
    // a line ending in [libQt6Core.so.6] the capture is libQt6Core, since \w stops at the dot.
    const QRegularExpression qt(QStringLiteral(R"(\(NEEDED\).*\[(libQt6\w+)\.so)"));
    QStringList linked;
    for (auto match = qt.globalMatch(dynamic.out); match.hasNext();)
        linked << match.next().captured(1);
    EXPECT_EQ(linked, QStringList{QStringLiteral("libQt6Core")});
}

TEST(ConvertWindow, TheLibraryBesideItRunsTheDialog) {
    QLibrary library(ProgramFolder() + QLatin1String(kWindowLibrary));
    // resolve loads the library first, so a null result means either a library that does not load
    // or a missing symbol; errorString tells which.
    EXPECT_NE(library.resolve(kWindowEntry), nullptr) << library.errorString().toStdString();
}

TEST(ConvertWindow, WithoutTheLibraryTheWindowIsRefusedWithTheReason) {
    QTemporaryDir folder;
    const QString alone = folder.filePath(QStringLiteral("Convert"));
    // The copy stands in an empty folder, so there is no library beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONVERT_EXE), alone));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the offscreen platform a missing display cannot be the cause of the failure.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const ProgramRun run = RunProgram(alone, {}, environment);
    EXPECT_EQ(run.exitCode, 1);
    // Only the prefix is fixed; the reason follows it.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("keldo-convert: 无法载入窗口库：")))
        << run.err.toStdString();
    // The command-line uses need no library.
    EXPECT_EQ(RunProgram(alone, {QStringLiteral("--version")}).exitCode, 0);
}

} // namespace
