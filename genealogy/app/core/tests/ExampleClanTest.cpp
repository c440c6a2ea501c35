#include "ExampleClan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Where the example is found from a program folder, as the build and an
// installation lay it out.
TEST(ExampleClanFolder, BesideTheProgramElseInTheInstalledDataFolder) {
    const struct {
        const char* laidOut; // the folder holding tree.idt, under the prefix; null for none
        const char* found;
    } cases[] = {
        {"bin/examples/lin-clan", "bin/examples/lin-clan"},
        {"share/keldo/examples/lin-clan", "share/keldo/examples/lin-clan"},
        {nullptr, "bin/examples/lin-clan"},
    };
    for (const auto& [laidOut, found] : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString root = prefix.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("bin")));
        if (laidOut) {
            ASSERT_TRUE(QDir().mkpath(root + QString::fromUtf8(laidOut)));
            QFile tree(root + QString::fromUtf8(laidOut) + QStringLiteral("/tree.idt"));
            ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(ExampleClanFolder(root + QStringLiteral("bin/")), root + QString::fromUtf8(found))
            << (laidOut ? laidOut : "none");
    }
}

} // namespace
