/*
 * Each dialog goes to the runner in one shared static, or to exec while that is empty; scoped
 * runners swap it and restore it.
 */
#include "ModalDialogs.h"

#include <QDialog>

int ModalDialogs::Run(QDialog& dialog) {
    const Runner& runner = Current();
    return runner ? runner(dialog) : dialog.exec();
}

ModalDialogs::Runner& ModalDialogs::Current() {
    static Runner runner;
    return runner;
}

ModalDialogs::ScopedRunner::ScopedRunner(Runner runner) : m_previous(std::move(Current())) {
    Current() = std::move(runner);
}

ModalDialogs::ScopedRunner::~ScopedRunner() {
    Current() = std::move(m_previous);
}
