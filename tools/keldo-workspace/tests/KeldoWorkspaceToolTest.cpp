/*
 * Tests adding a genealogy to a workspace and listing its anniversaries, judged by what a user
 * would see: exit codes, printed text and the files left on disk. One test calls AddGenealogy
 * within the test process; the others start the built program as a child process through the
 * fixture's Run. Inputs are written to a temporary directory, the tool fills a workspace below it,
 * and the results are read back with the tree, database and config readers. Refusals are checked
 * twice over, by their message and by the files that must not appear.
 */
#include "AddGenealogy.h"
#include "CodePage.h"
#include "FileBytes.h"
#include "GenealogyDatabase.h"
#include "PersonDetailsTable.h"
#include "PersonStore.h"
#include "ProgramRun.h"
#include "SingleInstanceLock.h"
#include "SysConfig.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Used on both sides: Run hands it to the tool through the environment, and the test opens the
// resulting database with it.
const QByteArray kPassword = "test-password";

// Names read back from trees, the database and the config are bytes in the code page, while the
// literals here are UTF-8, so expected values go through this before they are compared.
QByteArray Cp(const char* utf8) {
    return codepage::FromUtf8(utf8);
}

// GoogleTest builds a new fixture for each test, so no test sees another's workspace. The
// directory "home" is not created here: the tool makes it, or a test that needs something in it
// beforehand does.
class KeldoWorkspaceTool : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Workspace() const { return Path(QStringLiteral("home")); }
    QString DataFile(const char* name) const {
        return Workspace() + QStringLiteral("/data/") + QString::fromUtf8(name);
    }

    // Runs `keldo-workspace add` with the test's database password; the
    // exit code, and the error text in `err`.
    int Add(const QString& name, const QString& tree, const QString& details, QString& err) {
        const ProgramRun run = Run({QStringLiteral("add"), Workspace(), name, tree, details});
        err = run.err;
        return run.exitCode;
    }
    // Runs the tool with the test's database password.
    static ProgramRun Run(const QStringList& arguments) {
        // Starts from the inherited environment so the child keeps the settings it needs to run;
        // insert replaces a password variable that is already set there.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELDO_DB_PASSWORD"), QString::fromLatin1(kPassword));
        return RunProgram(QStringLiteral(KELDO_WORKSPACE_EXE), arguments, environment);
    }

    // A tree 林甲 (林乙, 林丙) in the outline format, in the code page.
    QString SmallTree() {
        // Persons are numbered in outline order: 林甲 is 1, 林乙 is 2 and 林丙 is 3. The detail rows in
        // the tests below rely on these numbers.
        QString path = Path(QStringLiteral("small.idt"));
        WriteAll(path, Cp("1.\t林甲\n1.1\t林乙\n1.2\t林丙\n"));
        return path;
    }

    QTemporaryDir dir;
};

// The program makes the example from its UTF-8 outline as it stands; a
// file that is not UTF-8 leaves nothing behind.
TEST_F(KeldoWorkspaceTool, AnOutlineInUtf8IsReadWhenSaid) {
    const struct {
        QByteArray outline;
        bool made;
    } cases[] = {
        {QByteArray("1.\t林甲\n1.1\t林乙\n"), true},
        {QByteArray("1.\t\xC1\xD6\xBC\xD7\n"), false}, // 林甲 in the code page
    };
    for (const auto& [outline, made] : cases) {
        // A new workspace for each case: both use the name 林氏, and a tree left by the first would
        // make the second fail for the wrong reason.
        QTemporaryDir workspace;
        const QString tree = Path(QStringLiteral("utf8.idt"));
        WriteAll(tree, outline);
        GenealogySources sources{workspace.path(), QStringLiteral("林氏"), tree, {}};
        sources.treeInUtf8 = true;
        const QString error = AddGenealogy(sources);
        EXPECT_EQ(error.isEmpty(), made) << error.toStdString();
        const QString madeTree = workspace.path() + QStringLiteral("/data/林氏.tre");
        ASSERT_EQ(QFile::exists(madeTree), made);
        if (!made)
            continue;
        TreeItemList list;
        quint32 largestId = 0;
        ASSERT_TRUE(ReadTreeFile(madeTree, list, largestId).ok());
        ASSERT_EQ(list.count, 2);
        // Entries count from 1, so with a count of 2 the persons are at 1 and 2.
        EXPECT_EQ(list.entries[1].text, Cp("林甲"));
        EXPECT_EQ(list.entries[2].text, Cp("林乙"));
    }
}

// The shipped example, as the screenshot script prepares it: the outline
// in the code page, the details as they stand.
TEST_F(KeldoWorkspaceTool, ShippedExampleOpensWithEveryDetailOnItsPerson) {
    const QString outline = Path(QStringLiteral("lin.idt"));
    // Add does not say that the tree is UTF-8, so the outline has to be converted first. The
    // details file is passed on unconverted.
    WriteAll(outline, Cp(ReadAll(QStringLiteral(KELDO_EXAMPLES "/lin-clan/tree.idt")).constData()));
    const QString details = QStringLiteral(KELDO_EXAMPLES "/lin-clan/details.tsv");
    QString err;
    ASSERT_EQ(Add(QStringLiteral("林氏"), outline, details, err), 0) << err.toStdString();

    TreeItemList tree;
    quint32 largestId = 0;
    ASSERT_TRUE(ReadTreeFile(DataFile("林氏.tre"), tree, largestId).ok());
    EXPECT_EQ(tree.count, 31);
    EXPECT_EQ(tree.MaxLevel(), 6);
    EXPECT_EQ(largestId, 31u);
    // Person i sits at entry i; the loop over the detail rows below uses a person's id as an index
    // on the strength of this.
    for (int i = 1; i <= tree.count; ++i)
        EXPECT_EQ(tree.entries[static_cast<size_t>(i)].personId, i);
    EXPECT_EQ(tree.entries[1].text, Cp("林德厚"));
    EXPECT_EQ(tree.entries[18].text, Cp("林文达"));

    CGenealogyDatabase db;
    ASSERT_TRUE(db.Open(DataFile("林氏.mdb"), kPassword));
    CPersonStore store;
    QString error;
    const auto rows = ParsePersonDetails(ReadAll(details), error);
    // Requiring a few rows keeps the loop below from passing without having compared anything.
    ASSERT_TRUE(rows && rows->size() >= 3) << error.toStdString();
    for (const PersonDetailsRow& row : *rows) {
        PersonFields stored;
        // The name is filled in from the tree before loading, since the comparison covers the
        // whole of PersonFields, name included.
        stored.personName = tree.entries[static_cast<size_t>(row.personId)].text;
        ASSERT_EQ(store.Load(db.m_connection, row.personId, stored),
                  CPersonStore::LoadOutcome::Found);
        EXPECT_EQ(stored, row.fields) << row.personId;
    }
    PersonFields first;
    ASSERT_EQ(store.Load(db.m_connection, 1, first), CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(first.spouseName, Cp("陈氏"));
    EXPECT_TRUE(first.description.contains('\n'));
    // A person without details has no row at all, which Load reports as an outcome of its own,
    // distinct from a row with empty fields.
    EXPECT_EQ(store.Load(db.m_connection, 3, first), CPersonStore::LoadOutcome::NoRow);

    const std::optional<SysConfig> config =
        ReadSysConfigFile(Workspace() + QStringLiteral("/config/sys.cfg"));
    ASSERT_TRUE(config);
    // The add also made the new genealogy the default one, to be loaded at start.
    EXPECT_EQ(config->autoLoad, 1);
    EXPECT_EQ(config->defaultName, Cp("林氏"));
}

TEST_F(KeldoWorkspaceTool, RefusesDetailsOfPersonsTheTreeDoesNotHave) {
    const QString tree = SmallTree();
    // The first two rows have the full 10 columns (9 tabs) and fail on the person: 2 is 林乙, and
    // the tree ends at 3. The last has 4 tabs, hence 5 columns, and fails on its shape.
    const struct {
        const char* row;
        const char* error;
    } cases[] = {
        {"2\t林丙\t\t\t\t\t\t\t\t\n", "树中的人员2是林乙，不是林丙"},
        {"4\t林丁\t\t\t\t\t\t\t\t\n", "树中的人员4是（无此人），不是林丁"},
        {"2\t林乙\t\t\t\n", "第1行：有5栏，应为10栏"},
    };
    // The cases share one workspace, so each also depends on the one before having left nothing: a
    // leftover tree would change the message to one about an existing genealogy.
    for (const auto& c : cases) {
        const QString details = Path(QStringLiteral("details.tsv"));
        WriteAll(details, c.row);
        QString err;
        EXPECT_EQ(Add(QStringLiteral("林氏"), tree, details, err), 1) << c.error;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.error))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(DataFile("林氏.tre"))) << c.error;
        EXPECT_FALSE(QFile::exists(DataFile("林氏.mdb"))) << c.error;
        EXPECT_FALSE(QFile::exists(Workspace() + QStringLiteral("/config/sys.cfg"))) << c.error;
    }
}

TEST_F(KeldoWorkspaceTool, LeavesAGenealogyThatExistsAlone) {
    ASSERT_TRUE(QDir().mkpath(Workspace() + QStringLiteral("/data")));
    // The content is no valid tree and there is no database beside it; the tree file's existence
    // alone is enough for the refusal.
    WriteAll(DataFile("林氏.tre"), "kept");
    QString err;
    EXPECT_EQ(Add(QStringLiteral("林氏"), SmallTree(), QString(), err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("已经存在"))) << err.toStdString();
    EXPECT_EQ(ReadAll(DataFile("林氏.tre")), "kept");
    EXPECT_FALSE(QFile::exists(DataFile("林氏.mdb")));
}

// With Keldo open on the workspace (its lock held) nothing is written there,
// not even the default genealogy Keldo would write over at its end; once it
// is closed, the same add succeeds.
TEST_F(KeldoWorkspaceTool, RefusesWhileTheWorkspaceIsInUse) {
    ASSERT_TRUE(QDir().mkpath(Workspace() + QStringLiteral("/config")));
    const QString tree = SmallTree();
    QString err;
    {
        SingleInstanceLock keldo =
            SingleInstanceLock::AtPath(Workspace() + QStringLiteral("/config/keldo.lock"));
        ASSERT_TRUE(keldo.TryAcquire());
        EXPECT_EQ(Add(QStringLiteral("林氏"), tree, QString(), err), 1);
        EXPECT_TRUE(err.contains(QStringLiteral("正由Morva族谱或另一个工具使用")))
            << err.toStdString();
        EXPECT_FALSE(QFile::exists(DataFile("林氏.tre")));
        EXPECT_FALSE(QFile::exists(DataFile("林氏.mdb")));
        EXPECT_FALSE(QFile::exists(Workspace() + QStringLiteral("/config/sys.cfg")));
    }
    EXPECT_EQ(Add(QStringLiteral("林氏"), tree, QString(), err), 0) << err.toStdString();
    EXPECT_TRUE(QFile::exists(DataFile("林氏.tre")));
}

// What a kill during an add leaves (the staging with the database half
// written, a database's temporary file with its journal) is cleared by the
// next add, which then makes the genealogy of that name.
TEST_F(KeldoWorkspaceTool, AnAddAfterACutOffOneClearsItAndSucceeds) {
    // Two kinds of leftovers: a hidden staging directory, and a temporary file next to the final
    // database. The "-journal" suffix is the one SQLite gives its rollback journal.
    const char* left[] = {
        ".keldo-new-Kx81Qa/database.mdb",
        ".keldo-new-Kx81Qa/database.mdb-journal",
        "林氏.mdb.Ab12Cd",
        "林氏.mdb.Ab12Cd-journal",
    };
    // Creates the data directory along with the staging one, so the files beside it can be written
    // too.
    ASSERT_TRUE(QDir().mkpath(DataFile(".keldo-new-Kx81Qa")));
    for (const char* file : left)
        WriteAll(DataFile(file), file);
    QString err;
    ASSERT_EQ(Add(QStringLiteral("林氏"), SmallTree(), QString(), err), 0) << err.toStdString();
    // QDir::Hidden matters here: without it a surviving staging directory, whose name starts with
    // a dot, would not be listed on Unix. Sorting by name fixes the order for the comparison.
    EXPECT_EQ(QDir(Workspace() + QStringLiteral("/data"))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("林氏.mdb"), QStringLiteral("林氏.tre")}));
}

// The anniversaries of a genealogy, read with the calendar beside the
// tool, from a day given; options it does not understand are refused.
TEST_F(KeldoWorkspaceTool, ListsTheAnniversariesOfAGenealogy) {
    const QString details = Path(QStringLiteral("details.tsv"));
    // The third column is the birth and the fourth the death. 林甲's birth is a lunar date of 1832,
    // so it falls on another solar day each year; 林丙's, on 1 June, lies beyond the default span
    // counted from 1 April and must not be listed.
    WriteAll(details, "1\t林甲\t道光十二年三月初五\t\t\t\t\t\t\t\n"
                      "2\t林乙\t\t1900-04-03\t\t\t\t\t\t\n"
                      "3\t林丙\t1900-06-01\t\t\t\t\t\t\t\n");
    QString err;
    ASSERT_EQ(Add(QStringLiteral("林氏"), SmallTree(), details, err), 0) << err.toStdString();
    const QString workspace = Workspace();
    const QString name = QStringLiteral("林氏");
    const struct {
        QStringList options;
        int exitCode;
        const char* out;
    } cases[] = {
        {{QStringLiteral("--from"), QStringLiteral("2027-04-01")},
         0,
         "林乙 逝世 4月3日 = 2027-04-03 星期六 127周年\n"
         "林甲 诞辰 三月初五 = 2027-04-11 星期日 195周年\n"},
        {{QStringLiteral("--from"), QStringLiteral("2027-04-01"), QStringLiteral("--days"),
          QStringLiteral("5")},
         0,
         "林乙 逝世 4月3日 = 2027-04-03 星期六 127周年\n"},
        {{QStringLiteral("--days"), QStringLiteral("0")}, 2, ""},
        {{QStringLiteral("--days"), QStringLiteral("many")}, 2, ""},
        {{QStringLiteral("--from"), QStringLiteral("2027-13-01")}, 2, ""},
        {{QStringLiteral("--from")}, 2, ""},
        {{QStringLiteral("--weeks"), QStringLiteral("2")}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const ProgramRun run =
            Run(QStringList{QStringLiteral("anniversaries"), workspace, name} + c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out);
    }
    // A well-formed command for a genealogy that is not there gives 1, which keeps it apart from
    // the 2 for bad options.
    const ProgramRun missing =
        Run({QStringLiteral("anniversaries"), workspace, QStringLiteral("王氏")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("不存在"))) << missing.err.toStdString();
}

} // namespace
