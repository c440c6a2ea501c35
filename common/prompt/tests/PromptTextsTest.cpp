#include "ChineseText.h"
#include "QtPrompt.h"
#include "QtTranslations.h"
#include "TreeFormats.h"
#include "WidgetTexts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kCsvFilter = 2;

// Puts into `texts` those of the modal dialog shown next, once `ready` has
// made it show what is to be read, and cancels it.
void ReadNextDialog(QStringList& texts, const std::function<void(QDialog&)>& ready = {}) {
    QTimer::singleShot(0, [&texts, ready] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        if (ready)
            ready(*dialog);
        texts = VisibleTexts(*dialog);
        dialog->reject();
    });
}

// The file dialog in its detail view once `folder`, of two entries, is read.
void ShowDetailsOf(const QString& folder, QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(files, nullptr);
    files->setViewMode(QFileDialog::Detail);
    const auto* model = files->findChild<QFileSystemModel*>();
    EXPECT_TRUE(model &&
                QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) == 2; }))
        << "the folder was not read";
}

// On a system whose language is not Chinese too, as the C locale of a
// fresh machine: Qt's own texts and its dates follow the programs' language.
TEST(PromptTexts, OpenAndSaveAsShowNoEnglish) {
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(InstallQtTranslations());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("旧谱")));
    QFile tree(dir.filePath(QStringLiteral("林氏.tre")));
    ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
    tree.write(QByteArray(2048, '\0'));
    tree.close();
    for (const auto& [kind, title] :
         {std::pair{FileDialogKind::Open, QStringLiteral("打开")},
          std::pair{FileDialogKind::SaveAs, QStringLiteral("另存为")}}) {
        QByteArray delimiter = ",";
        FileChoiceRequest request;
        request.kind = kind;
        request.title = title;
        request.filters = TreeFileFilters();
        request.initialFolder = dir.path();
        request.delimiter = &delimiter;
        request.delimitedFilter = kCsvFilter;
        QStringList shown;
        ReadNextDialog(shown, [&dir](QDialog& dialog) { ShowDetailsOf(dir.path(), dialog); });
        QtPrompt prompt;
        EXPECT_FALSE(prompt.ChooseFile(request).has_value());
        EXPECT_TRUE(shown.contains(QStringLiteral("族谱文件 (*.tre)"))) << title.toStdString();
        EXPECT_TRUE(TextsWantingChinese(shown).isEmpty())
            << title.toStdString() << ": " << TextsWantingChinese(shown).join(u" | ").toStdString();
    }
    QLocale::setDefault(previous);
}

TEST(PromptTexts, QuestionsAndTextQuestionsShowNoEnglish) {
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(InstallQtTranslations());
    const QString previousName = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("Morva族谱")); // as Keldo names itself
    QtPrompt prompt;
    QStringList question;
    ReadNextDialog(question);
    EXPECT_EQ(prompt.Ask(QStringLiteral("要保存修改吗？"), {}, PromptButtons::YesNoCancel,
                         PromptIcon::Question),
              PromptAnswer::Cancel);
    QStringList textQuestion;
    ReadNextDialog(textQuestion);
    EXPECT_FALSE(prompt.AskText(QStringLiteral("新族谱的名称："), {}, QStringLiteral("林氏")));
    for (const QStringList& texts : {question, textQuestion}) {
        EXPECT_GE(texts.size(), 3); // the text and at least two buttons
        EXPECT_TRUE(TextsWantingChinese(texts).isEmpty())
            << TextsWantingChinese(texts).join(u" | ").toStdString();
    }
    QApplication::setApplicationName(previousName);
    QLocale::setDefault(previous);
}

} // namespace
