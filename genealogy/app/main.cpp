// Keldo: until the main frame exists, the family tree in a window of its
// own, opened on the tree file named on the command line.

#include "FamilyTreeCtrl.h"
#include "QtPrompt.h"
#include "PlainTreeDocument.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

namespace {

// Qt would otherwise pick a Japanese face for characters shared with
// Japanese when the locale names no language.
void PreferChineseFont(QApplication& app) {
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font = app.font();
        font.setFamily(family);
        app.setFont(font);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Morva族谱"));
    PreferChineseFont(app);

    PlainTreeDocument document;
    CFamilyTreeCtrl tree;
    QtPrompt prompt(&tree);
    tree.SetPrompt(&prompt);
    tree.m_pDoc = &document;
    tree.SetLabelLimit(100);
    tree.CreateImageList();
    tree.resize(480, 640);
    tree.show();

    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        document.m_strTreePath = args.at(1);
        tree.setWindowTitle(QStringLiteral("Morva族谱 - %1").arg(QFileInfo(args.at(1)).completeBaseName()));
        tree.LoadTree(TreeTypeOfPath(document.m_strTreePath), document.m_itemList);
    }
    return app.exec();
}
