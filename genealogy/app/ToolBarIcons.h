#pragma once

#include <QIcon>
#include <QSize>

// The main window's toolbar pictures, drawn rather than loaded.  Each is a
// 16×15-pixel picture on a transparent ground.
namespace toolbaricons {

inline constexpr QSize kButtonImageSize(16, 15);

QIcon GenealogyManager(); // the 'M' the no-genealogy title points to
QIcon YearConverter();
QIcon AllowMove();
QIcon Find();
QIcon Undo();
QIcon Redo();
QIcon About();

} // namespace toolbaricons
