#pragma once

#include "GbText.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "MainFrame.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The scripted prompt, whose messages can run the event loop while they
// are up, as a modal message box does: the timers of the windows fire
// behind it.  A message shown meanwhile is recorded and answered at once.
class ModalScriptedPrompt : public ScriptedPrompt {
public:
    // Each message runs the event loop for `milliseconds`; 0 (the start)
    // runs none.
    void RunEventsWhileShown(int milliseconds) { m_eventsMs = milliseconds; }
    PromptAnswer Ask(const QString& text, const QString& caption, PromptButtons buttons,
                     PromptIcon icon) override;

private:
    int m_eventsMs = 0;
    bool m_bShowing = false;
};

// A workspace of its own for each test: KELDO_HOME with an empty data/,
// the runtime folder of the single-instance lock and the settings folder
// all inside one temporary folder, and the current directory there too.
class AppWorkspace : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Home() const { return m_home.path(); }
    QString DataPath(const QString& name) const;
    QString ConfigPath() const;
    // Writes `bytes` to `path`, creating its folder.
    static void WriteFile(const QString& path, const QByteArray& bytes);
    static QByteArray FileBytes(const QString& path);
    // A binary tree file of top-level persons named `names` (UTF-8), ids 1...
    static QByteArray TreBytes(const std::vector<const char*>& names);

    ModalScriptedPrompt prompt;

private:
    QTemporaryDir m_home;
    QString m_previousDir;
};

// A workspace with a genealogy document, its initialised tree view and a
// main window to title.
class DocumentWorkspace : public AppWorkspace {
protected:
    void SetUp() override;
    void TearDown() override;

    QWidget window;
    std::unique_ptr<CKeldoDoc> doc;
    std::unique_ptr<CKeldoView> view;
};

// A workspace with a genealogy document and its main window, built and
// given its first update as the program does, not yet shown.
class FrameWorkspace : public AppWorkspace {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CKeldoDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

// Takes the next modal dialog a window runs: it is shown, `inspect` works it
// through its interface, and it is cancelled unless `inspect` closed it.  A dialog run while
// nothing is expected fails the test and is cancelled.  Watching ends with the object.
class ModalDialogWatch {
public:
    ModalDialogWatch();
    void Expect(std::function<void(QDialog&)> inspect);
    int DialogsSeen() const { return m_nSeen; }

private:
    int Take(QDialog& dialog);

    std::function<void(QDialog&)> m_inspect;
    int m_nSeen = 0;
    ModalDialogs::ScopedRunner m_runner{[this](QDialog& dialog) { return Take(dialog); }};
};
