/*
 * Builds the about box in its Keldo and Convert forms and checks titles, plain texts, links and
 * the OK button. Each test collects the plain labels through Texts, hands the links to
 * ExpectLinks, and ends with ExpectOkCloses, which shows the box and closes it by a click.
 */
#include "AboutDlg.h"

#include "AboutSettings.h"
#include "ScriptedPrompt.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList Texts(const QWidget& dialog) {
    QStringList texts;
    // CLinkLabel derives from QLabel, so findChildren returns the links too; they are left out
    // here and compared by ExpectLinks instead.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!qobject_cast<const CLinkLabel*>(label) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

void ExpectLinks(CAboutDlg& about) {
    const struct {
        CLinkLabel& link;
        QString text;
        QString target;
    } links[] = {
        {about.mailLink(), U(kMakerMail), QStringLiteral("mailto:") + U(kMakerMail)},
        {about.blogLink(), U(kMakerBlog), U(kMakerBlog)},
        {about.otherLink(), U(kOtherProgram), U(kOtherProgramPage)},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.text.toStdString());
        EXPECT_EQ(l.link.text(), l.text);
        EXPECT_EQ(l.link.target(), l.target);
        EXPECT_EQ(l.link.toolTip(), l.target);
        EXPECT_TRUE(l.link.font().underline());
        EXPECT_EQ(l.link.cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(l.link.visited());
        EXPECT_TRUE(about.rect().contains(l.link.geometry()));
    }
}

void ExpectOkCloses(CAboutDlg& about) {
    about.show();
    QPushButton* ok = about.findChild<QPushButton*>();
    // A failed ASSERT returns from this helper only, before the null button is used; the calling
    // test goes on.
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), U("确定"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // A QDialog's result starts as Rejected, so Accepted shows that the click ended the dialog
    // through its accepting path.
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutBox, KeldoShowsItsShortcutsAndThreeLinks) {
    ScriptedPrompt prompt;
    CAboutDlg about(AboutBox::Keldo, prompt);
    EXPECT_EQ(about.windowTitle(), U("关于 Morva族谱 -  Keldo"));
    const QStringList texts = Texts(about);
    for (const char* text :
         {"Keldo 1.0 版", kKeldoNotice, "快捷键", "F2  编辑结点", "F3  搜索结点",
          "F4  展开/收缩结点", "ENTER  创建子女结点", "空格键  创建兄弟结点", "Delete 删除结点",
          "鼠标右键 在结点上点击右键弹出快捷菜单", "其它软件：", "欢迎访问：", "联 系 我："})
        EXPECT_TRUE(texts.contains(U(text))) << text;
    EXPECT_NE(about.findChild<QGroupBox*>(), nullptr);
    ExpectLinks(about);
    ExpectOkCloses(about);
    // Nothing here clicks a link, so no opening can fail and the prompt must have stayed silent.
    EXPECT_TRUE(prompt.shown().empty());
}

TEST(AboutBox, ConvertShowsItsNameAndThreeLinks) {
    ScriptedPrompt prompt;
    CAboutDlg about(AboutBox::Convert, prompt);
    EXPECT_EQ(about.windowTitle(), U("关于Tellyr"));
    const QStringList texts = Texts(about);
    for (const char* text :
         {"Tellyr 1.0 版", kConvertNotice, "其它软件：", "欢迎访问：", "联 系 我："})
        EXPECT_TRUE(texts.contains(U(text))) << text;
    // The shortcut heading belongs to the Keldo box alone.
    EXPECT_FALSE(texts.contains(U("快捷键")));
    ExpectLinks(about);
    ExpectOkCloses(about);
}

} // namespace
