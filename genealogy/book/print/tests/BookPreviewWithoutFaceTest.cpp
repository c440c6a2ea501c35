/*
 * Shows the preview dialog where the book's typeface is absent and checks that the reason stands
 * in the pages' place.
 */
#include "BookFace.h"
#include "BookPreviewDialog.h"
#include "BookTestTrees.h"
#include "FamilyTreeModel.h"
#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

// Run with a font configuration that hides Noto Serif CJK SC, as on a
// machine where fonts-noto-cjk is not installed.
TEST(BookPreviewWithoutFace, SaysWhyThereAreNoPages) {
    ASSERT_FALSE(BookFace().IsInstalled());
    FamilyTreeModel model;
    TreeItemList list = ExampleClan();
    ASSERT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
    ScriptedPrompt prompt;
    BookPreviewDialog dialog({&model, nullptr, QStringLiteral("林氏"), 0, {}}, prompt);
    dialog.show();
    // ShowWhyEmpty queues the swap of pages and label, so the events must run first: WhyEmpty
    // gives its text only once the preview is hidden.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.WhyEmpty().contains(QStringLiteral("Noto Serif CJK SC")))
        << dialog.WhyEmpty().toStdString();
    EXPECT_TRUE(dialog.WhyEmpty().contains(QStringLiteral("fonts-noto-cjk")));
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("bookPreviewWhyEmpty"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(dialog.Preview()->isVisible());
    // PrintOn tells a missing face through the prompt; painting the preview keeps it in the
    // dialog.
    EXPECT_TRUE(prompt.shown().empty());
}
