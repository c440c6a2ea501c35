#pragma once

#include "ExportPrivacy.h"

#include <optional>

class Prompt;

// Asks the user of a window which form an export takes, saying what the
// withholding form would hide; none when the user cancels.  A genealogy
// with nobody to withhold is exported whole without a question.
[[nodiscard]] std::optional<ExportPrivacy> AskExportPrivacy(Prompt& prompt,
                                                            const Withholding& withholding);
