/*
 * Checks how the tree view joins its document, fits and focuses its tree control, and obeys the
 * hints sent through UpdateAllViews. A hint picks both direction and format, while the file is the
 * document's `m_strTreePath`.
 */
#include "KeldoView.h"

#include "AppWorkspace.h"
#include "DocumentFileTypes.h"
#include "KeldoDoc.h"

#include <QTest>

namespace {

class KeldoViewTest : public AppWorkspace {};

TEST_F(KeldoViewTest, CreationSizeAndFocus) {
    CKeldoDoc doc(prompt);
    CKeldoView view(&doc);
    EXPECT_EQ(doc.Views().size(), 1u);
    EXPECT_EQ(view.TreeCtrl().parentWidget(), &view);
    EXPECT_EQ(view.TreeCtrl().property("controlId").toInt(), CKeldoView::IDC_FAMILY_TREE);
    EXPECT_EQ(&view.TreeCtrl().Document(), &doc);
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
    view.setFocus();
    EXPECT_TRUE(view.TreeCtrl().hasFocus());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoViewTest, HintsLoadAndSaveInTheirFormats) {
    // The document lives outside the inner block so that the view goes first. The view has to take
    // itself off the document's list; otherwise the next UpdateAllViews would reach a destroyed
    // view.
    CKeldoDoc doc(prompt);
    {
        CKeldoView view(&doc);
        view.OnInitialUpdate();
        const QString idt = Home() + QStringLiteral("/g.idt");
        WriteFile(idt, Gb("1.\t甲\r\n1.1\t乙\r\n"));
        doc.m_strTreePath = idt;
        view.TreeCtrl().InsertNode(Gb("旧"), nullptr);
        doc.UpdateAllViews(HINT_LOAD_IDT); // the old nodes go without a question
        EXPECT_EQ(view.TreeCtrl().GetCount(), 2);
        doc.m_strTreePath = Home() + QStringLiteral("/g.csv");
        doc.UpdateAllViews(HINT_SAVE_CSV);
        EXPECT_EQ(FileBytes(doc.m_strTreePath), Gb("甲,\n,乙\n"));
        doc.m_strTreePath = Home() + QStringLiteral("/g.tre");
        // Numbers that belong to no load or save must touch neither the file nor the nodes.
        for (int hint : {0, 2, 9})
            doc.UpdateAllViews(hint); // nothing
        EXPECT_FALSE(QFile::exists(doc.m_strTreePath));
        EXPECT_EQ(view.TreeCtrl().GetCount(), 2);
    }
    EXPECT_TRUE(doc.Views().empty()); // the view left its document
    EXPECT_TRUE(prompt.shown().empty());
}

} // namespace
