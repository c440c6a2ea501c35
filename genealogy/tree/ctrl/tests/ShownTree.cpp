/*
 * Drives a real, visible tree control for tests. The constructor gives it the active window and
 * the focus, which the key events rely on; Build then fills the genealogy, and the input helpers
 * act on whatever tree or editor is open at that moment. Lookups report a missing node or point as
 * a test failure but still return, so the test runs on with null or an empty point.
 */
#include "ShownTree.h"

#include "GbText.h"

#include "CodePage.h"
#include "TreeDescription.h"
#include "TreeWalk.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

ShownTree::ShownTree() {
    ctrl.SetLabelLimit(100);
    genealogy.SetTreePath(files.filePath(QStringLiteral("family.tre")));
    ctrl.resize(420, 320);
    ctrl.show();
    ctrl.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ctrl));
    ctrl.setFocus();
}

ShownTree::~ShownTree() {
    EXPECT_EQ(prompt.unused(), 0u) << "an answer was never asked for";
}

void ShownTree::Build(std::initializer_list<const char*> outline) {
    std::vector<TreeNode*> open; // the last node of each generation so far
    for (const char* line : outline) {
        const std::string text(line);
        const size_t indent = text.find_first_not_of(' ');
        const size_t level = indent / 2;
        const size_t space = text.rfind(' ');
        // Cuts the list back to the ancestors of this line, so its last entry is the parent. With
        // levels 0, 1, 2, 1 the fourth line keeps one entry and becomes a child of the first. A
        // line may go at most one level deeper than the one before it.
        open.resize(level);
        TreeNode* node = genealogy.InsertNode(Gb(text.substr(indent, space - indent).c_str()),
                                              level ? open.back() : nullptr);
        node->personId = std::stoi(text.substr(space + 1));
        open.push_back(node);
    }
    ctrl.RelabelBelow(ctrl.Root());
    ctrl.ForEachFrom(true);
    persons.StoreEveryNode();
    // Comes last, so that nothing done while building counts as an unsaved change.
    genealogy.SetModified(false);
}

TreeNode* ShownTree::Node(const char* utf8) const {
    const QByteArray name = Gb(utf8);
    const TreeNode* root = ctrl.Root();
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->BareLabel() == name)
            return node;
    }
    ADD_FAILURE() << "no node named " << utf8;
    return nullptr;
}

std::vector<std::string> ShownTree::Tree() const {
    return DescribeTree(ctrl.Root());
}

void ShownTree::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Goes to the focused widget, so an open editor with the focus gets the key instead of the
    // tree.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

QLineEdit* ShownTree::Editor() const {
    for (QLineEdit* editor : ctrl.findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

void ShownTree::Type(const QString& text) {
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

void ShownTree::Commit() {
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    // Closing may take several turns of the event loop; the limit of 50 keeps a stuck editor from
    // hanging the test.
    for (int turn = 0; turn < 50 && Editor() == editor; ++turn)
        QCoreApplication::processEvents();
    EXPECT_NE(Editor(), editor) << "the editor stayed open";
    QCoreApplication::processEvents();
}

QPoint ShownTree::PointOn(const TreeNode* node, unsigned flag) const {
    const QRect row = ctrl.visualRect(ctrl.Model()->IndexFromNode(node));
    for (int x = 0; x < ctrl.viewport()->width(); ++x) {
        const QPoint point(x, row.center().y());
        const CFamilyTreeCtrl::HitTestInfo hit = ctrl.HitTest(point);
        // One shared bit is enough, so `flag` may combine several; the leftmost match wins.
        if (hit.node == node && (hit.flags & flag))
            return point;
    }
    ADD_FAILURE() << "no point with hit flag " << flag;
    return {};
}
