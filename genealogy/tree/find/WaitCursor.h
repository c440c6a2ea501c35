#pragma once

#include <QApplication>

// Shows the wait cursor while it lives: for the loads and reads of a whole
// clan, which take a moment the user should see.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
