/*
 * Checks that the ending of a path picks the hints for loading and saving, and that the file
 * filters come in a fixed order.
 */
#include "DocumentFileTypes.h"

#include <gtest/gtest.h>

TEST(DocumentFileTypes, FollowTheExactExtension) {
    // The last three cases fall back to the tree hints: the match minds case, and ".csv" in a
    // folder's name does not count.
    struct Case {
        const char* path;
        DocumentHint load;
        DocumentHint save;
    } cases[] = {
        {"a.tre", HINT_LOAD_TRE, HINT_SAVE_TRE},      {"a.idt", HINT_LOAD_IDT, HINT_SAVE_IDT},
        {"a.csv", HINT_LOAD_CSV, HINT_SAVE_CSV},      {"a.CSV", HINT_LOAD_TRE, HINT_SAVE_TRE},
        {"family.txt", HINT_LOAD_TRE, HINT_SAVE_TRE}, {"x.csv/abc", HINT_LOAD_TRE, HINT_SAVE_TRE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTypeOf(QString::fromUtf8(c.path)).loadHint, c.load) << c.path;
        EXPECT_EQ(FileTypeOf(QString::fromUtf8(c.path)).saveHint, c.save) << c.path;
    }
    EXPECT_EQ(BuildFilter(), (QStringList{QStringLiteral("Tree Files (*.tre)"),
                                          QStringLiteral("Indent Files (*.idt)"),
                                          QStringLiteral("Comma Delimited Files (*.csv)"),
                                          QStringLiteral("All Files (*.*)")}));
}
