#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A window directly below the X root window, as the server describes it.
struct TopLevelWindow {
    quint32 id = 0;
    qint64 pid = 0; // _NET_WM_PID; 0 when the window does not say
    QString title;  // _NET_WM_NAME, else WM_NAME
    bool viewable = false;
    QRect geometry; // in root coordinates
};

// Which program's window to take: `pid` 0 and an empty `title` match any.
struct WindowQuery {
    qint64 pid = 0;
    QString title; // a part of the window's title
};

// The index of the window to grab: a viewable window of non-empty size
// whose process and title match, the largest one when several do (a
// program's main window rather than a tool tip).  Nothing when none matches.
std::optional<size_t> ChooseWindow(const std::vector<TopLevelWindow>& windows,
                                   const WindowQuery& query);

// The indexes of the other viewable windows of the chosen window's process,
// such as a message box that would stand in front of it; none when the
// chosen window does not name its process.
std::vector<size_t> OtherWindowsOfItsProgram(const std::vector<TopLevelWindow>& windows,
                                             size_t chosen);
