#pragma once

#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

// Gives `window` the input focus, then sends it a press and a release of
// each key in turn, `pauseMs` apart so the program handles one before the
// next.  Keys are named as X names its key symbols ("Down", "KP_Multiply").
// False, with `problem` saying why, when a name is no key symbol or no key
// of the server's keyboard makes it; nothing is sent then.
bool SendKeys(xcb_connection_t* connection, xcb_window_t window, const QStringList& keys,
              int pauseMs, QString& problem);
