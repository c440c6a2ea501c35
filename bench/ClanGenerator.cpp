/*
 * Builds a repeatable clan for measurements. One seeded generator first decides the shape of the
 * families and then, in pre-order, the names, so an added or removed draw changes everything drawn
 * after it and makes figures incomparable with earlier runs. The fuller records use no random
 * numbers and depend on the id alone.
 */
#include "ClanGenerator.h"

#include "CodePage.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace {

// MakeName picks single QChars, so each character here must fit one UTF-16 unit and exist in the
// code page it encodes to.
const QString kSurnames = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
const QString kGivenChars = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂"
                                           "文华建国德福寿昌荣贵祖宗世家振兴");

// A small linear congruential generator, so every run builds the same clan.
struct Random {
    std::uint32_t state = 20261221u;
    int Below(int n) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The low bits of
        // such a generator repeat after short periods, so the lowest eight are dropped before the
        // remainder is taken. `n` must be above 0.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
};

QByteArray MakeName(Random& random) {
    QString name = kSurnames.at(random.Below(static_cast<int>(kSurnames.size())));
    // One to three given characters, so a name has two to four with the surname.
    const int given = 1 + random.Below(3);
    for (int i = 0; i < given; ++i)
        name += kGivenChars.at(random.Below(static_cast<int>(kGivenChars.size())));
    return codepage::Encode(name);
}

// Children of each person, grown generation by generation from the founder.
// A mean fan-out of about 1.6 reaches 65,534 persons in about 25 generations.
std::vector<std::vector<int>> GrowFamilies(int persons, Random& random) {
    // The entries sum to 18 over 11 places, a mean of 1.64. The 11 in the draw below must follow
    // the table's length.
    static const int kFanOut[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 4};
    std::vector<std::vector<int>> children(1);
    std::vector<int> generation{0};
    int made = 1;
    while (made < persons) {
        std::vector<int> next;
        for (int parent : generation) {
            const int wanted = kFanOut[random.Below(11)];
            for (int k = 0; k < wanted && made < persons; ++k, ++made) {
                // The new person's own list is added first, so that index `made` exists when a
                // later generation reaches it.
                children.emplace_back();
                children[static_cast<size_t>(parent)].push_back(made);
                next.push_back(made);
            }
        }
        if (next.empty()) // the line died out: let the last generation try again
            next = generation;
        generation = std::move(next);
    }
    return children;
}

} // namespace

TreeItemList GenerateClan(int persons) {
    Random random;
    const std::vector<std::vector<int>> children = GrowFamilies(persons, random);
    TreeItemList list;
    list.Allocate(persons);
    // Entry 0 stands above the clan and has the founder as its one child; persons start at entry
    // 1.
    list.entries[0].childCount = 1;
    std::vector<int> stack{0};
    int index = 0;
    while (!stack.empty()) {
        const int person = stack.back();
        stack.pop_back();
        TreeItemEntry& entry = list.entries[static_cast<size_t>(++index)];
        const auto& own = children[static_cast<size_t>(person)];
        entry.childCount = static_cast<quint16>(own.size());
        entry.text = MakeName(random);
        // Ids follow pre-order, not the indexes of `children`: if 0 has children 1 and 2, and 1
        // has child 3, the visits 0, 1, 3, 2 get ids 1, 2, 3, 4.
        entry.personId = index;
        entry.state = 0;
        // Pushed in reverse, so the first child is popped next and its whole subtree comes before
        // its siblings.
        stack.insert(stack.end(), own.rbegin(), own.rend());
    }
    // A 16-bit count, so `persons` may not exceed 65,535.
    list.count = static_cast<quint16>(index);
    return list;
}

// The remainders keep each year within its reign. Id 12 gives 道光13年, 光绪13年, 咸丰2年 and 同治13年, with
// mother 0.
PersonRecord FullPersonRecord(qint32 id) {
    PersonRecord record;
    record.sex = id % 5 == 0 ? PersonSex::Female : PersonSex::Male;
    record.courtesyName = QStringLiteral("字%1").arg(id);
    record.artName = QStringLiteral("号%1").arg(id);
    record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿%1").arg(id)},
                         {QStringLiteral("讳"), QStringLiteral("讳%1").arg(id)}};
    record.spouses = {{QStringLiteral("原配"),
                       QStringLiteral("陈"),
                       QStringLiteral("氏"),
                       QStringLiteral("漳州某公之女"),
                       QStringLiteral("道光%1年").arg(id % 30 + 1),
                       QStringLiteral("光绪%1年").arg(id % 34 + 1),
                       QStringLiteral("后山祖茔"),
                       {}},
                      {QStringLiteral("继配"),
                       QStringLiteral("王"),
                       QStringLiteral("氏"),
                       {},
                       QStringLiteral("咸丰%1年").arg(id % 11 + 1),
                       {},
                       {},
                       QStringLiteral("生二子")}};
    record.mother = id % 2;
    record.events = {{QStringLiteral("迁居"),
                      QStringLiteral("同治%1年").arg(id % 13 + 1),
                      QStringLiteral("厦门"),
                      {}},
                     {QStringLiteral("任职"), {}, QStringLiteral("福州"), QStringLiteral("知县")},
                     {QStringLiteral("科举"),
                      QStringLiteral("光绪%1年").arg(id % 34 + 1),
                      {},
                      QStringLiteral("秀才")}};
    return record;
}
