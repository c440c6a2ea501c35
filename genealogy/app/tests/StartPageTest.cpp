/*
 * Drives the start page inside a real, exposed main window and checks what a click or key leaves
 * behind. The fixture takes the page from the frame's tree view; the tests then type a name, press
 * a button or open a genealogy, and read the outcome from the document, the window title, the tree
 * pane, the data folder and the messages gathered in `prompt`. The page and the tree trade places:
 * opening a genealogy hides the one and shows the other.
 */
#include "StartPage.h"

#include "AppWorkspace.h"
#include "CodePage.h"
#include "ExampleClan.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "MainFrame.h"
#include "PellumView.h"
#include "PersonStore.h"
#include "SysConfig.h"
#include "Workspace.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The window of a first start: a workspace without genealogies.
class StartPageTest : public FrameWorkspace {
protected:
    void SetUp() override {
        FrameWorkspace::SetUp();
        frame->show();
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on with an
        // unexposed window or a null `page`.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        page = qobject_cast<CStartPage*>(frame->FindTreeView()->StartPage());
        ASSERT_NE(page, nullptr);
    }
    CFamilyTreeCtrl& Tree() { return frame->FindTreeView()->TreeCtrl(); }
    // The pixels of the tree's pane that are not its ground.
    int InkedPixels() {
        // A pixel that differs from the palette's base colour adds one, so a pane with nothing
        // drawn on it gives 0, while text gives a count that varies with the font.
        const QImage image = Tree().viewport()->grab().toImage();
        const QRgb ground = Tree().palette().color(QPalette::Base).rgb();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != ground;
        return inked;
    }
    // Read from the file anew, not from `doc`, so a test sees what has reached the disk; callers
    // assert has_value() before they look inside.
    std::optional<SysConfig> StoredConfig() const {
        return ReadSysConfigFile(ConfigFilePath(Home()));
    }

    CStartPage* page = nullptr;
};

TEST_F(StartPageTest, ShownInPlaceOfTheTreeUntilAGenealogyOpens) {
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(Tree().isVisible());
    const QStringList buttons = [&] {
        QStringList texts;
        for (const QPushButton* button : page->findChildren<QPushButton*>())
            texts << button->text();
        return texts;
    }();
    // The lists compare by order and length too: a button added, dropped or moved fails here as a
    // changed caption does.
    EXPECT_EQ(buttons, QStringList({QStringLiteral("新建并打开"),
                                    QStringLiteral("打开示例族谱“林氏（示例）”"),
                                    QStringLiteral("打开(&O)…"), QStringLiteral("族谱管理(&M)…"),
                                    QStringLiteral("使用说明(&H)")}));
    const QString path = DataPath(QStringLiteral("g.tre"));
    WriteFile(path, TreBytes({"甲"}));
    // Opened through the document rather than by a button of the page: the page has to give way on
    // this path as well.
    doc->SetTreePath(path);
    doc->OpenGenealogy();
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(Tree().isVisible());
}

TEST_F(StartPageTest, ItsOtherButtonsRunTheWindowsCommands) {
    ModalDialogWatch modal;
    QString shown;
    // Set before the click that brings the dialog up; the title is copied out while the dialog is
    // there to ask.
    modal.Expect([&](QDialog& dialog) { shown = dialog.windowTitle(); });
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("使用说明(&H)"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Also catches a caption that matched no button: the loop would then click nothing and the
    // count stay 0.
    EXPECT_EQ(modal.DialogsSeen(), 1);
    EXPECT_EQ(shown, QStringLiteral("使用说明"));
}

TEST_F(StartPageTest, ANewGenealogyIsMadeOpenedAndOpenedAtTheNextStart) {
    Tree().show(); // as the window shows it with the page gone
    // With nothing open the pane is blank, which gives the later count above 100 its meaning: that
    // ink comes with the new, still empty genealogy.
    EXPECT_EQ(InkedPixels(), 0);
    Tree().hide();
    page->NameEdit()->setText(QStringLiteral("张氏"));
    QTest::mouseClick(page->NewButton(), Qt::LeftButton);
    const QString tree = DataPath(QStringLiteral("张氏.tre"));
    EXPECT_TRUE(QFileInfo(tree).isFile());
    EXPECT_EQ(QFileInfo(tree).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(DataPath(QStringLiteral("张氏.mdb"))));
    EXPECT_EQ(doc->TreePath(), tree);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - 张氏"));
    EXPECT_EQ(doc->m_treeFiles, QStringList{tree});
    const std::optional<SysConfig> config = StoredConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->autoLoad, 1);
    EXPECT_EQ(config->defaultName, codepage::Encode(QStringLiteral("张氏")));
    EXPECT_TRUE(prompt.texts().empty());
    // The empty tree tells how to start, and takes the founder at once.
    EXPECT_TRUE(Tree().isVisible());
    EXPECT_GT(InkedPixels(), 100);
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_EQ(Tree().GetCount(), 1);
}

TEST_F(StartPageTest, ARefusedNameIsToldAndNothingOpens) {
    const struct {
        const char* name;
        const char* told;
    } cases[] = {
        {"", "请先在上面文本框输入文件名!"},
        {"张/氏", "文件名包括非法字符，请核对!"},
    };
    for (const auto& [name, told] : cases) {
        page->NameEdit()->setText(QString::fromUtf8(name));
        QTest::keyClick(page->NameEdit(), Qt::Key_Return);
        // `prompt` keeps the message of the round before, so in the second round the list is
        // already filled, and it is the comparison with back() that shows the new name was
        // answered.
        ASSERT_FALSE(prompt.texts().empty()) << name;
        EXPECT_EQ(prompt.texts().back(), QString::fromUtf8(told)) << name;
        EXPECT_TRUE(doc->TreePath().isEmpty()) << name;
        EXPECT_TRUE(page->isVisible()) << name;
    }
    EXPECT_TRUE(QDir(DataPath(QString())).entryList(QDir::Files).isEmpty());
}

TEST_F(StartPageTest, AnExampleThatCannotBeMadeIsTold) {
    page->SetExampleFolder(Home() + QStringLiteral("/nowhere"));
    QTest::mouseClick(page->ExampleButton(), Qt::LeftButton);
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("无法创建示例族谱：")))
        << prompt.texts()[0].toStdString();
    EXPECT_TRUE(doc->TreePath().isEmpty());
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("林氏（示例）.tre"))));
    EXPECT_TRUE(page->isVisible());
}

TEST_F(StartPageTest, TheExampleClanIsMadeInTheWorkspaceAndOpened) {
    // The build lays the example out beside the program, as an
    // installation puts it beside the installed one.
    EXPECT_EQ(page->ExampleFolder(), ExampleClanFolder(GetProgramDir()));
    const QString example = ExampleClanFolder(QStringLiteral(KELDO_PROGRAM_DIR "/"));
    // Stops here if the example's files are absent, so that this is not mistaken for a failure of
    // the button.
    ASSERT_TRUE(QFileInfo::exists(example + QStringLiteral("/tree.idt")));
    page->SetExampleFolder(example);
    QTest::mouseClick(page->ExampleButton(), Qt::LeftButton);
    ASSERT_EQ(prompt.texts(), std::vector<QString>());
    const QString tree = DataPath(QStringLiteral("林氏（示例）.tre"));
    EXPECT_EQ(doc->TreePath(), tree);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - 林氏（示例）"));
    EXPECT_EQ(Tree().GetCount(), 31);
    EXPECT_EQ(codepage::Decode(Tree().Root()->children.at(0)->Label()),
              QStringLiteral("[1世]林德厚"));
    PersonFields founder;
    ASSERT_EQ(CPersonStore::Load(doc->Database().m_connection, 1, founder),
              CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(founder.spouseName, codepage::Encode(QStringLiteral("陈氏")));
    const std::optional<SysConfig> config = StoredConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->defaultName, codepage::Encode(QStringLiteral("林氏（示例）")));
    EXPECT_EQ(doc->m_strDefaultName, config->defaultName);

    // A second time the example made is opened as it is now.
    Tree().GetGenealogy().DeleteNode(Tree().Root()->children.at(0)->children.at(2));
    doc->SaveTreeFile();
    const int kept = Tree().GetCount();
    page->OnOpenExample(); // as after a start that opened nothing
    EXPECT_TRUE(prompt.texts().empty());
    EXPECT_EQ(Tree().GetCount(), kept);
}

} // namespace
