#pragma once

#include "GenealogyCreation.h"

#include <QString>

// What the user reads when a new genealogy is not made, as the genealogy
// manager says it; empty for Created.
[[nodiscard]] QString GenealogyCreationMessage(const GenealogyCreation& creation);
