#include "KeldoDoc.h"

#include "GbText.h"
#include "ScriptedPrompt.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    CKeldoDoc doc(prompt);
    ASSERT_TRUE(doc.ReadConfig());
    EXPECT_EQ(doc.m_bAutoLoad, 0);
    EXPECT_EQ(doc.m_strDefaultName, Gb("林氏"));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoDocWithoutWindow, AConfigurationThatCannotBeWrittenIsTold) {
    ASSERT_TRUE(QFile(Home() + QStringLiteral("/config")).open(QIODevice::WriteOnly));
    CKeldoDoc doc(prompt);
    EXPECT_FALSE(doc.WriteConfig());
    doc.WriteConfigOrTell();
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法保存配置文件%1！")
                                       .arg(Home() + QStringLiteral("/config/sys.cfg"))});
}

} // namespace
