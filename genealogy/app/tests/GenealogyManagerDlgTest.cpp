#include "GenealogyManagerDlg.h"

#include "AppWorkspace.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "SysConfig.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class ManagerTest : public DocumentWorkspace {
protected:
    // A genealogy in data/ that the document lists.
    void AddGenealogy(const QString& name, const std::vector<const char*>& persons) {
        WriteFile(DataPath(name + QStringLiteral(".tre")), TreBytes(persons));
        doc->ListTreeFiles();
    }
    static QStringList Names(const CGenealogyManagerDlg& dialog) {
        QStringList names;
        for (int row = 0; row < dialog.m_listGenealogies->count(); ++row)
            names.append(dialog.m_listGenealogies->item(row)->text());
        return names;
    }
    static void Select(CGenealogyManagerDlg& dialog, const QString& name) {
        const QList<QListWidgetItem*> found =
            dialog.m_listGenealogies->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.m_listGenealogies->setCurrentItem(found[0]);
    }
    void Create(CGenealogyManagerDlg& dialog, const QString& name) {
        dialog.NameEdit()->setText(name);
        QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
    }
};

TEST_F(ManagerTest, InitialisationListsSortedNamesAndTheDefault) {
    AddGenealogy(QStringLiteral("王氏"), {"王一"});
    AddGenealogy(QStringLiteral("abctre"), {});
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    doc->m_strDefaultName = Gb("李氏");
    doc->m_bAutoLoad = 0;
    CGenealogyManagerDlg dialog(doc.get());
    QStringList expected{QStringLiteral("abctre"), QStringLiteral("李氏"), QStringLiteral("王氏")};
    expected.sort();
    EXPECT_EQ(Names(dialog), expected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("族谱管理"));
    EXPECT_EQ(dialog.AutoLoadBox()->text(), QStringLiteral("启动时默认加载文件:李氏"));
    EXPECT_FALSE(dialog.AutoLoadBox()->isChecked());
    EXPECT_EQ(dialog.NewButton()->text(), QStringLiteral("新建家谱"));
    EXPECT_EQ(dialog.OpenButton()->text(), QStringLiteral("打开家谱"));
    EXPECT_EQ(dialog.DefaultButton()->text(), QStringLiteral("设为默认启动"));
}

TEST_F(ManagerTest, CreatesAnEmptyTreeFileAndListsIt) {
    CGenealogyManagerDlg dialog(doc.get());
    Create(dialog, QStringLiteral("张氏"));
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("张氏")});
    ASSERT_TRUE(QFile::exists(DataPath(QStringLiteral("张氏.tre"))));
    EXPECT_EQ(QFile(DataPath(QStringLiteral("张氏.tre"))).size(), 0);
    EXPECT_EQ(doc->m_treeFiles, QStringList{DataPath(QStringLiteral("张氏.tre"))});
    EXPECT_TRUE(doc->m_strTreePath.isEmpty()); // not opened
}

TEST_F(ManagerTest, ATreeFileThatCannotBeMadeIsToldAndNotListed) {
    ASSERT_TRUE(QDir(Home() + QStringLiteral("/data")).removeRecursively());
    CGenealogyManagerDlg dialog(doc.get());
    Create(dialog, QStringLiteral("张氏"));
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{
                  QStringLiteral("无法创建文件%1！").arg(DataPath(QStringLiteral("张氏.tre")))});
    EXPECT_TRUE(Names(dialog).isEmpty());
    EXPECT_TRUE(doc->m_treeFiles.isEmpty());
}

TEST_F(ManagerTest, RefusedNamesCreateNothing) {
    AddGenealogy(QStringLiteral("李氏"), {});
    WriteFile(DataPath(QStringLiteral("onlyfile.tre")), ""); // on disk but not listed
    CGenealogyManagerDlg dialog(doc.get());
    const QString illegal = QStringLiteral("文件名包括非法字符，请核对!");
    const QString exists = QStringLiteral("文件已经存在，请重新命名!");
    struct Case {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral(""), QStringLiteral("请先在上面文本框输入文件名!")},
        {QStringLiteral("a/b"), illegal},
        {QStringLiteral("a?b"), illegal},
        {QStringLiteral("50%"), illegal},
        {QStringLiteral("#1"), illegal},
        {QStringLiteral("a@b"), illegal},
        {QStringLiteral("a&b"), illegal},
        {QStringLiteral("a\\b"), illegal},
        {QStringLiteral("a|b"), illegal},
        {QStringLiteral(".."), illegal},
        {QStringLiteral("."), illegal},
        {QStringLiteral("李氏"), exists},
        {QStringLiteral("onlyfile"), exists},
        {QString(244, QLatin1Char('x')), QStringLiteral("文件名太长，请缩短后重试!")},
    };
    const QStringList before =
        QDir(Home() + QStringLiteral("/data")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    for (const Case& c : cases) {
        prompt.Reset();
        Create(dialog, c.name);
        EXPECT_EQ(prompt.texts(), std::vector<QString>{c.message}) << c.name.toStdString();
    }
    EXPECT_EQ(
        QDir(Home() + QStringLiteral("/data")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        before);
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("李氏")});
    EXPECT_FALSE(QFile::exists(Home() + QStringLiteral("/a.tre")));
}

TEST_F(ManagerTest, OpenSavesTheCurrentGenealogyOpensTheChosenAndWritesTheConfig) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    doc->m_strTreePath = DataPath(QStringLiteral("李氏.tre"));
    doc->OpenGenealogy();
    view->TreeCtrl().InsertNode(Gb("李二"), nullptr);
    CGenealogyManagerDlg dialog(doc.get());
    Create(dialog, QStringLiteral("张氏"));
    Select(dialog, QStringLiteral("张氏"));
    dialog.AutoLoadBox()->setChecked(false);
    QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
    EXPECT_TRUE(prompt.shown().empty()); // saved without a question
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("李氏.tre"))),
              TreBytes({"李一", "李二"})
                  .replace(
                      // the new node has id 0
                      TreBytes({"李一", "李二"}).size() - 4, 4, QByteArray(4, '\0')));
    EXPECT_EQ(doc->m_strTreePath, DataPath(QStringLiteral("张氏.tre")));
    EXPECT_EQ(view->TreeCtrl().GetCount(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - 张氏"));
    EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral("张氏.mdb"))));
    EXPECT_EQ(doc->m_bAutoLoad, 0);
    EXPECT_EQ(FileBytes(ConfigPath()), EncodeSysConfig({0, {}}));
}

TEST_F(ManagerTest, OpenAsksAboutChangesWithoutATreePath) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    view->TreeCtrl().InsertNode(Gb("无名"), nullptr); // untitled and modified
    CGenealogyManagerDlg dialog(doc.get());
    Select(dialog, QStringLiteral("李氏"));
    prompt.Answer(PromptAnswer::Cancel);
    dialog.OnOpenGenealogy();
    EXPECT_EQ(prompt.texts(), std::vector<QString>{QStringLiteral(
                                  "File 无标题 has changed.\nDo you want to save the changes?")});
    EXPECT_TRUE(doc->m_strTreePath.isEmpty());
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    prompt.Reset();
    prompt.Answer(PromptAnswer::No);
    dialog.OnOpenGenealogy();
    EXPECT_EQ(doc->m_strTreePath, DataPath(QStringLiteral("李氏.tre")));
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ManagerTest, OpenWithoutASelectionKeepsOnlyTheAutoLoadChoice) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    CGenealogyManagerDlg dialog(doc.get());
    dialog.AutoLoadBox()->setChecked(false);
    dialog.OnOpenGenealogy();
    EXPECT_TRUE(doc->m_strTreePath.isEmpty());
    EXPECT_EQ(FileBytes(ConfigPath()), EncodeSysConfig({0, {}}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ManagerTest, DoubleClickOpens) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    CGenealogyManagerDlg dialog(doc.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidgetItem* item = dialog.m_listGenealogies->item(0);
    dialog.m_listGenealogies->setCurrentItem(item);
    const QPoint centre = dialog.m_listGenealogies->visualItemRect(item).center();
    // The view takes a double click on the entry its press chose.
    QTest::mouseClick(dialog.m_listGenealogies->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(dialog.m_listGenealogies->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(doc->m_strTreePath, DataPath(QStringLiteral("李氏.tre")));
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
}

TEST_F(ManagerTest, SetDefaultChangesTheNameButWritesNothing) {
    AddGenealogy(QStringLiteral("李氏"), {});
    CGenealogyManagerDlg dialog(doc.get());
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton); // no selection: nothing
    EXPECT_TRUE(doc->m_strDefaultName.isEmpty());
    Select(dialog, QStringLiteral("李氏"));
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(doc->m_strDefaultName, Gb("李氏"));
    EXPECT_EQ(dialog.AutoLoadBox()->text(), QStringLiteral("启动时默认加载文件:李氏"));
    EXPECT_FALSE(QFile::exists(ConfigPath()));
}

TEST_F(ManagerTest, EscapeAndEnterKeepTheAutoLoadCloseBoxTakesIt) {
    struct Case {
        const char* how;
        qint32 autoLoadAfter;
    } cases[] = {{"escape", 1}, {"enter", 1}, {"close box", 0}};
    for (const Case& c : cases) {
        doc->m_bAutoLoad = 1;
        CGenealogyManagerDlg dialog(doc.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.AutoLoadBox()->setChecked(false);
        if (std::string(c.how) == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (std::string(c.how) == "enter")
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible()) << c.how;
        EXPECT_EQ(doc->m_bAutoLoad, c.autoLoadAfter) << c.how;
    }
    EXPECT_FALSE(QFile::exists(ConfigPath()));
    EXPECT_TRUE(prompt.shown().empty());
}

} // namespace
