#include "KeldoDoc.h"

#include "GbText.h"
#include "GenealogyBackups.h"
#include "PersonStore.h"
#include "ScriptedPrompt.h"
#include "TreeFiles.h"
#include "TreeItemList.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A workspace of its own, named by KELDO_HOME, with an empty data/.
class KeldoDocWithoutWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("data")));
        qputenv("KELDO_HOME", m_home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("KELDO_HOME"); }
    QString Home() const { return m_home.path(); }
    // A binary tree file of 林甲, person 1.
    static void WriteOnePersonTree(const QString& path) {
        TreeItemList list;
        ASSERT_TRUE(list.Allocate(1));
        list.count = 1;
        list.entries[0].childCount = 1;
        list.entries[1].text = Gb("林甲");
        list.entries[1].personId = 1;
        ASSERT_TRUE(WriteTreeFile(path, list).ok());
    }

    // Outlives the documents of a test, which keep a reference to it and may still tell a failure
    // while being destroyed.
    ScriptedPrompt prompt;

private:
    QTemporaryDir m_home;
};

TEST_F(KeldoDocWithoutWindow, OpeningTellsTheTitleAndOpensTheDatabaseBeside) {
    const QString tree = Home() + QStringLiteral("/data/林氏.tre");
    ASSERT_TRUE(QFile(tree).open(QIODevice::WriteOnly)); // an empty tree
    CKeldoDoc doc(prompt);
    QStringList titles;
    doc.SetTitleListener([&titles](const QString& title) { titles.append(title); });
    doc.SetTreePath(tree);
    doc.OpenGenealogy();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Morva族谱 - 林氏")});
    EXPECT_EQ(doc.m_strDatabasePath, Home() + QStringLiteral("/data/林氏.mdb"));
    EXPECT_TRUE(doc.Database().m_connection.IsOpen());
    EXPECT_TRUE(QFile::exists(doc.m_strDatabasePath));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoDocWithoutWindow, TheConfigurationGoesToTheWorkspaceAndComesBack) {
    {
        CKeldoDoc doc(prompt);
        doc.m_bAutoLoad = 0;
        doc.m_strDefaultName = Gb("林氏");
        EXPECT_TRUE(doc.WriteConfig());
    }
    EXPECT_TRUE(QFile::exists(Home() + QStringLiteral("/config/sys.cfg")));
    // A new document starts with auto-load at 1, so the 0 expected below can only come from the
    // file.
    CKeldoDoc doc(prompt);
    ASSERT_TRUE(doc.ReadConfig());
    EXPECT_EQ(doc.m_bAutoLoad, 0);
    EXPECT_EQ(doc.m_strDefaultName, Gb("林氏"));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoDocWithoutWindow, AConfigurationThatCannotBeWrittenIsTold) {
    // A plain file takes the name of the folder, so sys.cfg cannot be created under it.
    ASSERT_TRUE(QFile(Home() + QStringLiteral("/config")).open(QIODevice::WriteOnly));
    CKeldoDoc doc(prompt);
    EXPECT_FALSE(doc.WriteConfig());
    doc.WriteConfigOrTell();
    // Compared while `doc` is alive: WriteConfig alone tells nothing, and the destructor would
    // tell the failure once more.
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法保存配置文件%1！")
                                       .arg(Home() + QStringLiteral("/config/sys.cfg"))});
}

// A truncated tree file used to be opened as an empty genealogy, and the
// next edit replaced it.  Now nothing is open, the file keeps its bytes, and
// the newest backup that reads is offered.
TEST_F(KeldoDocWithoutWindow, ADamagedTreeFileIsNeverWrittenOverAndItsBackupIsOffered) {
    const QString tree = Home() + QStringLiteral("/data/林氏.tre");
    WriteOnePersonTree(tree);
    CKeldoDoc doc(prompt);
    QStringList titles;
    doc.SetTitleListener([&titles](const QString& title) { titles.append(title); });
    doc.SetTreePath(tree);
    doc.OpenGenealogy(); // the tree's backup; the database is made after it
    doc.OpenGenealogy(); // the backup of both, which will be offered
    ASSERT_EQ(doc.GetGenealogy().Count(), 1);
    QFile file(tree);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 2));
    file.close();
    const QByteArray damaged = [&] {
        QFile read(tree);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }();

    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        prompt.Reset();
        titles.clear();
        prompt.Answer(PromptAnswer::Ok); // what the reader found
        prompt.Answer(answer);
        doc.SetTreePath(tree);
        doc.OpenGenealogy();
        ASSERT_EQ(prompt.texts().size(), 2u);
        EXPECT_TRUE(prompt.texts()[1].startsWith(
            QStringLiteral("族谱“林氏”的族谱文件读不出，没有打开，也没有改动它。\n要恢复")));
        EXPECT_FALSE(prompt.texts()[0].contains(QStringLiteral("删除"))); // nothing to delete
        if (answer == PromptAnswer::No) {
            EXPECT_TRUE(doc.TreePath().isEmpty());
            EXPECT_EQ(doc.GetGenealogy().Count(), 0);
            EXPECT_EQ(titles.back(), QString()); // no genealogy open
            QFile read(tree);
            ASSERT_TRUE(read.open(QIODevice::ReadOnly));
            EXPECT_EQ(read.readAll(), damaged);
        } else {
            EXPECT_EQ(doc.TreePath(), tree);
            EXPECT_EQ(doc.GetGenealogy().Count(), 1);
            EXPECT_EQ(titles.back(), QStringLiteral("Morva族谱 - 林氏"));
        }
    }
    // The backups of the openings keep the damaged bytes as well.
    bool damagedKept = false;
    for (const GenealogyBackup& backup : GenealogyBackups(tree).List()) {
        QFile read(backup.treePath);
        damagedKept |= read.open(QIODevice::ReadOnly) && read.readAll() == damaged;
    }
    EXPECT_TRUE(damagedKept);
}

// A database that went missing used to be made again empty without a word,
// every detail gone.
TEST_F(KeldoDocWithoutWindow, AMissingDatabaseIsToldAndTheNewestBackupWithOneIsOffered) {
    const QString tree = Home() + QStringLiteral("/data/林氏.tre");
    WriteOnePersonTree(tree);
    CKeldoDoc doc(prompt);
    doc.SetTreePath(tree);
    doc.OpenGenealogy();
    PersonFields baseline;
    PersonFields shown;
    shown.personName = Gb("林甲");
    shown.birth = Gb("1899");
    ASSERT_EQ(CPersonStore::Save(doc.Database().m_connection, 1, baseline, shown),
              CPersonStore::SaveOutcome::Inserted);
    doc.OpenGenealogy(); // the backup of tree and database
    ASSERT_TRUE(prompt.shown().empty());

    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        doc.Database().Close();
        ASSERT_TRUE(QFile::remove(doc.m_strDatabasePath));
        prompt.Reset();
        prompt.Answer(answer);
        doc.SetTreePath(tree);
        doc.OpenGenealogy();
        ASSERT_EQ(prompt.texts().size(), 1u);
        EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("族谱“林氏”的人员数据库")));
        EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("不见了")));
        EXPECT_EQ(doc.GetGenealogy().Count(), 1);
        PersonFields stored;
        const CPersonStore::LoadOutcome loaded =
            CPersonStore::Load(doc.Database().m_connection, 1, stored);
        if (answer == PromptAnswer::No) {
            EXPECT_NE(loaded, CPersonStore::LoadOutcome::Found); // a new, empty database
        } else {
            ASSERT_EQ(loaded, CPersonStore::LoadOutcome::Found);
            EXPECT_EQ(stored.birth, Gb("1899"));
        }
    }
}

// A tree file laid into data/ by hand has never had a database: its first
// one is made without a question.
TEST_F(KeldoDocWithoutWindow, ATreeThatNeverHadADatabaseGetsOneWithoutAQuestion) {
    const QString tree = Home() + QStringLiteral("/data/林氏.tre");
    ASSERT_TRUE(QFile(tree).open(QIODevice::WriteOnly));
    CKeldoDoc doc(prompt);
    doc.SetTreePath(tree);
    doc.OpenGenealogy();
    doc.Database().Close();
    ASSERT_TRUE(QFile::remove(doc.m_strDatabasePath)); // its only backup has no database
    doc.OpenGenealogy();
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_TRUE(doc.Database().m_connection.IsOpen());
}

// A FIFO in place of the tree file used to hang the start with no window.
TEST_F(KeldoDocWithoutWindow, APathThatIsNoFileIsToldAndNotOpened) {
    const QString fifo = Home() + QStringLiteral("/data/管道.tre");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = Home() + QStringLiteral("/data/目录.tre");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder}) {
        prompt.Reset();
        CKeldoDoc doc(prompt);
        doc.SetTreePath(path);
        doc.OpenGenealogy();
        EXPECT_EQ(
            prompt.texts(),
            std::vector<QString>{QStringLiteral("“%1”不是普通文件，不能作为族谱打开。").arg(path)});
        EXPECT_TRUE(doc.TreePath().isEmpty());
    }
}

} // namespace
