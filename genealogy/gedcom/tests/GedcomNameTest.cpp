#include "GedcomName.h"
#include "GedcomExport.h"
#include "GedcomImport.h"
#include "GedcomTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct NameCase {
    const char* text;  // as the tree holds it
    const char* value; // the GEDCOM NAME value
    const char* given; // GIVN, for names written with blanks
    const char* surname;
    const char* suffix; // NSFX: a woman's title, "Jr."
};

// Western names lost all but their first letter to the surname, and Greek
// or Cyrillic ones their blank; a woman known as 陈氏 was given the name 氏.
// A reader takes what follows the surname for a given name unless GIVN
// says there is none.
const NameCase kNames[] = {
    {"张德明", "德明 /张/", "", "", ""},
    {"欧阳修", "修 /欧阳/", "", "", ""},
    {"陈氏", "/陈/氏", "", "陈", "氏"},
    {"欧阳氏", "/欧阳/氏", "", "欧阳", "氏"},
    {"王夫人", "/王/夫人", "", "王", "夫人"},
    {"约翰·史密斯", "翰·史密斯 /约/", "", "", ""},
    {"Ingeman Smith", "Ingeman /Smith/", "Ingeman", "Smith", ""},
    {"Anna Maria van Dijk", "Anna Maria van /Dijk/", "Anna Maria van", "Dijk", ""},
    {"Lewis Garner Sr", "Lewis /Garner/ Sr", "Lewis", "Garner", "Sr"},
    {"Dr.  Charles J. Егоров", "Dr.  Charles J. /Егоров/", "Dr.  Charles J.", "Егоров", ""},
    {"Νίκος Παπαδόπουλος", "Νίκος /Παπαδόπουλος/", "Νίκος", "Παπαδόπουλος", ""},
    {"Иван Петров", "Иван /Петров/", "Иван", "Петров", ""},
    {"محمد علي", "محمد /علي/", "محمد", "علي", ""},
    {"عبد\u00A0الله", "عبد\u00A0الله", "عبد\u00A0الله", "", ""},
    {"Ingeman", "Ingeman", "Ingeman", "", ""},
};

TEST(GedcomName, NamesKeepTheirScriptsOrderOutAndBack) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.text);
        std::string value;
        GedcomName::Of(c.text).AppendValue(value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(NameFromGedcom(QString::fromUtf8(c.value)).toStdString(), c.text);

        const std::optional<QByteArray> bytes =
            ExportGedcom(ContentOf({{1, c.text, 1}}), WesternDigitsDate);
        ASSERT_TRUE(bytes);
        const std::vector<std::string> lines = GedcomLinesOf(*bytes);
        const auto has = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_TRUE(has(std::string("1 NAME ") + c.value));
        EXPECT_EQ(has(std::string("2 GIVN ") + c.given), *c.given != '\0');
        EXPECT_EQ(has(std::string("2 SURN ") + c.surname), *c.surname != '\0');
        EXPECT_EQ(has(std::string("2 NSFX ") + c.suffix), *c.suffix != '\0');
        EXPECT_EQ(has("2 GIVN"), *c.suffix != '\0' && !IsSpacedScript(c.text));
        const GedcomImport back = ImportGedcom(*bytes, WesternDigitsDate);
        ASSERT_TRUE(back.problem.ok());
        EXPECT_EQ(DescribeContent(back.content),
                  (std::vector<std::string>{std::string("1 ") + c.text + " #1"}));
        EXPECT_TRUE(back.report.UnheldCounts().empty());
    }
}

// Files of other programs give the parts of Western names with blanks.
TEST(GedcomName, ImportJoinsWesternPartsWithBlanksAndChineseWithout) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ingeman /Smith/", "Ingeman Smith"},
        {"/Smith/ Jr.", "Smith Jr."},
        {"عبد\u00A0الله //", "عبد\u00A0الله"},
        {"Dr.  Charles J. /Егоров/", "Dr.  Charles J. Егоров"},
        {"Νίκος /Παπαδόπουλος/", "Νίκος Παπαδόπουλος"},
        {"德明 /张/", "张德明"},
        {"德明/张/", "张德明"},
        {"张德明", "张德明"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NameFromGedcom(QString::fromUtf8(value)).toStdString(), text) << value;
}

} // namespace
