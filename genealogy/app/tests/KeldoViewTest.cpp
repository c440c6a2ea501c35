/*
 * Checks the tree's view without the main window around it: it fills itself with the tree control,
 * passes the focus on and shows what the document's genealogy loads.
 */
#include "KeldoView.h"

#include "AppWorkspace.h"
#include "KeldoDoc.h"

#include <QTest>

namespace {

class KeldoViewTest : public AppWorkspace {};

TEST_F(KeldoViewTest, CreationSizeAndFocus) {
    CKeldoDoc doc(prompt);
    CKeldoView view(&doc);
    EXPECT_EQ(view.TreeCtrl().parentWidget(), &view);
    EXPECT_EQ(view.TreeCtrl().property("controlId").toInt(), CKeldoView::IDC_FAMILY_TREE);
    // Control and document share one Genealogy object; that is how a load through the document
    // reaches the tree.
    EXPECT_EQ(&view.TreeCtrl().GetGenealogy(), &doc.GetGenealogy());
    view.OnInitialUpdate();
    EXPECT_EQ(view.TreeCtrl().LabelLimit(), 100);
    EXPECT_NE(view.TreeCtrl().ImageList(), nullptr);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.TreeCtrl().geometry(), view.rect());
    view.resize(320, 240);
    EXPECT_EQ(view.TreeCtrl().geometry(), QRect(0, 0, 320, 240));
    view.activateWindow();
    // The focus is given to the view and must arrive in the control.
    view.setFocus();
    EXPECT_TRUE(view.TreeCtrl().hasFocus());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoViewTest, TheViewShowsWhatTheGenealogyLoadsAndSaves) {
    CKeldoDoc doc(prompt);
    CKeldoView view(&doc);
    view.OnInitialUpdate();
    Genealogy& genealogy = doc.GetGenealogy();
    const QString idt = Home() + QStringLiteral("/g.idt");
    WriteFile(idt, Gb("1.\t甲\r\n1.1\t乙\r\n"));
    doc.SetTreePath(idt);
    genealogy.InsertNode(Gb("旧"), nullptr);
    doc.OpenGenealogy(); // the old nodes go without a question
    EXPECT_EQ(view.TreeCtrl().GetCount(), 2);
    doc.SetTreePath(Home() + QStringLiteral("/g.csv"));
    EXPECT_TRUE(genealogy.SaveTree(TREE_TYPE_CSV));
    // Columns are generations: 乙 stands one comma further right than 甲.
    EXPECT_EQ(FileBytes(doc.TreePath()), Gb("甲,\n,乙\n"));
    EXPECT_TRUE(prompt.shown().empty());
}

} // namespace
