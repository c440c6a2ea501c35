/*
 * Checks that the example's folder is built below the program folder, whether or not that ends
 * with a slash.
 */
#include "ExampleClan.h"

#include "Workspace.h"

#include <gtest/gtest.h>

namespace {

// Below the program folder, beside Convert's.
TEST(ExampleClanFolder, BelowTheProgramFolderAsConvert) {
    const struct {
        const char* programDir;
        const char* folder;
    } cases[] = {
        {"/usr/lib/keldo/", "/usr/lib/keldo/examples/lin-clan"},
        {"/opt/build/program", "/opt/build/program/examples/lin-clan"},
    };
    for (const auto& [programDir, folder] : cases) {
        const QString program = QString::fromUtf8(programDir);
        EXPECT_EQ(ExampleClanFolder(program), QString::fromUtf8(folder)) << programDir;
        // Dropping the last two parts leaves the program folder on both sides: examples/lin-clan
        // and Convert/Convert both leave "/usr/lib/keldo".
        EXPECT_EQ(ExampleClanFolder(program).section(QLatin1Char('/'), 0, -3),
                  ConvertProgramPath(program).section(QLatin1Char('/'), 0, -3))
            << programDir;
    }
}

} // namespace
