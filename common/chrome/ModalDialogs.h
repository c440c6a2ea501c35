#pragma once

#include <functional>

class QDialog;

// Where the windows run their modal dialogs: QDialog::exec, unless a runner
// is set for a while, as a test sets one to work a dialog through its own
// interface and close it, with no nested event loop to wait in.
class ModalDialogs {
public:
    // Shows `dialog` modally and returns its result (QDialog::DialogCode).
    using Runner = std::function<int(QDialog& dialog)>;

    static int Run(QDialog& dialog);

    // Runs every dialog through `runner` while it lives; they nest.
    class ScopedRunner {
    public:
        explicit ScopedRunner(Runner runner);
        ~ScopedRunner();
        ScopedRunner(const ScopedRunner&) = delete;
        ScopedRunner& operator=(const ScopedRunner&) = delete;

    private:
        Runner m_previous;
    };

private:
    static Runner& Current();
};
