// Every text Keldo's window, its dialogs and its messages show is Chinese.

#include "AboutDlg.h"
#include "AppWorkspace.h"
#include "ChineseText.h"
#include "KeldoView.h"
#include "NodeMenu.h"
#include "QtTranslations.h"
#include "WidgetTexts.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using F = CMainFrame;

// The texts of a menu bar's menus and entries, the submenus' too.
void AddMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
    for (const QAction* action : actions) {
        // A separator shows no words, so it has nothing to check.
        if (action->isSeparator())
            continue;
        texts.append(action->text());
        // The entry's own text is already added; the recursion then takes what is below it, to any
        // depth.
        if (action->menu())
            AddMenuTexts(action->menu()->actions(), texts);
    }
}

// Gathers every text that lacks Chinese over the whole run instead of stopping at the first, so
// one failure names them all with the place each was seen.
class ChineseTextsTest : public FrameWorkspace {
protected:
    // `where` goes in front of each text kept, since the same word may occur in several windows.
    void Look(const QString& where, const QStringList& texts) {
        for (const QString& text : TextsWantingChinese(texts))
            m_wanting.append(where + QStringLiteral(": ") + text);
    }
    void LookAtDialog(const QString& where, QDialog& dialog) { Look(where, VisibleTexts(dialog)); }
    [[nodiscard]] QString Wanting() const { return m_wanting.join(u'\n'); }

    ModalDialogWatch modal;

private:
    QStringList m_wanting;
};

TEST_F(ChineseTextsTest, EveryDialogAndMessageOfKeldoIsChinese) {
    // Holds the default locale from before the translations are installed, to be set back at the
    // end.
    const QLocale previous;
    ASSERT_TRUE(InstallQtTranslations()); // as the program does first
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    const QStringList startPage = VisibleTexts(*frame);
    // Proves that texts are really being read; an empty list would pass every check for Chinese.
    EXPECT_TRUE(startPage.contains(QStringLiteral("新建一个族谱")));
    Look(QStringLiteral("start page"), startPage);
    const QString path = DataPath(QStringLiteral("林氏.tre"));
    WriteFile(path, TreBytes({"林文达", "林文远"}));
    // From here the window shows a tree with two persons instead of the start page, so its texts
    // are looked at a second time.
    doc->SetTreePath(path);
    doc->OpenGenealogy();
    doc->GetGenealogy().SetCalendarPath(QStringLiteral(CALENDAR_FILE));
    CFamilyTreeCtrl& tree = frame->FindTreeView()->TreeCtrl();
    // Selects the first person, 林文达, ahead of the node commands triggered further down.
    tree.SelectAndShow(tree.Root()->children.front());

    QStringList menus;
    AddMenuTexts(frame->menuBar()->actions(), menus);
    Look(QStringLiteral("menus"), menus);
    Look(QStringLiteral("main window"), VisibleTexts(*frame));

    const int dialogs[] = {F::ID_GENEALOGY_MANAGER, F::ID_TOOLS_FIND,      F::ID_TOOLS_CHECK_DATES,
                           F::ID_FILE_PRINT,        F::ID_FILE_EXPORT_PDF, F::ID_HELP_INDEX};
    for (const int command : dialogs) {
        const QString where = frame->CommandAction(command)->text();
        // The count before the command. Without the check for one more, a command that opened
        // nothing would pass unseen, its inspection never run.
        const int seen = modal.DialogsSeen();
        // The captures by reference hold because the dialog runs inside trigger(), before this
        // round of the loop ends.
        modal.Expect([&](QDialog& dialog) { LookAtDialog(where, dialog); });
        frame->CommandAction(command)->trigger();
        EXPECT_EQ(modal.DialogsSeen(), seen + 1) << where.toStdString();
    }
    // Shown directly and not run as a modal dialog, so `modal` does not see it and it is looked at
    // here.
    CAboutDlg about(AboutBox::Keldo, prompt, frame.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    LookAtDialog(QStringLiteral("about"), about);
    about.close();

    // The file dialogs, each cancelled; the prompt keeps what they showed.
    for (const int command : {F::ID_FILE_OPEN, F::ID_FILE_SAVE_AS, F::ID_FILE_EXPORT_GEDCOM,
                              F::ID_FILE_EXPORT_TABLE, F::ID_FILE_IMPORT_GEDCOM}) {
        // An empty answer stands for a cancelled file dialog, so nothing is opened or written.
        prompt.AnswerFile({});
        frame->CommandAction(command)->trigger();
    }
    // One for each of the five commands; fewer would mean a dialog was never looked at.
    ASSERT_EQ(prompt.filesShown().size(), 5u);
    for (const ScriptedPrompt::FileShown& shown : prompt.filesShown())
        Look(QStringLiteral("file dialog"), QStringList{shown.title} + shown.filters);

    // The tree's own messages, and the question before a change is lost.
    for (const int command :
         {ID_TREE_COUNT_ALL, ID_NODE_COUNT_DESCENDANTS, ID_NODE_SHOW_LEVEL, ID_NODE_ANCESTOR_CHAIN})
        frame->TreeCommandAction(command)->trigger();
    doc->SetModifiedFlag(true);
    prompt.Answer(PromptAnswer::Cancel);
    EXPECT_FALSE(doc->SaveModified());
    // Four tree commands and the question about the change make five; a message from an earlier
    // step may add to them.
    EXPECT_GE(prompt.shown().size(), 5u);
    for (const ScriptedPrompt::Shown& shown : prompt.shown())
        Look(QStringLiteral("message"), {shown.text, shown.caption});
    // The failure prints each text on its own line with its place.
    EXPECT_TRUE(Wanting().isEmpty()) << Wanting().toStdString();
    QLocale::setDefault(previous);
}

} // namespace
