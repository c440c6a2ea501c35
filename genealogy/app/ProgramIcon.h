#pragma once

#include <QIcon>

// Keldo's program icon, from the pictures built into the program (a red
// book cover with a family tree), at 16 to 256 pixels.
[[nodiscard]] QIcon ProgramIcon();
