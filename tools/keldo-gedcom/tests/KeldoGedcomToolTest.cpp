/*
 * Runs the command-line tools as child programs on a throwaway workspace and judges them by exit
 * code, stdout, stderr and the files they leave. The fixture adds an example genealogy with the
 * workspace tool, so a test starts from data already in the databases. From there the tests
 * export, import and tabulate, mostly comparing bytes: a round trip must give back what went in,
 * and a failure must leave the data directory's listing as it was. The tools share nothing but the
 * workspace on disk and the password in their environment.
 */
#include "CodePage.h"
#include "FileBytes.h"
#include "NonRegularFiles.h"
#include "ProgramRun.h"
#include "SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The example clan in a workspace of its own, then keldo-gedcom on it.
class KeldoGedcomTool : public testing::Test {
protected:
    // Googletest skips the test body when SetUp fails fatally, so the ASSERT at the end keeps a
    // broken workspace from showing up as a puzzling export failure.
    void SetUp() override {
        const QString outline = Path(QStringLiteral("lin.idt"));
        // The example outline is kept in UTF-8 and is converted to the code page before the tool
        // reads it; the details table is passed as it stands.
        WriteAll(outline,
                 codepage::FromUtf8(
                     ReadAll(QStringLiteral(KELDO_EXAMPLES "/lin-clan/tree.idt")).toStdString()));
        const ProgramRun run =
            RunProgram(QStringLiteral(KELDO_WORKSPACE_EXE),
                       {QStringLiteral("add"), Workspace(), QStringLiteral("林氏"), outline,
                        QStringLiteral(KELDO_EXAMPLES "/lin-clan/details.tsv")},
                       Environment());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Workspace() const { return Path(QStringLiteral("home")); }
    // Sorted by name, so that listings taken before and after a run can be compared with ==.
    QStringList DataFiles() const {
        return QDir(Workspace() + QStringLiteral("/data")).entryList(QDir::Files, QDir::Name);
    }
    // Both tools must get the same password, since one opens the databases that the other has
    // made. The rest of the system environment is passed on unchanged.
    static QProcessEnvironment Environment() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELDO_DB_PASSWORD"), QStringLiteral("test-password"));
        return environment;
    }
    ProgramRun Gedcom(const QStringList& arguments) const {
        return RunProgram(QStringLiteral(KELDO_GEDCOM_EXE), arguments, Environment());
    }

    // Googletest builds a new fixture object for each test, so each has its own directory, which
    // goes with the object; names like 新谱 can be used again in another test.
    QTemporaryDir dir;
};

TEST_F(KeldoGedcomTool, ExportedClanImportsAsTheSameGenealogy) {
    const QString first = Path(QStringLiteral("lin.ged"));
    ProgramRun run = Gedcom({QStringLiteral("export"), Workspace(), QStringLiteral("林氏"), first});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray exported = ReadAll(first);
    // Counts record heads only: a reference such as "1 FAMC @F1@" has its tag between the level
    // and the pointer.
    EXPECT_EQ(exported.count("0 @I"), 31);
    EXPECT_EQ(exported.count("0 @P"), 5); // the spouses of the five persons with details
    EXPECT_TRUE(exported.contains("1 NAME 德厚 /林/\r\n"));
    // An era date is written as the day it names, and kept as typed.
    EXPECT_TRUE(exported.contains("2 DATE 5 APR 1832\r\n"));
    EXPECT_TRUE(exported.contains("2 NOTE 道光十二年三月初五\r\n"));

    // A second name is needed because import refuses one that is already in the workspace.
    run = Gedcom({QStringLiteral("import"), first, Workspace(), QStringLiteral("林氏二"),
                  QStringLiteral("--report")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("已导入 31 个结点，其中 5 人有详细资料。")))
        << run.out.toStdString();
    const QString second = Path(QStringLiteral("again.ged"));
    run = Gedcom({QStringLiteral("export"), Workspace(), QStringLiteral("林氏二"), second});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Holds only while the export carries neither the genealogy's name nor the output path, as
    // both differ between the two runs.
    EXPECT_EQ(ReadAll(second), exported);

    const QString table = Path(QStringLiteral("lin.csv"));
    run = Gedcom({QStringLiteral("table"), Workspace(), QStringLiteral("林氏"), table});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray rows = ReadAll(table);
    // One header line and a row for each of the 31 persons.
    EXPECT_EQ(rows.count("\r\n"), 1 + 31); // line breaks inside life stories are bare
    // Index 1 is the first row below the header. A typed date is followed by its Western day, so
    // 道光十二年三月初五 has 1832-04-05 beside it, the same day the GEDCOM gives as 5 APR 1832.
    EXPECT_TRUE(rows.split('\n')[1].startsWith(
        "1,1,林德厚,男,,,,,,,,,,道光十二年三月初五,1832-04-05,光绪九年十一月廿二,1883-12-21,"))
        << rows.toStdString();
    // The spouse's dates have their Western days beside them too.
    EXPECT_TRUE(
        rows.contains(",陈氏,,,道光十五年六月初一,1835-06-26,光绪二十年二月十八,1894-03-24,"))
        << rows.toStdString();

    const QString workbook = Path(QStringLiteral("lin.xlsx"));
    run = Gedcom({QStringLiteral("table"), Workspace(), QStringLiteral("林氏"), workbook});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An .xlsx workbook is a ZIP archive, and these four bytes open one. A .csv written under that
    // name would fail here.
    EXPECT_TRUE(ReadAll(workbook).startsWith("PK\x03\x04"));
}

// With --private a living person keeps his name and loses his dates, in
// the GEDCOM and in the table; without it everything goes out.
TEST_F(KeldoGedcomTool, PrivateExportsGiveTheLivingTheirNamesOnly) {
    const QString outline = Path(QStringLiteral("wang.idt"));
    // 1.1 is the child of 1. The details below refer to the same two persons as 1 and 2, by
    // running number and not by outline number.
    WriteAll(outline, codepage::FromUtf8("1.\t王甲\n1.1\t王乙\n"));
    const QString details = Path(QStringLiteral("wang.tsv"));
    // 王甲 has a death year and so counts as dead; 王乙 has a birth in 1990 and no death, which makes
    // him the living one.
    WriteAll(details, "1\t王甲\t1800年\t1870年\t\t\t\t\t\t\n"
                      "2\t王乙\t1990年3月2日\t\t\t\t\t\t\t\n");
    const ProgramRun added =
        RunProgram(QStringLiteral(KELDO_WORKSPACE_EXE),
                   {QStringLiteral("add"), Workspace(), QStringLiteral("王氏"), outline, details},
                   Environment());
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    for (const char* command : {"export", "table"}) {
        SCOPED_TRACE(command);
        // The file is named after the command and has no .xlsx ending, so the table comes out as
        // CSV and can be searched as text like the GEDCOM.
        const QString out = Path(QString::fromUtf8(command));
        const QStringList arguments{QString::fromUtf8(command), Workspace(), QStringLiteral("王氏"),
                                    out};
        ProgramRun run = Gedcom(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Shows that the year does appear without the option; otherwise its absence below would
        // prove nothing.
        EXPECT_TRUE(ReadAll(out).contains("1990"));
        run = Gedcom(arguments + QStringList{QStringLiteral("--private")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QByteArray withheld = ReadAll(out);
        EXPECT_FALSE(withheld.contains("1990")) << withheld.toStdString();
        EXPECT_TRUE(withheld.contains("1800"));
        // Only the given name is looked for, because GEDCOM sets the surname apart (乙 /王/) while
        // the table writes 王乙.
        EXPECT_TRUE(withheld.contains("乙"));
        // An unknown fifth argument is a usage error, exit code 2, rather than an export that
        // silently ignores it and lets the dates out.
        EXPECT_EQ(Gedcom(arguments + QStringList{QStringLiteral("--everything")}).exitCode, 2);
    }
}

// The sex and the adoption go through the new genealogy's database, and
// the daughter's record saved there keeps the husband her spouse fields hold.
TEST_F(KeldoGedcomTool, AWomanAndAnAdoptedSonComeBackFromTheDatabase) {
    ProgramRun run =
        Gedcom({QStringLiteral("import"), QStringLiteral(KELDO_GEDCOM_FIXTURES "/adopted-heir.ged"),
                Workspace(), QStringLiteral("张氏"), QStringLiteral("--report")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("性别"))) << run.out.toStdString();
    const QString exported = Path(QStringLiteral("zhang.ged"));
    run = Gedcom({QStringLiteral("export"), Workspace(), QStringLiteral("张氏"), exported});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray bytes = ReadAll(exported);
    // The expected text runs on into the head of the next record, so a further line in the son's
    // record would fail. He belongs to two families, @F2@ by adoption and @F4@ by birth, in that
    // order.
    EXPECT_TRUE(bytes.contains("0 @I3@ INDI\r\n1 NAME 小 /张/\r\n1 SEX M\r\n1 FACT 3\r\n2 TYPE "
                               "世代\r\n1 FAMC @F2@\r\n2 PEDI adopted\r\n2 NOTE 养子\r\n"
                               "1 FAMC @F4@\r\n2 PEDI birth\r\n0 @F1@ FAM"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("0 @I4@ INDI\r\n1 NAME 秀英 /张/\r\n1 SEX F\r\n"));
    EXPECT_TRUE(bytes.contains("0 @P2@ INDI\r\n1 NAME 某 /周/\r\n1 SEX M\r\n"));
}

// The clan of two wives goes from its text form into a genealogy, out as
// GEDCOM, into a new genealogy and out as text again: the same text but for
// the genealogy's name.
TEST_F(KeldoGedcomTool, AClansDumpIsTheSameAfterGedcomAndBack) {
    const QString fixture = QStringLiteral(KELDO_GEDCOM_FIXTURES "/two-wives.jsonl");
    const auto workspaceTool = [&](const QStringList& arguments) {
        return RunProgram(QStringLiteral(KELDO_WORKSPACE_EXE), arguments, Environment());
    };
    ProgramRun run =
        workspaceTool({QStringLiteral("load"), fixture, Workspace(), QStringLiteral("两房")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString exported = Path(QStringLiteral("two.ged"));
    run = Gedcom({QStringLiteral("export"), Workspace(), QStringLiteral("两房"), exported});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = Gedcom({QStringLiteral("import"), exported, Workspace(), QStringLiteral("两房二"),
                  QStringLiteral("--report")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("其余的内容全部导入"))) << run.out.toStdString();
    const QString dumped = Path(QStringLiteral("two.jsonl"));
    run = workspaceTool({QStringLiteral("dump"), Workspace(), QStringLiteral("两房二"), dumped});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray expected = ReadAll(fixture);
    // The fixture still names its genealogy 林氏 although it was loaded as 两房, while the dump
    // carries the name it was imported under.
    expected.replace("{\"genealogy\":\"林氏\"", "{\"genealogy\":\"两房二\"");
    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(ReadAll(dumped).toStdString(), expected.toStdString());
}

// A file with a fault that can be mended is read, and the report on stdout
// says what was mended.
TEST_F(KeldoGedcomTool, AMendedFileIsImportedWithItsRepairsReported) {
    const QString dangling = Path(QStringLiteral("dangling.ged"));
    // No record @F1@ exists, so the FAMC line points nowhere. The closing TRLR matters: without it
    // the file would be refused as incomplete instead of mended.
    WriteAll(dangling, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME 甲 /张/\r\n"
                       "1 FAMC @F1@\r\n0 TRLR\r\n");
    ProgramRun run = Gedcom({QStringLiteral("import"), dangling, Workspace(),
                             QStringLiteral("新谱"), QStringLiteral("--report")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("指向不存在记录的引用 1 处已略去")))
        << run.out.toStdString();
    EXPECT_TRUE(DataFiles().contains(QStringLiteral("新谱.tre")));
    // Help that was asked for goes to stdout with exit code 0; the same text after wrong arguments
    // goes to stderr with code 2.
    run = Gedcom({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: keldo-gedcom"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
}

// Each case stops at a different step, and in all of them the reason must be on stderr, stdout
// must stay empty and the data directory must list the same files.
TEST_F(KeldoGedcomTool, FailuresWriteNothingAndSayWhy) {
    const QString broken = Path(QStringLiteral("broken.ged"));
    WriteAll(broken, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME 甲 /张/\r\n");
    const QString good = Path(QStringLiteral("good.ged"));
    WriteAll(good, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME 甲 /张/\r\n0 TRLR\r\n");
    const QString out = Path(QStringLiteral("out.ged"));
    const QStringList before = DataFiles();
    const struct {
        QStringList arguments;
        QString told;
    } cases[] = {
        {{QStringLiteral("import"), broken, Workspace(), QStringLiteral("新谱")},
         QStringLiteral("第 4 行：文件不完整")},
        {{QStringLiteral("import"), good, Workspace(), QStringLiteral("林氏")},
         QStringLiteral("文件已经存在，请重新命名!")},
        {{QStringLiteral("import"), good, Workspace(), QStringLiteral("新/谱")},
         QStringLiteral("文件名包括非法字符，请核对!")},
        {{QStringLiteral("import"), Path(QStringLiteral("none.ged")), Workspace(),
          QStringLiteral("新谱")},
         QStringLiteral("无法打开文件")},
        {{QStringLiteral("export"), Workspace(), QStringLiteral("无此谱"), out},
         QStringLiteral("族谱「无此谱」不存在")},
        {{QStringLiteral("table"), Workspace(), QStringLiteral("林氏"),
          Path(QStringLiteral("no/dir.csv"))},
         QStringLiteral("无法写入文件")},
        {{QStringLiteral("import"), good}, QStringLiteral("usage: keldo-gedcom")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = Gedcom(c.arguments);
        // Not compared with 1, because the last case has too few arguments and ends with the usage
        // error 2.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(c.told)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(DataFiles(), before);
        EXPECT_FALSE(QFile::exists(out));
    }
}

// With Keldo open on the workspace (its lock held) an import is refused and
// writes nothing, while an export, which only reads there, goes on.
TEST_F(KeldoGedcomTool, AnImportWaitsForTheWorkspaceToBeFree) {
    const QString exported = Path(QStringLiteral("lin.ged"));
    // The same arguments are run twice, so the lock alone accounts for the refusal and the later
    // success.
    const QStringList import{QStringLiteral("import"), exported, Workspace(),
                             QStringLiteral("新谱")};
    const QStringList before = DataFiles();
    {
        // The lock is held by the test's own process, so the tool finds it held elsewhere. The
        // inner block ends its life before the last import, which needs the workspace free.
        SingleInstanceLock keldo =
            SingleInstanceLock::AtPath(Workspace() + QStringLiteral("/config/keldo.lock"));
        ASSERT_TRUE(keldo.TryAcquire());
        // Also makes the file that both imports read, so it has to come first.
        ProgramRun run =
            Gedcom({QStringLiteral("export"), Workspace(), QStringLiteral("林氏"), exported});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        run = Gedcom(import);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("正由Morva族谱或另一个工具使用")))
            << run.err.toStdString();
        EXPECT_EQ(DataFiles(), before);
    }
    const ProgramRun run = Gedcom(import);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(DataFiles().contains(QStringLiteral("新谱.tre")));
}

// A table or an export named by the user goes into a FIFO or a device as
// it stands (so /dev/stdout works) and is never put in its place.
TEST_F(KeldoGedcomTool, OutputsGoIntoAFifoAndNothingButAFileIsReplaced) {
    const QString file = Path(QStringLiteral("file.csv"));
    {
        // The tool inherits this mask: a new file's usual 0666 less 027 gives the 0640 expected
        // below. The 0600 typical of a temporary file moved into place would fail.
        ScopedUmask mask(027);
        ASSERT_EQ(
            Gedcom({QStringLiteral("table"), Workspace(), QStringLiteral("林氏"), file}).exitCode,
            0);
    }
    EXPECT_EQ(ModeOf(file), 0640u);
    for (const char* command : {"table", "export"}) {
        const QString fifo = Path(QStringLiteral("fifo"));
        // The reader has to be there before the tool starts, since opening a FIFO for writing
        // normally blocks until someone reads.
        FifoReader reader(fifo);
        ASSERT_TRUE(reader.IsOpen());
        const ProgramRun run =
            Gedcom({QString::fromUtf8(command), Workspace(), QStringLiteral("林氏"), fifo});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QByteArray written = reader.Finish();
        // The FIFO's name does not end in .xlsx, so the table is the same CSV as in the file
        // above. The export's literal is split after the byte order mark because \xBF followed
        // directly by 0 would be read as one longer hex escape.
        if (QByteArray(command) == "table")
            EXPECT_EQ(written, ReadAll(file));
        else
            EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"
                                           "0 HEAD\r\n"))
                << written.left(40).data();
        // Still a pipe: the output went through it and no regular file took its place.
        EXPECT_EQ(FileKind(fifo), 'p');
        QFile::remove(fifo);
    }
    const QString socket = Path(QStringLiteral("socket.csv"));
    ASSERT_TRUE(MakeSocket(socket));
    // On Linux, character device 1, 7 is /dev/full, where writes fail as on a full disk. This
    // covers an output that opens well and fails only on writing.
    const bool device = MakeCharacterDevice(Path(QStringLiteral("full.csv")), 1, 7);
    const struct {
        QString path;
        char kind;
        QString told;
    } refused[] = {
        {socket, 's',
         QStringLiteral("无法写入文件%1！（不是普通文件，也不是设备或管道）").arg(socket)},
        {Path(QStringLiteral("full.csv")), 'c',
         QStringLiteral("无法写入文件%1！（磁盘已满）").arg(Path(QStringLiteral("full.csv")))},
    };
    for (const auto& c : refused) {
        if (c.kind == 'c' && !device)
            continue; // only root may make a device
        const ProgramRun run =
            Gedcom({QStringLiteral("table"), Workspace(), QStringLiteral("林氏"), c.path});
        EXPECT_EQ(run.exitCode, 1);
        // The whole of stderr is compared, so a second message or a missing program prefix fails
        // too.
        EXPECT_EQ(run.err, QStringLiteral("keldo-gedcom: %1\n").arg(c.told));
        EXPECT_EQ(FileKind(c.path), c.kind);
    }
}

} // namespace
