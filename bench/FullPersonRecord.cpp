/*
 * Makes a person's fuller record from the id alone, so the same id gives equal records on every
 * call and no state is kept between calls.
 */
#include "FullPersonRecord.h"

PersonRecord FullPersonRecord(qint32 id) {
    PersonRecord record;
    // Every fifth id is female, such as 5 and 10.
    record.sex = id % 5 == 0 ? PersonSex::Female : PersonSex::Male;
    record.courtesyName = QStringLiteral("字%1").arg(id);
    record.artName = QStringLiteral("号%1").arg(id);
    record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿%1").arg(id)},
                         {QStringLiteral("讳"), QStringLiteral("讳%1").arg(id)}};
    // The year is a remainder plus 1, so it starts at 1 and ends at the reign's last year, 30 for
    // 道光 and 34 for 光绪. Id 35 gives 道光6年, 光绪2年 and 咸丰3年. Ids must not be negative, or years below
    // 1 appear.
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
    // Alternates between 0 and 1, matching the two spouses above.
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
