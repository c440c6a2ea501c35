/*
 * Checks how a family is divided into the sections of a book, on one tree of eight people.
 * SectionOpeners picks those who start a section; SectionsOf cuts the tree at such people and
 * gives each section a title and a tree of its own. Branch names reach both as a function from
 * person id to name, and sexes are marked on the tree beforehand, so no database is needed.
 */
#include "BookSections.h"
#include "BookTestTrees.h"
#include "BookTree.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

// 林甲 with three sons; the first and second have two and one sons, the
// third is a daughter when the records say so.  Ids 1..8 in tree order,
// indexes 0..7.
TreeItemList Family() {
    // The number is the generation: an entry is a child of the nearest one before it that is a
    // generation higher, so 林己 at 3 belongs to 林戊 at 2.
    return ListOf({{1, "林甲"},
                   {2, "林乙"},
                   {3, "林丙"},
                   {3, "林丁"},
                   {2, "林戊"},
                   {3, "林己"},
                   {2, "林庚"},
                   {3, "林辛"}});
}

// branches and daughters hold person ids, scope and openers tree indexes, which are one less: {5,
// "二房"} names 林戊, who is opener 4. A scope of -1 is the whole tree.
struct OpenersCase {
    const char* what;
    BookSections rule;
    int scope;
    std::map<qint32, const char*> branches;
    std::vector<qint32> daughters;
    std::vector<int> openers;
};

// Only the daughters get a record; the others are left without one and count as sons.
BookTree MarkedFamily(const std::vector<qint32>& daughters) {
    BookTree tree = *BookTree::FromItemList(Family());
    PersonRecordStore::Records records;
    for (qint32 id : daughters)
        records[id].sex = PersonSex::Female;
    tree.MarkRecords(records);
    return tree;
}

BranchOf BranchesFrom(const std::map<qint32, const char*>& branches) {
    // The map is copied into the function, which therefore does not depend on the caller's map. An
    // id that is not in it gives an empty name: no branch of his own.
    return [branches](qint32 id) {
        const auto found = branches.find(id);
        return found == branches.end() ? QString() : QString::fromUtf8(found->second);
    };
}

} // namespace

TEST(BookSections, OpenersAreTheMenWhoNameANewBranch) {
    // With scope 4, 林戊's line, only 林己 (id 6, index 5) opens a section, as 林乙 lies outside. With
    // scope 2, 林丙 repeats the 长房 of his father above the scope, so nothing opens.
    const std::vector<OpenersCase> cases = {
        {"nobody sets a branch", BookSections::Branches, -1, {}, {}, {}},
        {"two sons", BookSections::Branches, -1, {{2, "长房"}, {5, "二房"}}, {}, {1, 4}},
        {"a grandson repeats his father's",
         BookSections::Branches,
         -1,
         {{2, "长房"}, {3, "长房"}},
         {},
         {1}},
        {"blanks around the name do not count",
         BookSections::Branches,
         -1,
         {{2, " 长房"}, {3, "长房 "}},
         {},
         {1}},
        {"a branch within a branch",
         BookSections::Branches,
         -1,
         {{2, "长房"}, {3, "长房一支"}},
         {},
         {1, 2}},
        {"the founder's own", BookSections::Branches, -1, {{1, "长房"}, {2, "长房"}}, {}, {0}},
        {"a daughter opens none", BookSections::Branches, -1, {{7, "三房"}}, {7}, {}},
        {"only within the scope", BookSections::Branches, 4, {{2, "长房"}, {6, "二房"}}, {}, {5}},
        {"inherited from above the scope",
         BookSections::Branches,
         2,
         {{2, "长房"}, {3, "长房"}},
         {},
         {}},
        {"the founder's sons", BookSections::Sons, -1, {}, {}, {1, 4, 6}},
        {"a chosen man's sons", BookSections::Sons, 1, {}, {}, {2, 3}},
        {"sons, not daughters", BookSections::Sons, -1, {}, {5}, {1, 6}},
        {"no sons", BookSections::Sons, 2, {}, {}, {}},
        {"not divided", BookSections::None, -1, {{2, "长房"}}, {}, {}},
    };
    for (const OpenersCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BookTree tree = MarkedFamily(c.daughters);
        EXPECT_EQ(SectionOpeners(tree, c.scope, c.rule, BranchesFrom(c.branches)), c.openers);
    }
}

TEST(BookSections, ReadsTheCommandLineNames) {
    EXPECT_EQ(BookSectionsFromName(QStringLiteral("branches")), BookSections::Branches);
    EXPECT_EQ(BookSectionsFromName(QStringLiteral("sons")), BookSections::Sons);
    // "none" is no accepted name: the answer is nullopt, not BookSections::None.
    EXPECT_EQ(BookSectionsFromName(QStringLiteral("none")), std::nullopt);
}

namespace {

QStringList NamesOf(const BookTree& tree) {
    QStringList names;
    for (int i = 0; i < tree.Size(); ++i)
        names << tree.At(i).name + tree.At(i).goesOnIn;
    return names;
}

} // namespace

TEST(BookSections, EachSectionStopsAtTheNextOpener) {
    const BookTree tree = MarkedFamily({});
    const std::vector<BookSection> sections =
        SectionsOf(tree, -1, BookSections::Branches,
                   BranchesFrom({{2, "长房"}, {3, "长房一支"}, {5, "二房"}}));
    // An opener stands twice, as a leaf in the section above and as the root of his own: 8 people
    // and 3 openers make the 5 + 3 + 1 + 2 entries below.
    ASSERT_EQ(sections.size(), 4U);
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"总世系", {"林甲", "林乙见长房", "林戊见二房", "林庚", "林辛"}},
        {"长房", {"林乙", "林丙见长房一支", "林丁"}},
        {"长房一支", {"林丙"}},
        {"二房", {"林戊", "林己"}},
    };
    for (size_t s = 0; s < sections.size(); ++s) {
        EXPECT_EQ(sections[s].title, QString::fromUtf8(expected[s].first));
        QStringList names;
        for (const char* name : expected[s].second)
            names << QString::fromUtf8(name);
        EXPECT_EQ(NamesOf(sections[s].tree), names);
    }
    // A section keeps the man's place in the family and his father's name.
    const BookTree& second = sections[1].tree;
    EXPECT_EQ(second.FatherOutside(), QStringLiteral("林甲"));
    EXPECT_EQ(second.BranchName(), QStringLiteral("林乙"));
    EXPECT_EQ(second.Roots(), std::vector<int>{0});
    EXPECT_EQ(second.At(0).rank, 1);
    // The count includes himself and the brothers 林戊 and 林庚, though neither is in this section.
    EXPECT_EQ(second.At(0).brotherCount, 3);
    EXPECT_EQ(second.At(0).childCount, 2);
    EXPECT_EQ(second.At(1).childCount, 0); // his line goes on in 长房一支
    // Indexes start anew in a section (林乙 0, 林丙 1, 林丁 2), while generations go on counting from
    // the founder.
    EXPECT_EQ(second.Child(0, 1), 2);
    EXPECT_EQ(second.FirstGeneration(), 2);
    EXPECT_EQ(second.LastGeneration(), 3);
}

TEST(BookSections, NamesOneBranchOfTwoMenAfterEach) {
    const BookTree tree = MarkedFamily({});
    // 林丙 and 林己 have different fathers and neither inherits the name from above, so both open a
    // section; their own names tell the titles apart.
    const std::vector<BookSection> sections =
        SectionsOf(tree, -1, BookSections::Branches, BranchesFrom({{3, "长房"}, {6, "长房"}}));
    QStringList titles;
    for (const BookSection& section : sections)
        titles << section.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("总世系"), QStringLiteral("长房（林丙）"),
                                   QStringLiteral("长房（林己）")}));
}

TEST(BookSections, TheChosenManStandsAboveHisSons) {
    const BookTree tree = MarkedFamily({});
    // Scope 1 is 林乙. Dividing by sons asks for no branch names, so an empty function will do.
    const std::vector<BookSection> sections = SectionsOf(tree, 1, BookSections::Sons, {});
    ASSERT_EQ(sections.size(), 3U);
    EXPECT_EQ(NamesOf(sections[0].tree),
              (QStringList{QStringLiteral("林乙"), QStringLiteral("林丙见林丙支"),
                           QStringLiteral("林丁见林丁支")}));
    EXPECT_EQ(sections[1].title, QStringLiteral("林丙支"));
    EXPECT_EQ(sections[2].title, QStringLiteral("林丁支"));
}

TEST(BookSections, AScopeThatOpensABranchHasNothingAboveIt) {
    const BookTree tree = MarkedFamily({});
    const std::vector<BookSection> sections =
        SectionsOf(tree, 1, BookSections::Branches, BranchesFrom({{2, "长房"}}));
    // 林乙 is both the root of the scope and an opener, so a general section would have nobody in
    // it; his own holds him and his two children.
    ASSERT_EQ(sections.size(), 1U);
    EXPECT_EQ(sections[0].title, QStringLiteral("长房"));
    EXPECT_EQ(NamesOf(sections[0].tree).size(), 3);
    // Not divided, the one section is the whole scope.
    const std::vector<BookSection> whole = SectionsOf(tree, -1, BookSections::None, {});
    ASSERT_EQ(whole.size(), 1U);
    EXPECT_EQ(whole[0].title, QString());
    EXPECT_EQ(whole[0].tree.Size(), tree.Size());
}
