/*
 * Installs the build below a temporary prefix and checks that it works from there. The fixture
 * installs anew for each test and makes the paths into the prefix; the test bodies start the
 * installed programs, compare files with those of the build, or hand them to the desktop's own
 * validators. Folder names come from macros of the build, so the checks follow the configured
 * layout. Programs that must answer on a bare terminal get an environment stripped of its display
 * settings, and whatever they write goes to temporary folders.
 */
#include "ProgramRun.h"
#include "Workspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A file that does not open gives an empty array, just like an empty file. A search for text that
// must be there therefore fails on a missing file without a check of its own.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test installs the build into a prefix of its own, as
// `cmake --install` does for a user.
class InstalledLayout : public testing::Test {
protected:
    // --prefix takes the place of the configured prefix for this install only, so the build itself
    // stays as it was. A failed install ends the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        const ProgramRun run =
            RunProgram(QStringLiteral(CMAKE_COMMAND_PATH),
                       {QStringLiteral("--install"), QStringLiteral(KELDO_BUILD_DIR),
                        QStringLiteral("--prefix"), Prefix()});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    QString Prefix() const { return m_root.filePath(QStringLiteral("prefix")); }
    // `below` is relative to the prefix and starts without a slash, since one is put in here.
    // Callers that end it with a slash can append file names directly.
    QString Installed(const char* below) const {
        return Prefix() + QLatin1Char('/') + QString::fromUtf8(below);
    }
    QString Command(const char* name) const {
        return Installed(INSTALL_BINDIR "/") + QString::fromUtf8(name);
    }
    // The folder the installed Keldo sees as its own: where its command
    // really leads, as the running program reads it from the system.
    QString KeldoProgramDir() const {
        // With bin/keldo a link to lib/keldo/Keldo, following the link gives the folder lib/keldo/
        // and not bin/. The slash at the end is part of the result, and names are appended
        // straight to it.
        return QFileInfo(QFileInfo(Command("keldo")).canonicalFilePath()).path() + QLatin1Char('/');
    }
    // Only names a path beside the prefix and creates nothing; what is made there goes away with
    // m_root.
    QString Scratch(const char* name) const { return m_root.filePath(QString::fromUtf8(name)); }
    // The environment of a desktop session without a display or a
    // workspace of Keldo's own choosing.
    QProcessEnvironment WithoutDisplay() const {
        // Starting from the system's environment keeps PATH and the locale. QT_QPA_PLATFORM has to
        // go with the display variables: a value such as "offscreen" would let the programs with
        // windows start instead of giving their reason.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KELDO_HOME"})
            environment.remove(QString::fromUtf8(name));
        return environment;
    }

private:
    QTemporaryDir m_root;
};

TEST_F(InstalledLayout, ConvertAnswersWithoutADisplayFromItsOwnEraFile) {
    const QString convert = Command("keldo-convert");
    const ProgramRun year =
        RunProgram(convert, {QStringLiteral("--year"), QStringLiteral("1883")}, WithoutDisplay());
    EXPECT_EQ(year.exitCode, 0);
    // The first year of Guangxu is 1875, so 1883 is his ninth.
    EXPECT_TRUE(year.out.contains(QStringLiteral("癸未年(清光绪9年)"))) << year.out.toStdString();
    EXPECT_TRUE(year.err.isEmpty()) << year.err.toStdString();

    const ProgramRun list = RunProgram(convert, {QStringLiteral("--list")}, WithoutDisplay());
    const ProgramRun built = RunProgram(QStringLiteral(KELDO_PROGRAM_DIR "/Convert/Convert"),
                                        {QStringLiteral("--list")});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.err.isEmpty()) << list.err.toStdString();
    // Two empty lists would be equal as well, so the length is checked before the installed output
    // is compared with the built one.
    EXPECT_GT(list.out.count(QLatin1Char('\n')), 300);
    EXPECT_EQ(list.out, built.out);
}

// Whatever data the build puts beside Convert is installed beside it.
TEST_F(InstalledLayout, ConvertsFolderHoldsEveryFileTheBuildPutsBesideIt) {
    const QString installed = Installed(INSTALL_PROGRAM_DIR "/Convert/");
    int files = 0;
    // The build's folder is what is walked, so a data file newly added there is checked without a
    // change to this test. Subfolders are not entered.
    for (QDirIterator it(QStringLiteral(KELDO_PROGRAM_DIR "/Convert"), QDir::Files);
         it.hasNext();) {
        const QFileInfo built(it.next());
        ++files;
        // CMake can rewrite a program's run path while installing it, so its bytes need not equal
        // the build's; the data files must be exact copies.
        if (built.fileName() == QStringLiteral("Convert"))
            EXPECT_TRUE(QFileInfo(installed + built.fileName()).isExecutable());
        else
            EXPECT_EQ(Bytes(installed + built.fileName()), Bytes(built.filePath()))
                << built.fileName().toStdString();
    }
    // Keeps the loop from passing on an empty folder without having compared anything.
    EXPECT_GE(files, 2); // the program and its era table at least
    EXPECT_TRUE(QFileInfo::exists(installed + QStringLiteral("cvt.dll")));
}

TEST_F(InstalledLayout, KeldoFindsTheInstalledConvertBesideItself) {
    const QString programDir = KeldoProgramDir();
    // The left side has its links followed and the right side has not, so the two agree where the
    // temporary folder's own path holds no link.
    EXPECT_EQ(programDir, Installed(INSTALL_PROGRAM_DIR "/"));
    const QFileInfo convert(ConvertProgramPath(programDir));
    EXPECT_TRUE(convert.isFile() && convert.isExecutable()) << convert.filePath().toStdString();
    // The path Keldo works out and the command a user types have to lead to one and the same file.
    EXPECT_EQ(convert.canonicalFilePath(), QFileInfo(Command("keldo-convert")).canonicalFilePath());
    const ProgramRun run = RunProgram(
        convert.filePath(), {QStringLiteral("--year"), QStringLiteral("1883")}, WithoutDisplay());
    EXPECT_EQ(run.exitCode, 0);
}

// The installed program folder holds no data/: the workspace is the
// user's, laid out by the program's first start.
TEST_F(InstalledLayout, KeldoKeepsItsWorkspaceInTheUsersDataFolder) {
    const QString dataHome = Scratch("share");
    // WorkspaceFor() runs inside the test process, so the variable is set here and not in a
    // child's environment. It is removed again before WithoutDisplay() copies the environment for
    // Keldo.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    EXPECT_EQ(WorkspaceFor(KeldoProgramDir()), dataHome + QStringLiteral("/keldo/"));
    qunsetenv("XDG_DATA_HOME");

    QProcessEnvironment environment = WithoutDisplay();
    // The offscreen platform lets Keldo open its windows without a display. The home, data and
    // config folders all point into the scratch folder, which keeps the start away from the files
    // of whoever runs the tests.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("HOME"), Scratch("home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Scratch("config"));
    ASSERT_TRUE(QDir().mkpath(Scratch("runtime")));
    // The XDG base directory specification wants the runtime folder open to its owner alone, mode
    // 0700, and Qt warns about wider permissions.
    ASSERT_TRUE(QFile::setPermissions(Scratch("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Scratch("runtime"));
    // Keldo is watched while it runs and is then stopped from here, so it is started directly and
    // not through RunProgram(), whose result holds an exit code.
    QProcess keldo;
    keldo.setProcessEnvironment(environment);
    keldo.start(Command("keldo"), {});
    ASSERT_TRUE(keldo.waitForStarted(10000));
    const QString workspace = dataHome + QStringLiteral("/keldo/");
    const auto laidOut = [&workspace] {
        return QFileInfo(DataFolder(workspace)).isDir() &&
               QFileInfo(ConfigFolder(workspace)).isDir();
    };
    // Looks every 50 ms and stops as soon as both folders exist; 200 rounds make about 10 seconds
    // at most.
    for (int i = 0; i < 200 && !laidOut(); ++i)
        QThread::msleep(50);
    // The loop may also have run out of time, so each folder is checked again by itself, which
    // shows the one that is lacking.
    EXPECT_TRUE(QFileInfo(DataFolder(workspace)).isDir());
    EXPECT_TRUE(QFileInfo(ConfigFolder(workspace)).isDir());
    keldo.kill();
    // A killed process has no exit code worth checking, but it must be gone before the scratch
    // folder is removed, or it could still write there.
    ASSERT_TRUE(keldo.waitForFinished(10000));
    // Looked at after the run, so it also covers a data folder the program could have made beside
    // itself while starting.
    EXPECT_FALSE(QFileInfo::exists(DataFolder(KeldoProgramDir())));
}

// What every command answers on a terminal without a display: the help
// and the version on stdout, and the programs with windows a one-line
// reason instead of Qt's abort.
TEST_F(InstalledLayout, CommandsAnswerWithoutADisplay) {
    // One call and its expected answer. An empty `out` or `errHas` demands that the stream stays
    // empty; otherwise the text is what the stream has to begin with.
    struct Case {
        const char* command;
        QStringList arguments;
        int exitCode;
        QString out;    // what stdout starts with
        QString errHas; // a part of stderr, empty for nothing at all
    };
    const QString help = QStringLiteral("--help");
    // The space after the name matters: without it, the usage line of keldo-convert would also
    // pass for that of keldo.
    const QString usage = QStringLiteral("usage: %1 ");
    const QString version = QStringLiteral("%1 " PROJECT_VERSION "\n");
    const QString noDisplay = QStringLiteral("%1: 没有可显示窗口的图形界面");
    const Case cases[] = {
        {"keldo", {help}, 0, usage.arg(QStringLiteral("keldo")), {}},
        {"keldo", {QStringLiteral("--version")}, 0, version.arg(QStringLiteral("keldo")), {}},
        {"keldo", {}, 1, {}, noDisplay.arg(QStringLiteral("keldo"))},
        {"keldo", {QStringLiteral("家谱.tre")}, 1, {}, noDisplay.arg(QStringLiteral("keldo"))},
        {"keldo-convert", {help}, 0, usage.arg(QStringLiteral("keldo-convert")), {}},
        {"keldo-convert",
         {QStringLiteral("--version")},
         0,
         version.arg(QStringLiteral("keldo-convert")),
         {}},
        {"keldo-convert", {}, 1, {}, noDisplay.arg(QStringLiteral("keldo-convert"))},
        {"keldo-tree", {help}, 0, usage.arg(QStringLiteral("keldo-tree")), {}},
        {"keldo-workspace", {help}, 0, usage.arg(QStringLiteral("keldo-workspace")), {}},
        {"keldo-book", {help}, 0, usage.arg(QStringLiteral("keldo-book")), {}},
        {"keldo-gedcom", {help}, 0, usage.arg(QStringLiteral("keldo-gedcom")), {}},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(Command(c.command), c.arguments, WithoutDisplay());
        const std::string what =
            std::string(c.command) + " " + c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(c.out)) << what << "\n" << run.out.toStdString();
        // Every string starts with the empty string, so the check above says nothing when `out` is
        // empty. This one then demands an empty stdout.
        EXPECT_EQ(run.out.isEmpty(), c.out.isEmpty()) << what;
        if (c.errHas.isEmpty()) {
            EXPECT_TRUE(run.err.isEmpty()) << what << "\n" << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.startsWith(c.errHas)) << what << "\n" << run.err.toStdString();
            // One newline, standing at the very end, means exactly one line; anything Qt added of
            // its own would make more.
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << what << "\n" << run.err.toStdString();
            EXPECT_TRUE(run.err.endsWith(QLatin1Char('\n'))) << what;
        }
    }
}

// The tools live among the commands, away from the program folder, and
// still read dates with its calendar.
TEST_F(InstalledLayout, ToolsReadDatesWithTheInstalledCalendar) {
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("small.idt"));
    const QString details = work.filePath(QStringLiteral("details.tsv"));
    const QString workspace = work.filePath(QStringLiteral("ws"));
    for (const auto& [path, bytes] : {std::pair{tree, QByteArray("1.\t\xc1\xd6\xbc\xd7\n")},
                                      std::pair{details, QByteArray("1\t林甲\t道光十二年三月初五"
                                                                    "\t\t\t\t\t\t\t\n")}}) {
        // The file closes at the end of each round, so both files are completely on disk before
        // the tool reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const QString tool = Command("keldo-workspace");
    const QString name = QStringLiteral("林氏");
    const ProgramRun added =
        RunProgram(tool, {QStringLiteral("add"), workspace, name, tree, details}, WithoutDisplay());
    // The listing below reads the workspace made here, so a failure ends the test at this point.
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    const ProgramRun listed = RunProgram(tool,
                                         {QStringLiteral("anniversaries"), workspace, name,
                                          QStringLiteral("--from"), QStringLiteral("2027-04-01")},
                                         WithoutDisplay());
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // The twelfth year of Daoguang is 1832, and 2027 - 1832 = 195. The fifth day of the third
    // lunar month falls on 11 April in 2027, after the --from date.
    EXPECT_EQ(listed.out, QStringLiteral("林甲 诞辰 三月初五 = 2027-04-11 星期日 195周年\n"));
}

TEST_F(InstalledLayout, DesktopEntriesAndTheMetainfoPassTheirValidators) {
    const QString applications = Installed(INSTALL_DATADIR "/applications/");
    for (const char* entry : {KELDO_APP_ID ".desktop", KELDO_APP_ID ".Convert.desktop"}) {
        const ProgramRun run = RunProgram(QStringLiteral(DESKTOP_FILE_VALIDATE),
                                          {applications + QString::fromUtf8(entry)});
        EXPECT_EQ(run.exitCode, 0) << entry << run.out.toStdString();
        // desktop-file-validate can print warnings and hints and still exit with 0, so its output
        // has to be empty as well.
        EXPECT_TRUE(run.out.isEmpty()) << entry << run.out.toStdString();
    }
    // --no-net leaves the links in the file unvisited, so the result does not hang on a network;
    // --pedantic adds the least severe remarks.
    const ProgramRun metainfo = RunProgram(
        QStringLiteral(APPSTREAMCLI),
        {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
         Installed(INSTALL_DATADIR "/metainfo/" KELDO_APP_ID ".metainfo.xml")});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString();
    // Not even a hint or a pedantic remark.
    EXPECT_FALSE(metainfo.out.contains(
        QRegularExpression(QStringLiteral("^[EWIP]: "), QRegularExpression::MultilineOption)))
        << metainfo.out.toStdString();
}

// The entries name programs and icons that are installed, and .tre files
// open in Keldo.
TEST_F(InstalledLayout, EntriesNameInstalledCommandsIconsAndTheTreeFileType) {
    const QByteArray keldoEntry =
        Bytes(Installed(INSTALL_DATADIR "/applications/" KELDO_APP_ID ".desktop"));
    // The newlines on both sides make this a match of a whole line, so a longer key or further
    // arguments do not pass.
    EXPECT_TRUE(keldoEntry.contains("\nExec=keldo %f\n"));
    EXPECT_TRUE(keldoEntry.contains("\nMimeType=" KELDO_TREE_MIME_TYPE ";\n"));
    EXPECT_TRUE(Bytes(Installed(INSTALL_DATADIR "/applications/" KELDO_APP_ID ".Convert.desktop"))
                    .contains("\nExec=keldo-convert\n"));
    for (const char* command :
         {"keldo", "keldo-convert", "keldo-tree", "keldo-workspace", "keldo-book", "keldo-gedcom"})
        EXPECT_TRUE(QFileInfo(Command(command)).isExecutable()) << command;

    const QString icons = Installed(INSTALL_DATADIR "/icons/hicolor/");
    for (const char* icon : {"keldo", "keldo-convert"}) {
        EXPECT_TRUE(Bytes(icons + QStringLiteral("scalable/apps/%1.svg").arg(QLatin1String(icon)))
                        .contains("<svg"));
        for (const QString& size : QStringLiteral(ICON_SIZES).split(QLatin1Char(','))) {
            // A size of 48, say, leads to 48x48/apps/keldo.png. A file that is missing or
            // unreadable gives a null image of size 0x0, which fails the comparison.
            const QImage image(icons +
                               QStringLiteral("%1x%1/apps/%2.png").arg(size, QLatin1String(icon)));
            EXPECT_EQ(image.size(), QSize(size.toInt(), size.toInt()))
                << icon << " " << size.toStdString();
        }
    }

    const QString mime = Installed(INSTALL_DATADIR "/mime");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // update-mime-database prints a note when its folder is not on the XDG search path, and the
    // check for an empty stderr would trip over it.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), Installed(INSTALL_DATADIR));
    const ProgramRun update = RunProgram(QStringLiteral(UPDATE_MIME_DATABASE), {mime}, environment);
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_TRUE(update.err.isEmpty()) << update.err.toStdString();
    // A line of globs2 reads weight:type:pattern; starting the search at the first colon leaves
    // the weight open.
    EXPECT_TRUE(
        Bytes(mime + QStringLiteral("/globs2")).contains(":" KELDO_TREE_MIME_TYPE ":*.tre"));
}

TEST_F(InstalledLayout, TheLicencesGoWithTheProgram) {
    const QByteArray copyright = Bytes(Installed(INSTALL_DOC_DIR "/copyright"));
    EXPECT_TRUE(copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/"
                                     "copyright-format/1.0/\n"));
    EXPECT_TRUE(copyright.contains("\nLicense: GPL-3.0-or-later\n"));
    EXPECT_TRUE(copyright.contains("\nLicense: CC-BY-SA-3.0\n"));
    EXPECT_TRUE(Bytes(Installed(INSTALL_DOC_DIR "/LICENSE"))
                    .contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3"));
}

} // namespace
