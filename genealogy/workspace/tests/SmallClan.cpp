/*
 * Builds the sample by parsing indented text into a tree, numbering its two entries from index 1,
 * and adding details for the first person only.
 */
#include "SmallClan.h"

#include "CodePage.h"
#include "IndentFormat.h"

#include <gtest/gtest.h>

GenealogyContent SmallClan() {
    GenealogyContent content;
    EXPECT_TRUE(ParseIndentBytes(codepage::FromUtf8("1.\t林甲\n1.1\t林乙\n"), content.tree).ok());
    content.tree.entries[1].personId = 1;
    content.tree.entries[2].personId = 2;
    PersonFields fields;
    fields.personName = codepage::FromUtf8("林甲");
    fields.birth = codepage::FromUtf8("道光十二年");
    content.records.emplace(1, fields);
    return content;
}
