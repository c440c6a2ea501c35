#pragma once

#include <QIcon>

// Convert's program icon, drawn at the sizes a window and the about box use.
QIcon ConvertIcon();
