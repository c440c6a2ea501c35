/*
 * Makes genealogies in a temporary workspace and checks both the returned outcome and what is then
 * in the data folder. The fixture creates that folder, since CreateGenealogy does not. Trees come
 * from indented text through ParseIndentBytes, and a written file is read back with ReadTreeFile.
 * DataEntries lists the folder after an attempt, which shows that a refused name leaves nothing
 * and a successful one leaves just its tree file.
 */
#include "GenealogyCreation.h"

#include "CodePage.h"
#include "IndentFormat.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class GenealogyCreationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_workspace.isValid());
        ASSERT_TRUE(QDir(Workspace()).mkpath(QStringLiteral("data")));
    }
    QString Workspace() const { return m_workspace.path(); }
    // Takes UTF-8, while CreateGenealogy is given the name in the code page; the tests write the
    // same name once for each.
    QString DataPath(const char* name) const {
        return Workspace() + QStringLiteral("/data/") + QString::fromUtf8(name);
    }
    QStringList DataEntries() const {
        return QDir(DataFolder(Workspace())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

private:
    QTemporaryDir m_workspace;
};

// A tree without persons is valid and gives a file of zero bytes, not an error or a missing file.
TEST_F(GenealogyCreationTest, AnEmptyTreeMakesAnEmptyFile) {
    const GenealogyCreation creation =
        CreateGenealogy(Workspace(), codepage::FromUtf8("张氏"), TreeItemList());
    EXPECT_TRUE(creation.ok());
    EXPECT_EQ(creation.outcome, GenealogyCreationOutcome::Created);
    EXPECT_EQ(creation.treePath, DataPath("张氏.tre"));
    ASSERT_TRUE(QFile::exists(DataPath("张氏.tre")));
    EXPECT_EQ(QFile(DataPath("张氏.tre")).size(), 0);
    EXPECT_EQ(DataEntries(), QStringList{QStringLiteral("张氏.tre")});
    // The names it will hold are its owner's alone.
    EXPECT_EQ(QFile(DataPath("张氏.tre")).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
}

TEST_F(GenealogyCreationTest, AWholeTreeReadsBack) {
    TreeItemList tree;
    // Each line holds a number, a tab and a name; 1.1 makes the second person a child of the
    // first.
    ASSERT_TRUE(ParseIndentBytes(codepage::FromUtf8("1.\t林甲\n1.1\t林乙\n"), tree).ok());
    const GenealogyCreation creation =
        CreateGenealogy(Workspace(), codepage::FromUtf8("林氏"), tree);
    ASSERT_TRUE(creation.ok());
    TreeItemList read;
    quint32 largest = 0;
    ASSERT_TRUE(ReadTreeFile(DataPath("林氏.tre"), read, largest).ok());
    // The count leaves out entries[0], which stands above the first person, so the two persons are
    // at 1 and 2.
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.entries[1].text, codepage::FromUtf8("林甲"));
    EXPECT_EQ(read.entries[2].text, codepage::FromUtf8("林乙"));
    EXPECT_EQ(DataEntries(), QStringList{QStringLiteral("林氏.tre")}); // no temporary file left
}

TEST_F(GenealogyCreationTest, RefusedNamesMakeNothing) {
    // Each case fails a different check of the name: nothing in it, a slash, the parent folder's
    // name, and 244 letters.
    struct Case {
        QByteArray name;
        GenealogyCreationOutcome outcome;
    } cases[] = {
        {QByteArray(), GenealogyCreationOutcome::EmptyName},
        {"a/b", GenealogyCreationOutcome::IllegalCharacter},
        {"..", GenealogyCreationOutcome::IllegalCharacter},
        {QByteArray(244, 'x'), GenealogyCreationOutcome::NameTooLong},
    };
    for (const Case& c : cases) {
        const GenealogyCreation creation = CreateGenealogy(Workspace(), c.name, TreeItemList());
        EXPECT_FALSE(creation.ok()) << c.name.constData();
        EXPECT_EQ(creation.outcome, c.outcome) << c.name.constData();
    }
    // Looked at once after all the cases, so a file left by any of them would show.
    EXPECT_TRUE(DataEntries().isEmpty());
}

TEST_F(GenealogyCreationTest, AnExistingFileOrATakenNameIsNeverReplaced) {
    {
        // The inner block closes the file, so "old" is on the disk before CreateGenealogy meets
        // it.
        QFile file(DataPath("李氏.tre"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("old"), 3);
    }
    TreeItemList tree;
    ASSERT_TRUE(ParseIndentBytes(codepage::FromUtf8("1.\t李甲\n"), tree).ok());
    EXPECT_EQ(CreateGenealogy(Workspace(), codepage::FromUtf8("李氏"), tree).outcome,
              GenealogyCreationOutcome::Exists);
    EXPECT_EQ(Bytes(DataPath("李氏.tre")), QByteArray("old"));

    // There is no file for this name. It is refused because the list passed in already holds it,
    // which covers a genealogy that is known but has no file in the folder.
    const QList<CodePageText> listed{codepage::FromUtf8("王氏")};
    EXPECT_EQ(CreateGenealogy(Workspace(), codepage::FromUtf8("王氏"), tree, listed).outcome,
              GenealogyCreationOutcome::Exists);
    // Only the file written by the test is there, so the second refusal made nothing either.
    EXPECT_EQ(DataEntries(), QStringList{QStringLiteral("李氏.tre")});
}

// A data folder that has gone is reported and not quietly made anew. The result still carries the
// path that was tried, so that a message can name it, together with the system's ENOENT for the
// open that failed.
TEST_F(GenealogyCreationTest, AMissingDataFolderIsNotMade) {
    ASSERT_TRUE(QDir(DataFolder(Workspace())).removeRecursively());
    const GenealogyCreation creation =
        CreateGenealogy(Workspace(), codepage::FromUtf8("张氏"), TreeItemList());
    EXPECT_EQ(creation.outcome, GenealogyCreationOutcome::FileNotWritten);
    EXPECT_EQ(creation.failure.error(), TTE_OPEN);
    EXPECT_EQ(creation.failure.sysError(), ENOENT);
    EXPECT_EQ(creation.treePath, DataPath("张氏.tre"));
    EXPECT_FALSE(QDir(DataFolder(Workspace())).exists());
}

} // namespace
