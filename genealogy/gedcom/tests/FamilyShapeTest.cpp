/*
 * Builds small trees from (level, name, person id) nodes and compares the persons, generations and
 * family links that FamilyShape derives from them. Persons are numbered from 0, while the tree's
 * entries are numbered from 1.
 */
#include "FamilyShape.h"
#include "GedcomTesting.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

// A span has no == of its own; a vector can be compared and printed by the test macros.
std::vector<int> ListOf(std::span<const int> persons) {
    return {persons.begin(), persons.end()};
}

struct ShapeCase {
    const char* what;
    std::vector<TestNode> nodes;
    // For each person: its first entry, generation, children and parents.
    struct Expected {
        // Counted from 1, unlike the person numbers in `children` and `parents`.
        int firstEntry;
        int generation;
        std::vector<int> children;
        std::vector<int> parents;
    };
    std::vector<Expected> persons;
};

TEST(FamilyShape, NumbersPersonsByFirstNodeAndLinksEachPairOnce) {
    // In the first case the nodes have ids 1, 2, 4, 3, 4, so 孙 at entry 3 is person 2 and 丙 at
    // entry 4 is person 3. The second 孙 adds no person, only 丙 as another parent, giving 孙 the
    // parents {1, 3}.
    const ShapeCase cases[] = {
        {"a grandson in both sons' branches",
         {{1, "甲", 1}, {2, "乙", 2}, {3, "孙", 4}, {2, "丙", 3}, {3, "孙", 4}},
         {{1, 1, {1, 3}, {}}, {2, 2, {2}, {0}}, {3, 3, {}, {1, 3}}, {4, 2, {2}, {0}}}},
        {"the same son twice under one father",
         {{1, "甲", 1}, {2, "乙", 2}, {2, "丙", 3}, {2, "乙", 2}},
         {{1, 1, {1, 2}, {}}, {2, 2, {}, {0}}, {3, 2, {}, {0}}}},
        {"nodes without a person id are persons of their own",
         {{1, "甲", 0}, {2, "乙", 0}, {1, "甲", 0}},
         {{1, 1, {1}, {}}, {2, 2, {}, {0}}, {3, 1, {}, {}}}},
        // 孙 comes first under 丙, then under 乙, who came first of the two:
        // 丙's is his own family.
        {"parents in the order of the child's nodes",
         {{1, "甲", 1}, {2, "乙", 2}, {1, "丙", 3}, {2, "孙", 4}, {1, "乙", 2}, {2, "孙", 4}},
         {{1, 1, {1}, {}}, {2, 2, {3}, {0}}, {3, 1, {3}, {}}, {4, 2, {}, {2, 1}}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GenealogyContent content = ContentOf(c.nodes);
        const std::vector<int> levels = content.tree.Levels();
        // Levels() is empty for a broken tree, which would leave nothing to build the shape from.
        ASSERT_FALSE(levels.empty());
        const FamilyShape shape(content.tree, levels);
        // Must hold before the loop, which uses the shape's person numbers as indexes into the
        // expected list.
        ASSERT_EQ(shape.Count(), static_cast<int>(c.persons.size()));
        for (int p = 0; p < shape.Count(); ++p) {
            SCOPED_TRACE(p);
            const ShapeCase::Expected& expected = c.persons[static_cast<size_t>(p)];
            EXPECT_EQ(shape.FirstEntry(p), expected.firstEntry);
            EXPECT_EQ(shape.Generation(p), expected.generation);
            EXPECT_EQ(ListOf(shape.Children(p)), expected.children);
            EXPECT_EQ(ListOf(shape.Parents(p)), expected.parents);
        }
    }
}

} // namespace
