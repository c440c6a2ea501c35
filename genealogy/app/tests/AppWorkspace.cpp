/*
 * Gives the window tests a private workspace and stands in for the user at messages and modal
 * dialogs. The fixtures build on each other: AppWorkspace prepares folders and environment first,
 * then the derived fixtures create the document and the view or frame on top, and take them down
 * in reverse. TreBytes builds tree files by hand, so tests can compare what the program writes
 * with bytes it did not make.
 */
#include "AppWorkspace.h"

#include "LittleEndianWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSettings>
#include <QTest>

#include <utility>

PromptAnswer ModalScriptedPrompt::Ask(const QString& text, const QString& caption,
                                      PromptButtons buttons, PromptIcon icon) {
    // The answer is fixed before any event runs, so a message raised by a timer meanwhile cannot
    // take it.
    const PromptAnswer answer = ScriptedPrompt::Ask(text, caption, buttons, icon);
    if (m_eventsMs > 0 && !m_bShowing) {
        // Set back when the wait ends; until then a nested message skips the wait.
        const QScopedValueRollback showing(m_bShowing, true);
        QTest::qWait(m_eventsMs);
    }
    return answer;
}

ModalDialogWatch::ModalDialogWatch() = default;

void ModalDialogWatch::Expect(std::function<void(QDialog&)> inspect) {
    m_inspect = std::move(inspect);
}

int ModalDialogWatch::Take(QDialog& dialog) {
    // Emptied before the dialog is worked, so each Expect serves one dialog and a second one
    // opened during the inspection fails the test.
    const std::function<void(QDialog&)> inspect = std::exchange(m_inspect, nullptr);
    if (!inspect) {
        ADD_FAILURE() << "an unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    ++m_nSeen;
    // open() returns at once, unlike exec(), so the inspection can run in this same call.
    dialog.open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    inspect(dialog);
    // A dialog the inspection did not answer is cancelled.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void AppWorkspace::SetUp() {
    ASSERT_TRUE(m_home.isValid());
    ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("data")));
    ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("runtime")));
    // The environment must be in place before a derived fixture builds its document.
    qputenv("KELDO_HOME", m_home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", (m_home.path() + QStringLiteral("/runtime")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.path() + QStringLiteral("/settings"));
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_home.path());
}

void AppWorkspace::TearDown() {
    // Leaves the temporary folder before it is removed with the fixture.
    QDir::setCurrent(m_previousDir);
    qunsetenv("KELDO_HOME");
}

QString AppWorkspace::DataPath(const QString& name) const {
    return m_home.path() + QStringLiteral("/data/") + name;
}

// SetUp makes no config/ folder, so this file exists only once something has written it.
QString AppWorkspace::ConfigPath() const {
    return m_home.path() + QStringLiteral("/config/sys.cfg");
}

void AppWorkspace::WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray AppWorkspace::FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// After the count comes a nameless record of the same widths as a person's, so an empty list still
// gives 14 bytes. A person ends with the four bytes of the id.
QByteArray AppWorkspace::TreBytes(const std::vector<const char*>& names) {
    const auto count = static_cast<quint32>(names.size());
    QByteArray bytes;
    AppendLittleEndian(bytes, count, 2);
    AppendLittleEndian(bytes, count, 2); // the sentinel's children: every person
    AppendLittleEndian(bytes, 0, 2);
    AppendLittleEndian(bytes, 0x20, 4);
    AppendLittleEndian(bytes, 0, 4);
    quint32 id = 0;
    for (const char* name : names) {
        const QByteArray text = Gb(name);
        AppendLittleEndian(bytes, 0, 2);
        AppendLittleEndian(bytes, static_cast<quint32>(text.size()), 2);
        bytes.append(text);
        AppendLittleEndian(bytes, 0, 4);
        AppendLittleEndian(bytes, ++id, 4);
    }
    return bytes;
}

void DocumentWorkspace::SetUp() {
    AppWorkspace::SetUp();
    doc = std::make_unique<CKeldoDoc>(prompt);
    view = std::make_unique<CKeldoView>(doc.get());
    view->OnInitialUpdate();
    // The listener refers to `window`, a member that outlives the document.
    doc->SetTitleListener([this](const QString& title) { window.setWindowTitle(title); });
}

void DocumentWorkspace::TearDown() {
    // The view was given the document's bare pointer, so it goes first.
    view.reset();
    doc.reset();
    AppWorkspace::TearDown();
}

void FrameWorkspace::SetUp() {
    AppWorkspace::SetUp();
    doc = std::make_unique<CKeldoDoc>(prompt);
    frame = std::make_unique<CMainFrame>(doc.get());
    ASSERT_TRUE(frame->LoadFrame());
    frame->InitialUpdateFrame();
}

void FrameWorkspace::TearDown() {
    // The frame was given the document's bare pointer too and must not outlive it.
    frame.reset();
    doc.reset();
    AppWorkspace::TearDown();
}
