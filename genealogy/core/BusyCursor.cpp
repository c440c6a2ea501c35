#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

// qGuiApp is the application cast blindly: a tool's QCoreApplication is no
// QGuiApplication, and has no cursor.
BusyCursor::BusyCursor()
    : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (m_shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
