/*
 * Runs GedcomActions against real files in a temporary folder, with a ScriptedPrompt standing in
 * for the user. A test queues the answers in the order the dialogs will want them, calls a
 * command, then checks what was told and which files exist. Where one test runs several commands,
 * Reset separates them so that each check sees only the texts of its own step. Some tests call
 * WriteNewGenealogy directly, either to lay down a genealogy for an export or to cancel its
 * writing at a known point.
 */
#include "GedcomActions.h"
#include "CodePage.h"
#include "FileBytes.h"
#include "GedcomImport.h"
#include "GenealogyFiles.h"
#include "IndentFormat.h"
#include "ScriptedPrompt.h"
#include "TypedDates.h"
#include "WorkProgressDialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class GedcomActionsTest : public testing::Test {
protected:
    QString Workspace() const { return dir.filePath(QStringLiteral("home")); }
    // A data folder that does not exist gives an empty list as well, so isEmpty() holds both when
    // nothing was created and when everything was removed again.
    QStringList DataFiles() const {
        return QDir(Workspace() + QStringLiteral("/data")).entryList(QDir::Files, QDir::Name);
    }
    QString TreeFile(const char* name) const {
        return Workspace() + QStringLiteral("/data/") + QString::fromUtf8(name) +
               QStringLiteral(".tre");
    }
    // KELDO_GEDCOM_FIXTURES must be a macro for a string literal: it is joined to the file name at
    // compile time.
    static QString Fixture() { return QStringLiteral(KELDO_GEDCOM_FIXTURES "/shared-notes.ged"); }

    QTemporaryDir dir;
    QWidget window;
    ScriptedPrompt prompt;
    // Must stay the last member: it takes the address of `window`, a reference to `prompt` and a
    // path made from `dir`, and members are initialized in the order they are declared.
    GedcomActions actions{&window, prompt, Workspace()};
};

TEST_F(GedcomActionsTest, AFileThatDoesNotOpenIsToldWithItsCause) {
    const QString missing = dir.filePath(QStringLiteral("none.ged"));
    prompt.AnswerFile({missing});
    EXPECT_EQ(actions.ImportGedcom(), std::nullopt);
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法打开文件%1！（文件不存在）").arg(missing)});
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(GedcomActionsTest, ImportAsksANameTheManagerAcceptsThenExportsIt) {
    prompt.AnswerFile({Fixture()});
    // The slash makes this name unfit for a file, so the import tells why and asks again; the
    // second answer is the one it takes.
    prompt.AnswerText(QStringLiteral("张/氏"));
    prompt.AnswerText(QStringLiteral("张氏"));
    EXPECT_EQ(actions.ImportGedcom(), QStringLiteral("张氏"));
    // Sorted by name, so the .mdb comes before the .tre of the same genealogy.
    EXPECT_EQ(DataFiles(), (QStringList{QStringLiteral("张氏.mdb"), QStringLiteral("张氏.tre")}));
    // One text for the refused name and one for the import report, in that order.
    ASSERT_EQ(prompt.texts().size(), 2u);
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("文件名包括非法字符，请核对!"));
    EXPECT_TRUE(prompt.texts()[1].startsWith(
        QStringLiteral("已导入为新族谱「张氏」。\n已导入 2 个结点，其中 1 人有详细资料。\n")))
        << prompt.texts()[1].toStdString();
    EXPECT_TRUE(prompt.texts()[1].contains(QStringLiteral("修改时间 2 处未能保留")))
        << prompt.texts()[1].toStdString();

    // The same name again is taken now.
    prompt.Reset();
    prompt.AnswerFile({Fixture()});
    prompt.AnswerText(QStringLiteral("张氏"));
    // The name is refused as taken and asked for again; cancelling that second question is what
    // ends the import with no name.
    prompt.CancelText();
    EXPECT_EQ(actions.ImportGedcom(), std::nullopt);
    EXPECT_EQ(prompt.texts(), std::vector<QString>{QStringLiteral("文件已经存在，请重新命名!")});

    const QString out = dir.filePath(QStringLiteral("out.ged"));
    prompt.Reset();
    prompt.AnswerFile({out});
    EXPECT_TRUE(actions.ExportGedcom(TreeFile("张氏")));
    EXPECT_EQ(prompt.filesShown().front().defaultSuffix, QStringLiteral("ged"));
    const QByteArray exported = ReadAll(out);
    // The file opens with the UTF-8 byte order mark, and its lines end in CR LF.
    EXPECT_TRUE(exported.startsWith("\xEF\xBB\xBF"
                                    "0 HEAD\r\n"));
    EXPECT_TRUE(exported.contains("2 NOTE 乾隆三十年三月初五\r\n"));

    // The table is a workbook unless the name chosen ends in .csv.
    const QString workbook = dir.filePath(QStringLiteral("out.xlsx"));
    const QString table = dir.filePath(QStringLiteral("out.csv"));
    // One Reset serves both exports, so the answers are used up in order, the workbook first and
    // the .csv second, and front() below is the dialog of the first.
    prompt.Reset();
    prompt.AnswerFile({workbook});
    prompt.AnswerFile({table});
    EXPECT_TRUE(actions.ExportTable(TreeFile("张氏")));
    EXPECT_TRUE(actions.ExportTable(TreeFile("张氏")));
    const ScriptedPrompt::FileShown& shown = prompt.filesShown().front();
    EXPECT_EQ(shown.filters, (QStringList{QStringLiteral("Excel 工作簿 (*.xlsx)"),
                                          QStringLiteral("CSV 表格，UTF-8 (*.csv)")}));
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("xlsx"));
    EXPECT_EQ(shown.suggestedName, QStringLiteral("张氏.xlsx"));
    // A workbook is a zip archive, and these four bytes are the signature of its first entry.
    EXPECT_TRUE(ReadAll(workbook).startsWith("PK\x03\x04"));
    EXPECT_TRUE(
        ReadAll(table).contains("\r\n1,1,张德明,男,,,,,,,,,,乾隆三十年三月初五,,1799-04-24,"));
    // Every queued answer was asked for, and neither table export showed a message.
    EXPECT_EQ(prompt.unused(), 0u);
    EXPECT_TRUE(prompt.shown().empty());
}

// A text no cell of a workbook holds is told, and no file is made.
TEST_F(GedcomActionsTest, AWorkbookThatCannotBeWrittenIsToldAndLeavesNoFile) {
    // The free function, not the member of GedcomActions: it turns bytes into content and is given
    // no workspace, so the content can be altered before it is written.
    GedcomImport read = ::ImportGedcom(ReadAll(Fixture()), TypedDateInterpreter(nullptr));
    ASSERT_TRUE(read.problem.ok());
    ASSERT_FALSE(read.content.records.empty());
    // 40000 characters are more than the 32767 that the expected message gives as the limit of one
    // cell.
    read.content.records.begin()->second.description = QByteArray(40000, 'a');
    // An empty string means success here; any other result is the text of the failure.
    ASSERT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("长谱"), read.content), QString());
    const QString workbook = dir.filePath(QStringLiteral("out.xlsx"));
    prompt.AnswerFile({workbook});
    EXPECT_FALSE(actions.ExportTable(TreeFile("长谱")));
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("超过表格的一格能容纳的 32767 字")))
        << prompt.texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(workbook));
}

TEST_F(GedcomActionsTest, AnExportAsksWhetherToLeaveOutThePrivate) {
    GenealogyContent content;
    ASSERT_TRUE(ParseIndentBytes(codepage::FromUtf8("1.\t王甲\n1.1\t王乙\n"), content.tree).ok());
    // Entries count from 1, so these are 王甲 and 王乙; the person marked private below, id 2, is 王乙.
    content.tree.entries[1].personId = 1;
    content.tree.entries[2].personId = 2;
    PersonRecord hidden;
    hidden.privacy = PersonPrivacy::Private;
    content.personRecords.emplace(2, hidden);
    ASSERT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("王氏"), content), QString());

    const QString table = dir.filePath(QStringLiteral("out.csv"));
    // `answer` is given to the question about private persons; `exported` says whether a file must
    // result, and `named` whether 王乙 may be found in it.
    struct Case {
        PromptAnswer answer;
        bool exported;
        bool named;
    };
    // Yes leaves the private person out, No writes everyone, and Cancel writes no file at all.
    for (const Case c : {Case{PromptAnswer::Yes, true, false}, Case{PromptAnswer::No, true, true},
                         Case{PromptAnswer::Cancel, false, false}}) {
        // Without this the Cancel case would find the file that the No case wrote, and its check
        // that no file exists would fail.
        QFile::remove(table);
        prompt.Reset();
        prompt.AnswerFile({table});
        prompt.Answer(c.answer);
        EXPECT_EQ(actions.ExportTable(TreeFile("王氏")), c.exported);
        ASSERT_EQ(prompt.texts().size(), 1U);
        EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("略去私密者 1 人")));
        EXPECT_EQ(QFile::exists(table), c.exported);
        // After Cancel there is no file whose content could be checked.
        if (c.exported) {
            EXPECT_EQ(ReadAll(table).contains("王乙"), c.named);
        }
    }
}

TEST_F(GedcomActionsTest, RefusedFileIsToldAndCreatesNothing) {
    const QString broken = dir.filePath(QStringLiteral("broken.ged"));
    // Complete from HEAD to TRLR, so that the version line is what the refusal is about.
    WriteAll(broken, "0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 TRLR\r\n");
    prompt.AnswerFile({broken});
    prompt.AnswerText(QStringLiteral("新谱"));
    EXPECT_EQ(actions.ImportGedcom(), std::nullopt);
    ASSERT_EQ(prompt.shown().size(), 1u);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("这是 GEDCOM 7 文件")));
    EXPECT_TRUE(DataFiles().isEmpty());

    prompt.Reset();
    prompt.AnswerFile({dir.filePath(QStringLiteral("out.ged"))});
    // No tree of this name was ever written; the message has to name the missing file, and the
    // chosen target must not appear.
    EXPECT_FALSE(actions.ExportGedcom(TreeFile("无此谱")));
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("无此谱.tre")))
        << prompt.texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.ged"))));
}

TEST_F(GedcomActionsTest, CancellingTheProgressStopsTheWork) {
    WorkProgressDialog progress(&window, QStringLiteral("正在导出"));
    const WorkProgress report = progress.Progress();
    // True tells the worker to go on; the total it passes becomes the maximum of the dialog.
    EXPECT_TRUE(report(1, 10));
    EXPECT_EQ(progress.Dialog().maximum(), 10);
    progress.Dialog().cancel();
    // The worker learns of the cancelling only from the result of its next report, so long work
    // has to report regularly and stop on false.
    EXPECT_FALSE(report(2, 10));
}

// 取消 pressed while a new genealogy's details are written leaves no
// genealogy behind.
TEST_F(GedcomActionsTest, CancellingWhileTheNewGenealogyIsWrittenLeavesNothing) {
    const GedcomImport read = ::ImportGedcom(ReadAll(Fixture()), TypedDateInterpreter(nullptr));
    ASSERT_TRUE(read.problem.ok());
    std::vector<std::pair<int, int>> told;
    // Notes each report and refuses to go on, as if the user had cancelled at the first one.
    const WorkProgress cancelAtOnce = [&](int done, int total) {
        told.emplace_back(done, total);
        return false;
    };
    EXPECT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("张氏"), read.content, cancelAtOnce),
              NewGenealogyCancelled());
    // The fixture has one person with details, so there is one row to write: it is reported as 1
    // of 1, and nothing is reported after the refusal.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_TRUE(DataFiles().isEmpty()) << DataFiles().join(QLatin1Char(' ')).toStdString();

    // Told to the end, the same write makes the genealogy.
    EXPECT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("张氏"), read.content,
                                [](int, int) { return true; }),
              QString());
    // The name was free again: a file left by the cancelled attempt would have had it refused as
    // taken.
    EXPECT_EQ(DataFiles(), (QStringList{QStringLiteral("张氏.mdb"), QStringLiteral("张氏.tre")}));
}

} // namespace
