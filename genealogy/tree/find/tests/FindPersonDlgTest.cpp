#include "FindPersonDlg.h"

#include "GbText.h"

#include "CodePage.h"
#include "FamilyTreeCtrl.h"
#include "ScriptedPrompt.h"
#include "TestTreeDocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const QString kNotFound = QStringLiteral("对不起，在数据库中没有搜索到此人！");

// 甲 (乙 (张三)), 丙 (张三, 李四); labelled.
struct FindFixture : testing::Test {
    ScriptedPrompt prompt;
    TestTreeDocument doc;
    CFamilyTreeCtrl tree{doc, prompt};
    std::unique_ptr<CFindPersonDlg> dialog;

    FindFixture() {
        TreeNode* jia = tree.InsertNode(Gb("甲"), nullptr);
        TreeNode* yi = tree.InsertNode(Gb("乙"), jia);
        tree.InsertNode(Gb("张三"), yi);
        TreeNode* bing = tree.InsertNode(Gb("丙"), nullptr);
        tree.InsertNode(Gb("张三"), bing);
        tree.InsertNode(Gb("李四"), bing);
        tree.RelabelBelow(tree.Root());
        dialog = std::make_unique<CFindPersonDlg>(&tree, prompt);
    }

    // Types the name as an input method commits it, then clicks "搜索".
    void Search(const QString& name) {
        dialog->NameEdit()->clear();
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QApplication::sendEvent(dialog->NameEdit(), &commit);
        QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
    }

    std::string ResultShown() const { return dialog->ResultEdit()->toPlainText().toStdString(); }
    std::string ResultMember() const { return codepage::ToUtf8(dialog->m_strResult); }

    void ShowActive() {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
};

template <typename Control> Control* ControlWithId(const QDialog& dialog, int id) {
    for (Control* control : dialog.findChildren<Control*>()) {
        if (control->property("controlId").toInt() == id)
            return control;
    }
    return nullptr;
}

TEST_F(FindFixture, ControlsAsTheDialogOpens) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找"));
    EXPECT_EQ(dialog->font().pointSize(), 10);
    EXPECT_EQ(dialog->font().families().value(0), QStringLiteral("宋体"));
    EXPECT_EQ(ControlWithId<QLineEdit>(*dialog, 1012), dialog->NameEdit());
    EXPECT_EQ(ControlWithId<QPushButton>(*dialog, 1029), dialog->SearchButton());
    EXPECT_EQ(ControlWithId<QCheckBox>(*dialog, 1026), dialog->ShowChainBox());
    EXPECT_EQ(ControlWithId<QPlainTextEdit>(*dialog, 1030), dialog->ResultEdit());
    EXPECT_EQ(dialog->SearchButton()->text(), QStringLiteral("搜索"));
    EXPECT_EQ(dialog->ShowChainBox()->text(), QStringLiteral("显示详细的链信息"));
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("人名"));
    EXPECT_EQ(dialog->findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 1);

    EXPECT_TRUE(dialog->ShowChainBox()->isChecked());
    EXPECT_TRUE(dialog->m_bShowChain);
    EXPECT_TRUE(dialog->m_strPersonName.isEmpty());
    EXPECT_TRUE(dialog->m_strResult.isEmpty());
    EXPECT_TRUE(dialog->NameEdit()->text().isEmpty());
    EXPECT_TRUE(dialog->ResultEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(dialog->ResultEdit()->isReadOnly());
    EXPECT_EQ(dialog->ResultEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(FindFixture, ControlsFollowTheTemplateOrder) {
    const QRect name = dialog->NameEdit()->geometry();
    const QRect search = dialog->SearchButton()->geometry();
    const QRect result = dialog->ResultEdit()->geometry();
    EXPECT_LT(name.right(), search.left());
    EXPECT_LT(dialog->ShowChainBox()->geometry().bottom(), result.top());
    EXPECT_TRUE(dialog->rect().contains(result));
    EXPECT_TRUE(dialog->findChildren<QGroupBox*>().front()->geometry().contains(result));
    EXPECT_EQ(dialog->NameEdit()->nextInFocusChain(), dialog->SearchButton());
}

TEST_F(FindFixture, SearchWithTheChainListsEveryMatchInTreeOrder) {
    Search(QStringLiteral("张三"));
    EXPECT_EQ(ResultMember(), "[3世]张三→[2世]乙→[1世]甲\r\n\r\n[2世]张三→[1世]丙\r\n\r\n");
    EXPECT_EQ(ResultShown(), "[3世]张三→[2世]乙→[1世]甲\n\n[2世]张三→[1世]丙\n\n");
    EXPECT_EQ(codepage::ToUtf8(dialog->m_strPersonName), "张三");
    EXPECT_EQ(tree.FoundItems().size(), 2u);
    EXPECT_TRUE(prompt.texts().empty());
}

TEST_F(FindFixture, SearchWithoutTheChainListsTheLabels) {
    QTest::mouseClick(dialog->ShowChainBox(), Qt::LeftButton);
    ASSERT_FALSE(dialog->ShowChainBox()->isChecked());
    Search(QStringLiteral("张三"));
    EXPECT_FALSE(dialog->m_bShowChain);
    EXPECT_EQ(ResultMember(), "[3世]张三\r\n[2世]张三\r\n");
    EXPECT_EQ(ResultShown(), "[3世]张三\n[2世]张三\n");
}

TEST_F(FindFixture, NameOnlyUnderTheSecondTopLevelNodeIsFound) {
    Search(QStringLiteral("李四"));
    EXPECT_EQ(ResultMember(), "[2世]李四→[1世]丙\r\n\r\n");
}

TEST_F(FindFixture, EachSearchReplacesTheResult) {
    Search(QStringLiteral("李四"));
    Search(QStringLiteral("甲"));
    EXPECT_EQ(ResultMember(), "[1世]甲\r\n\r\n");
}

TEST_F(FindFixture, NamesThatMatchNoBareLabelAreNotFound) {
    for (const QString& name : {QStringLiteral("张三 "), QStringLiteral(" 张三"),
                                QStringLiteral("张"), QStringLiteral("[3世]张三")}) {
        Search(name);
        EXPECT_EQ(dialog->ResultEdit()->toPlainText(), kNotFound) << name.toStdString();
        EXPECT_EQ(codepage::Decode(dialog->m_strResult), kNotFound);
        EXPECT_TRUE(tree.FoundItems().empty());
    }
    EXPECT_TRUE(prompt.texts().empty());
}

TEST_F(FindFixture, EmptyNameIsToldAndLeavesTheResult) {
    Search(QStringLiteral("李四"));
    const std::string before = ResultShown();
    dialog->NameEdit()->clear();
    QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
    EXPECT_EQ(prompt.texts(), std::vector<QString>{QStringLiteral("请先输入人名！")});
    EXPECT_EQ(ResultShown(), before);
    EXPECT_EQ(ResultMember(), "[2世]李四→[1世]丙\r\n\r\n");
    EXPECT_EQ(tree.FoundItems().size(), 1u); // no search ran
}

TEST(FindWithoutTree, FindsNothing) {
    ScriptedPrompt prompt;
    CFindPersonDlg dialog(nullptr, prompt);
    dialog.NameEdit()->setText(QStringLiteral("张三"));
    QTest::mouseClick(dialog.SearchButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.ResultEdit()->toPlainText(), kNotFound);
    EXPECT_TRUE(prompt.texts().empty());
}

TEST(FindWithoutPrompt, EmptyNameShowsNothing) {
    ScriptedPrompt prompt;
    CFindPersonDlg dialog(nullptr, prompt);
    dialog.OnSearch();
    EXPECT_TRUE(dialog.ResultEdit()->toPlainText().isEmpty());
}

TEST_F(FindFixture, EnterInTheNameEndsTheDialogAsOk) {
    ShowActive();
    dialog->NameEdit()->setText(QStringLiteral("张三"));
    dialog->NameEdit()->setFocus();
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(codepage::ToUtf8(dialog->m_strPersonName), "张三");
    EXPECT_TRUE(dialog->m_strResult.isEmpty()); // no search ran
}

TEST_F(FindFixture, OkKeepsTheResultShown) {
    ShowActive();
    Search(QStringLiteral("张三"));
    dialog->NameEdit()->setFocus();
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ResultMember(), "[3世]张三→[2世]乙→[1世]甲\r\n\r\n[2世]张三→[1世]丙\r\n\r\n");
}

TEST_F(FindFixture, KeypadEnterEndsTheDialogAsOk) {
    ShowActive();
    dialog->NameEdit()->setFocus();
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FindFixture, EscEndsTheDialogAsCancel) {
    ShowActive();
    dialog->NameEdit()->setFocus();
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(FindFixture, EnterOnTheFocusedButtonSearches) {
    ShowActive();
    dialog->NameEdit()->setText(QStringLiteral("李四"));
    dialog->SearchButton()->setFocus();
    ASSERT_TRUE(dialog->SearchButton()->hasFocus());
    QTest::keyClick(dialog->SearchButton(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ResultMember(), "[2世]李四→[1世]丙\r\n\r\n");
}

} // namespace
