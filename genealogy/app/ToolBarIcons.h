#pragma once

#include <QIcon>
#include <QSize>

// The main window's toolbar and menu pictures: the desktop theme's where it
// has them, else our own drawings, 16×15-pixel pictures on a transparent
// ground.
namespace toolbaricons {

inline constexpr QSize kButtonImageSize(16, 15);

QIcon GenealogyManager(); // the 'M' the no-genealogy title points to
QIcon YearConverter();
QIcon AllowMove();
QIcon Find();
QIcon Undo();
QIcon Redo();
QIcon About();
QIcon Guide();

} // namespace toolbaricons
