#pragma once

#include <QStringList>

class QWidget;

// Every text a user reads in the window of `root` while it is shown: its
// title, and of its visible widgets the labels, buttons, group boxes,
// tabs, list entries of combo boxes, column headers and the cells an item
// view shows beside the entries' own names (its first column, the user's
// words).  Rich text is read as plain text.
[[nodiscard]] QStringList VisibleTexts(const QWidget& root);
