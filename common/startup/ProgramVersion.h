#pragma once

// The release of the programs and tools, as "0.1".
[[nodiscard]] const char* KeldoVersion();
