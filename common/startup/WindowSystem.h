#pragma once

// Qt ends a program with an abort when it finds no window system to show
// its windows on.  Before the QApplication is made, a program asks here
// whether one is named and, when none is, tells the user in one line.

// True when the environment or the arguments (program name first) name a
// window system: DISPLAY or WAYLAND_DISPLAY, QT_QPA_PLATFORM, or Qt's own
// -platform argument.
[[nodiscard]] bool WindowSystemNamed(int argc, char** argv);

// Writes to stderr, as `command`, that there is no display to open a
// window on; returns the exit status for that, 1.
int TellNoWindowSystem(const char* command);
