#pragma once

#include <QIcon>

// Keldo's program icon, from the pictures built into the program at 16 to
// 256 pixels: the desktop's icon, packaging/icons/keldo.svg, rendered with
// `rsvg-convert -w N -h N` as the installation renders it.
[[nodiscard]] QIcon ProgramIcon();
