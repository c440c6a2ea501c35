/*
 * Checks the delimiter choice of the file dialogs at three levels: the model alone, the panel's
 * widgets under simulated mouse and keys, and the panel inside the QFileDialog that
 * QtPrompt::ChooseFile runs. Model and panel write into the caller's QByteArray, so the tests read
 * their local `delimiter` to see the outcome. ChooseFile blocks until its dialog closes; the tests
 * that call it therefore first queue a callback with WhenDialogShows, which inspects the dialog
 * and then accepts or rejects it.
 */
#include "DelimiterPanel.h"

#include "QtPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Choice = DelimiterPanelModel::Choice;
// Zero-based place of the delimited type in a filter list, the third entry of the save dialog's
// list below. The panel compares the chosen type with it.
constexpr int kCsvFilter = 2;

// Two separate switches are followed here: the file type governs the group, the Other button
// governs the edit box. Neither resets the other, so the box can stay enabled inside a disabled
// group.
TEST(DelimiterPanelModel, EnablingFollowsTheFileTypeAndTheOtherButton) {
    QByteArray delimiter = "|";
    // The second argument says which type enables the group, not which type is chosen now; the
    // group therefore starts disabled until FileTypeChanged reports that index. The starting "|"
    // shows in the edit box but does not move the check from Comma.
    DelimiterPanelModel panel(delimiter, kCsvFilter);
    EXPECT_FALSE(panel.GroupEnabled());
    EXPECT_FALSE(panel.EditEnabled());
    EXPECT_EQ(panel.Checked(), Choice::Comma);
    EXPECT_EQ(panel.EditText(), QStringLiteral("|"));
    panel.ButtonClicked(Choice::Other); // disabled: nothing
    EXPECT_EQ(panel.Checked(), Choice::Comma);
    panel.FileTypeChanged(kCsvFilter);
    EXPECT_TRUE(panel.GroupEnabled());
    EXPECT_FALSE(panel.EditEnabled());
    panel.ButtonClicked(Choice::Other);
    EXPECT_TRUE(panel.EditEnabled());
    panel.FileTypeChanged(0); // the edit box is not touched
    EXPECT_FALSE(panel.GroupEnabled());
    EXPECT_TRUE(panel.EditEnabled());
    panel.FileTypeChanged(kCsvFilter);
    panel.ButtonClicked(Choice::Tab);
    EXPECT_FALSE(panel.EditEnabled());
}

// Typed text reaches the delimiter at once and so survives a cancel, while a button's choice is
// written only by Confirmed. Each case starts from "|", so an expected "|" means that nothing was
// written: cancelling after Tab leaves "|", but cancelling after typing ";" leaves ";".
TEST(DelimiterPanelModel, DelimiterAfterTheDialog) {
    struct Case {
        const char* name;
        std::vector<Choice> clicks;
        QString typed;
        bool confirmed;
        QByteArray delimiter;
    } cases[] = {
        {"untouched, confirmed", {}, {}, true, ","},
        {"untouched, cancelled", {}, {}, false, "|"},
        {"tab", {Choice::Tab}, {}, true, "\t"},
        {"tab cancelled", {Choice::Tab}, {}, false, "|"},
        {"other typed", {Choice::Other}, QStringLiteral(";"), true, ";"},
        {"other typed, cancelled", {Choice::Other}, QStringLiteral(";"), false, ";"},
        {"other emptied", {Choice::Other}, QStringLiteral(""), true, "|"},
        {"other typed, then comma", {Choice::Other}, QStringLiteral(";"), true, ","},
        {"two-byte character", {Choice::Other}, QStringLiteral("东"), true, "|"},
    };
    for (const Case& c : cases) {
        QByteArray delimiter = "|";
        DelimiterPanelModel panel(delimiter, kCsvFilter);
        // Without this the group would be disabled and ButtonClicked would ignore the clicks of
        // the case.
        panel.FileTypeChanged(kCsvFilter);
        for (Choice click : c.clicks)
            panel.ButtonClicked(click);
        // Runs for the cases that type nothing too, with a null text. "untouched, cancelled" still
        // expects "|", so an empty text must not overwrite the delimiter.
        panel.EditTextChanged(c.typed);
        // This click has to follow the typing, which `clicks` cannot express since they run before
        // it. The typed ";" is already stored by then, and confirming with Comma checked replaces
        // it with ",".
        if (std::string(c.name) == "other typed, then comma")
            panel.ButtonClicked(Choice::Comma);
        // Cancelling has no call of its own in the model: it is simply the absence of Confirmed.
        if (c.confirmed)
            panel.Confirmed();
        EXPECT_EQ(delimiter, c.delimiter) << c.name;
    }
}

// The same rules seen through real widgets, where enabling, checking and typing have to travel
// through signals between the controls and the model.
TEST(DelimiterPanel, WidgetsShowTheRules) {
    QByteArray delimiter = ",";
    DelimiterPanel panel(delimiter, kCsvFilter);
    panel.show();
    // The simulated clicks and keys below need a window that is really on screen, so the test
    // stops here when it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.Group()->title(), QStringLiteral("分隔符（用于 *.csv 文件）"));
    EXPECT_EQ(panel.Button(Choice::Other)->text(), QStringLiteral("其它（输入字符）"));
    EXPECT_FALSE(panel.Group()->isEnabled());
    EXPECT_FALSE(panel.Edit()->isEnabled());
    EXPECT_TRUE(panel.Button(Choice::Comma)->isChecked());
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral(","));
    EXPECT_EQ(panel.Edit()->maxLength(), 1);
    panel.FileTypeChanged(kCsvFilter);
    EXPECT_TRUE(panel.Button(Choice::Tab)->isEnabled());
    QTest::mouseClick(panel.Button(Choice::Other), Qt::LeftButton);
    EXPECT_TRUE(panel.Edit()->isEnabled());
    // The box holds "," and takes one character at most, so a key typed without clearing it first
    // would be refused.
    panel.Edit()->clear();
    QTest::keyClicks(panel.Edit(), QStringLiteral(";"));
    EXPECT_EQ(delimiter, ";"); // at once, before any confirmation
    QTest::mouseClick(panel.Button(Choice::Tab), Qt::LeftButton);
    EXPECT_FALSE(panel.Edit()->isEnabled());
    // Leaving the delimited type disables the group and with it the buttons, but Tab stays
    // checked. Confirmed below therefore still writes the tab.
    panel.FileTypeChanged(0);
    EXPECT_FALSE(panel.Button(Choice::Other)->isEnabled());
    panel.Confirmed();
    EXPECT_EQ(delimiter, "\t");
}

// Runs `act` on the file dialog once it is shown.
void WhenDialogShows(const std::function<void(QFileDialog&)>& act) {
    // A zero timer fires only once an event loop runs, here the one of the modal dialog, so this
    // must be called before ChooseFile. `act` is copied because this function has returned by
    // then; what `act` itself captures by reference must live until ChooseFile returns.
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The top-level widgets can include hidden ones and other kinds of window, so only a
            // visible file dialog counts.
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no file dialog";
    });
}

// Goes through a whole save: choosing the type from the keyboard enables the panel, the Tab button
// is clicked, and accepting both returns the file and writes the delimiter.
TEST(QtPrompt, SaveDialogCarriesThePanelAndReturnsTheChosenFile) {
    QTemporaryDir dir;
    QByteArray delimiter = ",";
    FileChoiceRequest request;
    request.kind = FileDialogKind::SaveAs;
    request.title = QStringLiteral("另存为");
    request.filters =
        QStringList{QStringLiteral("族谱文件 (*.tre)"), QStringLiteral("缩进文件 (*.idt)"),
                    QStringLiteral("逗号分隔文件 (*.csv)"), QStringLiteral("所有文件 (*.*)")};
    request.initialFolder = dir.path();
    request.defaultSuffix = QStringLiteral("tre");
    request.delimiter = &delimiter;
    request.delimitedFilter = kCsvFilter;
    bool checked = false;
    WhenDialogShows([&](QFileDialog& dialog) {
        // The lookups by type and object name below find children only in Qt's own dialog; a
        // native one has no such widgets.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("另存为"));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("族谱文件 (*.tre)"));
        auto* panel = dialog.findChild<DelimiterPanel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Group()->isEnabled());
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // The user steps down the list of types to the delimited files.
        QTest::keyClick(types, Qt::Key_Down);
        // The list starts at the first filter, so two steps down go from 0 through 1 to 2, the
        // delimited type.
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentIndex(), kCsvFilter);
        EXPECT_TRUE(panel->Group()->isEnabled());
        // click() does nothing on a disabled button, so this has to follow the change of type.
        panel->Button(Choice::Tab)->click();
        dialog.selectFile(dir.filePath(QStringLiteral("clan")));
        checked = true;
        // QFileDialog declares accept() protected; through the public QDialog one the virtual call
        // still reaches the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    QtPrompt prompt;
    const std::optional<QString> chosen = prompt.ChooseFile(request);
    EXPECT_TRUE(checked);
    ASSERT_TRUE(chosen.has_value());
    // Only the beginning is compared, since an extension may be added to the bare name "clan".
    EXPECT_TRUE(chosen->startsWith(dir.filePath(QStringLiteral("clan"))));
    EXPECT_EQ(delimiter, "\t");
}

// A name typed without an extension once took the first type's extension
// whatever type was chosen, and a table chosen as CSV came out a workbook.
TEST(QtPrompt, ANameWithoutExtensionTakesThatOfTheTypeChosen) {
    QTemporaryDir dir;
    // `type` is both the filter's index and the number of steps down needed to reach it.
    for (const int type : {0, 1}) {
        FileChoiceRequest request;
        request.kind = FileDialogKind::SaveAs;
        request.filters = QStringList{QStringLiteral("Excel 工作簿 (*.xlsx)"),
                                      QStringLiteral("CSV 表格，UTF-8 (*.csv)")};
        request.initialFolder = dir.path();
        // The same default is given for both types, so the ".csv" expected for type 1 can only
        // come from the chosen filter.
        request.defaultSuffix = QStringLiteral("xlsx");
        WhenDialogShows([&](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(types, nullptr);
            ASSERT_NE(name, nullptr);
            for (int i = 0; i < type; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            name->setText(QStringLiteral("林氏"));
            static_cast<QDialog&>(dialog).accept();
        });
        QtPrompt prompt;
        // Type 0 turns the typed name into one ending in .xlsx, type 1 into one ending in .csv.
        EXPECT_EQ(prompt.ChooseFile(request), dir.filePath(type == 0 ? QStringLiteral("林氏.xlsx")
                                                                     : QStringLiteral("林氏.csv")));
    }
}

// A missing Examples folder used to become the file name of the dialogs,
// and one Enter wrote Examples.tre into the folder above.
TEST(QtPrompt, DialogsStartInTheFolderWithAnEmptyFileName) {
    QTemporaryDir dir;
    // Only "data" exists. "Examples" must fall back to its parent, and "gone/Examples", missing at
    // two levels, must climb twice to the same folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
    struct Case {
        FileDialogKind kind;
        QString initialFolder;
        QString shownFolder;
    } cases[] = {
        {FileDialogKind::Open, dir.filePath(QStringLiteral("data")),
         dir.filePath(QStringLiteral("data"))},
        {FileDialogKind::SaveAs, dir.filePath(QStringLiteral("data")),
         dir.filePath(QStringLiteral("data"))},
        {FileDialogKind::SaveAs, dir.filePath(QStringLiteral("Examples")), dir.path()},
        {FileDialogKind::Open, dir.filePath(QStringLiteral("gone/Examples")), dir.path()},
    };
    for (const Case& c : cases) {
        FileChoiceRequest request;
        request.kind = c.kind;
        request.filters = QStringList{QStringLiteral("族谱文件 (*.tre)")};
        request.initialFolder = c.initialFolder;
        bool checked = false;
        WhenDialogShows([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.directory().absolutePath(), c.shownFolder)
                << c.initialFolder.toStdString();
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The missing last part of the path must not be left behind as a file name.
            EXPECT_EQ(name->text(), QString()) << c.initialFolder.toStdString();
            checked = true;
            static_cast<QDialog&>(dialog).reject();
        });
        QtPrompt prompt;
        EXPECT_FALSE(prompt.ChooseFile(request).has_value());
        // Shows that the callback got through its checks; a rejected dialog alone would give the
        // same empty result.
        EXPECT_TRUE(checked) << c.initialFolder.toStdString();
    }
}

// The kind is left at its default, which the ExistingFile check shows to be that of opening. With
// a single filter listed, index 2 cannot be chosen, and rejecting must leave "|" as it was.
TEST(QtPrompt, CancelledOpenDialogKeepsTheDelimiter) {
    QByteArray delimiter = "|";
    FileChoiceRequest request;
    request.title = QStringLiteral("打开");
    request.filters = QStringList{QStringLiteral("族谱文件 (*.tre)")};
    request.delimiter = &delimiter;
    request.delimitedFilter = kCsvFilter;
    WhenDialogShows([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        static_cast<QDialog&>(dialog).reject();
    });
    QtPrompt prompt;
    EXPECT_FALSE(prompt.ChooseFile(request).has_value());
    EXPECT_EQ(delimiter, "|");
}

} // namespace
