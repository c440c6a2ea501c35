#pragma once

#include <QString>

// The name the example genealogy takes in a workspace.
[[nodiscard]] QString ExampleGenealogyName();

// The folder of the example clan that comes with the program (tree.idt
// and details.tsv, in UTF-8), below the program folder `programDir` as
// Convert is (ConvertProgramPath): programDir/examples/lin-clan, where the
// build lays it out and the installation puts it.  Nothing is touched.
[[nodiscard]] QString ExampleClanFolder(const QString& programDir);
