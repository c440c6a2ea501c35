/*
 * Has CPack make a Debian package of the existing build and checks it from outside, by its control
 * fields and its unpacked files. The fixture packs and unpacks anew for each test, so a test body
 * only reads the package through Field() and the tree below Unpacked(). The dependency test joins
 * two views: objdump, ldd and dpkg tell which packages own the libraries the programs link, and
 * Depends has to name each owner. The other tests check links, files, commands and manual pages.
 * The Debian and binutils tools must be present on the machine that runs the tests.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// The package CPack makes of the build, in a folder of its own; its control
// fields and its unpacked files.
class DebianPackage : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
    // m_deb or a tree that was not unpacked.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        const ProgramRun run =
            RunProgram(QStringLiteral(CPACK_COMMAND_PATH),
                       {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                        QStringLiteral(KELDO_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                        m_root.filePath(QStringLiteral("out"))});
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        const QStringList debs = QDir(m_root.filePath(QStringLiteral("out")))
                                     .entryList({QStringLiteral("*.deb")}, QDir::Files);
        // The check comes before front(), which needs a non-empty list; a second package would
        // leave it open which one the tests look at.
        ASSERT_EQ(debs.size(), 1);
        m_deb = m_root.filePath(QStringLiteral("out/") + debs.front());
        // Plain extraction runs none of the package's maintainer scripts and installs nothing on
        // the machine.
        ASSERT_EQ(RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, Unpacked()})
                      .exitCode,
                  0);
    }

    // With a single field named, dpkg-deb prints the bare value without "Name: " in front;
    // trimming takes off the newline at its end. A field the package lacks comes out empty.
    QString Field(const char* name) const {
        return RunProgram(QStringLiteral("dpkg-deb"),
                          {QStringLiteral("-f"), m_deb, QString::fromUtf8(name)})
            .out.trimmed();
    }
    QString Unpacked() const { return m_root.filePath(QStringLiteral("unpacked")); }

private:
    QTemporaryDir m_root;
    QString m_deb;
};

// The packages holding the libraries `program` links directly, by the
// library's name, from the libraries this machine resolves for it.
std::map<QString, QString> OwnersOfNeededLibraries(const QString& program) {
    // The NEEDED entries are the direct links only. ldd also lists the libraries of those
    // libraries, so it serves just to look up paths.
    const QString dynamic =
        RunProgram(QStringLiteral("objdump"), {QStringLiteral("-p"), program}).out;
    const QString resolved = RunProgram(QStringLiteral("ldd"), {program}).out;
    QStringList patterns;
    const QRegularExpression needed(QStringLiteral("^\\s*NEEDED\\s+(\\S+)$"),
                                    QRegularExpression::MultilineOption);
    for (auto it = needed.globalMatch(dynamic); it.hasNext();) {
        // The name is escaped in the next pattern, because one such as libstdc++.so.6 holds
        // characters with a meaning there. Its %1 stands twice, and arg() fills both places.
        const QString library = it.next().captured(1);
        // "name => path", or the path alone for the dynamic loader, which
        // programs with thread-local data name too.
        const QRegularExpressionMatch path =
            QRegularExpression(QStringLiteral("^\\s*(?:%1 => )?(\\S*/%1)\\s")
                                   .arg(QRegularExpression::escape(library)),
                               QRegularExpression::MultilineOption)
                .match(resolved);
        // A library that ldd reports as "not found" has no path to match. The failure is not
        // fatal, so one run names all such libraries.
        EXPECT_TRUE(path.hasMatch()) << library.toStdString();
        // The library's own folder (the multiarch one) keeps other
        // architectures' copies apart; /lib and /usr/lib are one folder.
        patterns.append(
            QStringLiteral("*/%1/%2").arg(QFileInfo(path.captured(1)).dir().dirName(), library));
    }
    // Without this, output that could not be read would yield no libraries, and the caller's loop
    // would pass without checking anything.
    EXPECT_FALSE(patterns.isEmpty());
    // dpkg -S prints "package:arch: path" for each file it finds.
    const ProgramRun search =
        RunProgram(QStringLiteral("dpkg"), QStringList{QStringLiteral("-S")} + patterns);
    EXPECT_EQ(search.exitCode, 0) << search.err.toStdString();
    std::map<QString, QString> owners;
    for (const QString& line : search.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "libc6:amd64: /usr/lib/x86_64-linux-gnu/libc.so.6" is cut at its first colon for the
        // owner, libc6, and after its last ": " for the path, whose file name is the key.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        owners[QFileInfo(line.section(QStringLiteral(": "), -1)).fileName()] = line.left(colon);
    }
    // The map keeps one entry per file name, so a smaller count means that a library went without
    // an owner.
    EXPECT_EQ(owners.size(), static_cast<size_t>(patterns.size())) << search.out.toStdString();
    return owners;
}

TEST_F(DebianPackage, DependsOnThePackageOfEveryLibraryTheProgramsLink) {
    EXPECT_EQ(Field("Package"), QStringLiteral("keldo"));
    const QString depends = Field("Depends");
    QStringList named;
    QStringList entries;
    // An item "a (>= 1) | b" stays whole in entries, while named gets the bare package names a and
    // b.
    for (const QString& entry : depends.split(QLatin1Char(','))) {
        entries.append(entry.trimmed());
        for (const QString& alternative : entry.split(QLatin1Char('|')))
            named.append(alternative.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    // The books' face, with no alternative that apt could take instead.
    EXPECT_TRUE(entries.contains(QStringLiteral("fonts-noto-cjk"))) << depends.toStdString();
    const QString unpacked = Unpacked();
    for (const char* program :
         {"/usr/lib/keldo/Keldo", "/usr/lib/keldo/Convert/Convert", "/usr/bin/keldo-tree",
          "/usr/bin/keldo-workspace", "/usr/bin/keldo-book", "/usr/bin/keldo-gedcom"}) {
        const QString path = unpacked + QString::fromUtf8(program);
        ASSERT_TRUE(QFileInfo(path).isExecutable()) << program;
        // Only names are compared: an owner counts wherever it stands in Depends, as an
        // alternative too, and version bounds are not looked at.
        for (const auto& [library, owner] : OwnersOfNeededLibraries(path))
            EXPECT_TRUE(named.contains(owner))
                << program << " needs " << library.toStdString() << " of " << owner.toStdString()
                << "; Depends: " << depends.toStdString();
    }
}

TEST_F(DebianPackage, HoldsTheCommandsTheProgramFolderAndTheCopyright) {
    const QString unpacked = Unpacked();
    // symLinkTarget() resolves a relative link from the link's own folder, so the target lies
    // inside the unpacked tree. A link to the absolute /usr/lib/keldo/Keldo would not compare
    // equal.
    EXPECT_EQ(QFileInfo(unpacked + QStringLiteral("/usr/bin/keldo")).symLinkTarget(),
              unpacked + QStringLiteral("/usr/lib/keldo/Keldo"));
    EXPECT_EQ(QFileInfo(unpacked + QStringLiteral("/usr/bin/keldo-convert")).symLinkTarget(),
              unpacked + QStringLiteral("/usr/lib/keldo/Convert/Convert"));
    for (const char* file :
         {"/usr/lib/keldo/Convert/cvt.dll", "/usr/share/doc/keldo/copyright",
          "/usr/share/applications/" KELDO_APP_ID ".desktop", "/usr/share/mime/packages/keldo.xml"})
        EXPECT_TRUE(QFileInfo(unpacked + QString::fromUtf8(file)).isFile()) << file;
    EXPECT_FALSE(QFileInfo::exists(unpacked + QStringLiteral("/usr/lib/keldo/data")));
}

// Every command has its manual page; the tool that makes this project's
// screenshots is left out.
TEST_F(DebianPackage, InstallsEveryCommandWithAManualPage) {
    const QString bin = Unpacked() + QStringLiteral("/usr/bin/");
    // QDir::System also lists links whose target is missing. The names come sorted, so the
    // expected list has to be in that order too.
    const QStringList commands = QDir(bin).entryList(QDir::Files | QDir::System);
    EXPECT_EQ(commands,
              (QStringList{QStringLiteral("keldo"), QStringLiteral("keldo-book"),
                           QStringLiteral("keldo-convert"), QStringLiteral("keldo-gedcom"),
                           QStringLiteral("keldo-tree"), QStringLiteral("keldo-workspace")}));
    for (const QString& command : commands) {
        const ProgramRun page =
            RunProgram(QStringLiteral("gzip"),
                       {QStringLiteral("-dc"),
                        Unpacked() + QStringLiteral("/usr/share/man/man1/%1.1.gz").arg(command)});
        EXPECT_EQ(page.exitCode, 0) << command.toStdString() << page.err.toStdString();
        // The title line names the command as troff writes it, with "\-"
        // for its hyphens.
        const QString title =
            QStringLiteral(".TH %1 1 ")
                .arg(command.toUpper().replace(QLatin1Char('-'), QStringLiteral("\\-")));
        EXPECT_TRUE(page.out.startsWith(title)) << page.out.left(80).toStdString();
        EXPECT_TRUE(page.out.contains(QStringLiteral("\n.SH SYNOPSIS\n"))) << command.toStdString();
    }
    QDirIterator screenshotTool(Unpacked(), {QStringLiteral("keldo-screenshot*")},
                                QDir::AllEntries | QDir::System, QDirIterator::Subdirectories);
    // The message after << is evaluated only when the check fails, so next() is called only if
    // there is an entry to name.
    EXPECT_FALSE(screenshotTool.hasNext()) << screenshotTool.next().toStdString();
}

} // namespace
