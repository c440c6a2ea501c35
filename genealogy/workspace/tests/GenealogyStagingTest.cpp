#include "GenealogyStaging.h"
#include "CodePage.h"
#include "FileBytes.h"
#include "GenealogyCreation.h"
#include "GenealogyFiles.h"
#include "GenealogyName.h"
#include "GenealogyReading.h"
#include "SmallClan.h"
#include "TreeFileList.h"
#include "WorkspaceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

class GenealogyStagingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_workspace.isValid());
        ASSERT_TRUE(MakeWorkspaceFolders(Workspace()));
    }
    QString Workspace() const { return m_workspace.path(); }
    QString DataPath(const char* name) const {
        return DataFolder(Workspace()) + QLatin1Char('/') + QString::fromUtf8(name);
    }
    QStringList DataEntries() const {
        QStringList entries =
            QDir(DataFolder(Workspace()))
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        entries.sort();
        return entries;
    }
    GenealogyCreation Create(const char* name, const WorkProgress& progress = {}) const {
        return CreateGenealogy(Workspace(), codepage::FromUtf8(name), SmallClan(), progress);
    }
    // Clears the leftovers as a start does, under the workspace lock.
    void Start() const {
        WorkspaceLock lock(Workspace());
        ASSERT_EQ(lock.Acquire(), SingleInstanceLock::Outcome::Acquired);
    }

private:
    QTemporaryDir m_workspace;
};

TEST_F(GenealogyStagingTest, AWholeGenealogyAppearsWithItsDatabaseAndNothingElse) {
    ASSERT_TRUE(Create("林氏").ok());
    EXPECT_EQ(DataEntries(), (QStringList{QStringLiteral("林氏.mdb"), QStringLiteral("林氏.tre")}));
    for (const char* file : {"林氏.mdb", "林氏.tre"})
        EXPECT_EQ(QFileInfo(DataPath(file)).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser)
            << file;
    GenealogyContent read;
    ASSERT_TRUE(ReadGenealogy(Workspace(), QStringLiteral("林氏"), read).isEmpty());
    EXPECT_EQ(read.tree.count, 2);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records.at(1).birth, codepage::FromUtf8("道光十二年"));
}

// The longest name the checks let through names a whole genealogy: the
// files made while the database is written take no longer names than the
// genealogy's own.
TEST_F(GenealogyStagingTest, TheLongestNameMakesAWholeGenealogy) {
    const CodePageText name(kMaxGenealogyNameBytes, 'x');
    ASSERT_EQ(CheckGenealogyName(name), GenealogyNameCheck::Ok);
    const GenealogyCreation creation = CreateGenealogy(Workspace(), name, SmallClan());
    ASSERT_TRUE(creation.ok()) << static_cast<int>(creation.outcome);
    GenealogyContent read;
    ASSERT_TRUE(ReadGenealogyContent(creation.treePath, read).ok());
    EXPECT_EQ(read.records.size(), 1u);
}

TEST_F(GenealogyStagingTest, ACancelledOrRefusedGenealogyLeavesNothing) {
    EXPECT_EQ(Create("林氏", [](int, int) { return false; }).outcome,
              GenealogyCreationOutcome::Cancelled);
    EXPECT_TRUE(DataEntries().isEmpty());
    WriteAll(DataPath("王氏.mdb"), "a database of its own");
    EXPECT_EQ(Create("王氏").outcome, GenealogyCreationOutcome::Exists);
    EXPECT_EQ(DataEntries(), QStringList{QStringLiteral("王氏.mdb")});
    EXPECT_EQ(ReadAll(DataPath("王氏.mdb")), "a database of its own");
}

// A process killed while the details go into the database: the list shows
// no genealogy, the next start clears what the kill left, and the same
// name is then made.
TEST_F(GenealogyStagingTest, AKilledCreationIsClearedAtTheNextStartAndTriedAgain) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ignore = Create("林氏", [](int, int) { return ::raise(SIGKILL) == 0; });
        ::_exit(0); // not reached: the kill comes first
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const QStringList left = DataEntries();
    ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(GenealogyStaging::IsStagingName(left.front()));
    EXPECT_TRUE(QFileInfo::exists(DataFolder(Workspace()) + QLatin1Char('/') + left.front() +
                                  QStringLiteral("/database.mdb-journal")));
    EXPECT_TRUE(ListTreeFiles(DataFolder(Workspace())).isEmpty());
    EXPECT_TRUE(NewGenealogyNameProblem(Workspace(), QStringLiteral("林氏")).isEmpty());

    Start();
    EXPECT_TRUE(DataEntries().isEmpty());
    ASSERT_TRUE(Create("林氏").ok());
    EXPECT_EQ(DataEntries(), (QStringList{QStringLiteral("林氏.mdb"), QStringLiteral("林氏.tre")}));
}

// What a kill at each step leaves, made by hand: the start removes every
// temporary file and staging, finishes the one whose database was placed,
// and leaves the genealogies alone.
TEST_F(GenealogyStagingTest, TheStartClearsWhatCutOffWorkLeft) {
    const struct {
        const char* path;
        bool kept;
    } files[] = {
        {".keldo-new-AbC123/database.mdb", false}, // cut while the details were written
        {".keldo-new-AbC123/database.mdb-journal", false},
        {".keldo-new-dEf456/林氏.tre", false}, // cut before its files were placed
        {".keldo-new-dEf456/database.mdb", false},
        {"张氏.mdb.x1Y2z3", false}, // a database cut off while it was made
        {"张氏.mdb.x1Y2z3-journal", false},
        {".keldo-aB3dE5", false}, // a save cut off
        {"李氏.tre", true},
        {"李氏.mdb", true},
        {"李氏.mdb-journal", true},       // a real journal: it rolls back a change of 李氏.mdb
        {".keldo-new-notes/a.tre", true}, // no staging's name
        {"赵氏.mdb.old", true},
    };
    for (const auto& file : files) {
        ASSERT_TRUE(QFileInfo(DataPath(file.path)).dir().mkpath(QStringLiteral(".")));
        WriteAll(DataPath(file.path), file.path);
    }
    // Cut between the database's move and the tree's.
    ASSERT_TRUE(QDir(DataFolder(Workspace())).mkdir(QStringLiteral(".keldo-new-Zz9Zz9")));
    WriteAll(DataPath(".keldo-new-Zz9Zz9/王氏.tre"), "the whole tree");
    WriteAll(DataPath("王氏.mdb"), "the whole database");

    {
        // While another holds the lock, it may be writing them still.
        SingleInstanceLock other =
            SingleInstanceLock::AtPath(Workspace() + QStringLiteral("/config/keldo.lock"));
        ASSERT_TRUE(other.TryAcquire());
        WorkspaceLock second(Workspace());
        EXPECT_EQ(second.Acquire(), SingleInstanceLock::Outcome::HeldElsewhere);
        for (const auto& file : files)
            EXPECT_TRUE(QFileInfo::exists(DataPath(file.path))) << file.path;
    }
    Start();
    for (const auto& file : files)
        EXPECT_EQ(QFileInfo::exists(DataPath(file.path)), file.kept) << file.path;
    EXPECT_EQ(ReadAll(DataPath("王氏.tre")), "the whole tree");
    EXPECT_EQ(ReadAll(DataPath("王氏.mdb")), "the whole database");
    EXPECT_EQ(DataEntries(),
              (QStringList{QStringLiteral(".keldo-new-notes"), QStringLiteral("李氏.mdb"),
                           QStringLiteral("李氏.mdb-journal"), QStringLiteral("李氏.tre"),
                           QStringLiteral("王氏.mdb"), QStringLiteral("王氏.tre"),
                           QStringLiteral("赵氏.mdb.old")}));
}

} // namespace
