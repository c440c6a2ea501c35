#pragma once

#include <QString>

// The name the example genealogy takes in a workspace.
[[nodiscard]] QString ExampleGenealogyName();

// The folder of the example clan that comes with the program (tree.idt
// and details.tsv, in UTF-8), found from the program folder `programDir`
// (ending with "/") as Convert is: programDir/examples/lin-clan, where the
// build lays it out, else programDir/../share/keldo/examples/lin-clan, the
// data folder of an installed program.  The first of them when neither
// holds tree.idt.  Nothing is made.
[[nodiscard]] QString ExampleClanFolder(const QString& programDir);
