#pragma once

#include <QString>

// The folder of the running executable, ending with "/".  Needs the
// application object; the current directory plays no part.
[[nodiscard]] QString ProgramFolder();
