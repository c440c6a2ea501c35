/*
 * Runs the counting and the withholding on one small clan whose four persons cover the treatments:
 * dead, private, living, and dead with a living widow. Each test builds its own clan, since
 * Withhold changes it in place. Most pass the shipped calendar, and the last passes none.
 */
#include "ExportPrivacy.h"

#include "CodePage.h"
#include "GenealogyContent.h"
#include "IndentFormat.h"
#include "ShippedDates.h"

#include <gtest/gtest.h>

namespace {

// A fixed day, so that who counts as living does not depend on when the tests run.
const QDate kToday(2027, 1, 4);

// Everybody gets the same description, so a test can tell a stripped row from a kept one. An empty
// `death` means that none is recorded.
PersonFields Fields(const char* name, const char* birth, const char* death) {
    PersonFields fields;
    fields.personName = codepage::FromUtf8(name);
    fields.birth = codepage::FromUtf8(birth);
    fields.death = codepage::FromUtf8(death);
    fields.description = codepage::FromUtf8("生平");
    return fields;
}

// The wife has no death date, which leaves her birth to decide whether she is living; the origin
// is there to be cleared.
PersonSpouse Wife(const char* surname, const char* birth) {
    PersonSpouse wife;
    wife.surname = QString::fromUtf8(surname);
    wife.birth = QString::fromUtf8(birth);
    wife.origin = QStringLiteral("泉州某公之女");
    return wife;
}

// 林甲 (1, long dead); his son 林乙 (2, 私密, two wives); 林乙's sons 林丙
// (3, living, by the first wife) and 林丁 (4, dead, by the second, whose
// own wife is living).
GenealogyContent Clan() {
    GenealogyContent content;
    EXPECT_TRUE(ParseIndentBytes(codepage::FromUtf8("1.\t林甲\n1.1\t林乙\n1.1.1\t林丙\n"
                                                    "1.1.2\t林丁\n"),
                                 content.tree)
                    .ok());
    // Entries are numbered from 1 in pre-order, so here the person id equals the entry number:
    // entry 2 is 林乙 and entries 3 and 4 are his sons.
    for (int i = 1; i <= 4; ++i)
        content.tree.entries[static_cast<size_t>(i)].personId = i;
    content.records.emplace(1, Fields("林甲", "道光十二年", "光绪元年"));
    content.records.emplace(2, Fields("林乙", "1930年", ""));
    content.records.emplace(3, Fields("林丙", "1990年", ""));
    content.records.emplace(4, Fields("林丁", "1950年", "2000年"));

    PersonRecord hidden;
    hidden.privacy = PersonPrivacy::Private;
    hidden.spouses = {Wife("陈氏", "1931年"), Wife("王氏", "1940年")};
    content.personRecords.emplace(2, hidden);

    PersonRecord living;
    living.courtesyName = QStringLiteral("子明");
    living.residence = QStringLiteral("厦门");
    living.spouses = {Wife("黄", "1992年")};
    living.events = {
        {QStringLiteral("迁居"), QStringLiteral("2010年"), QStringLiteral("厦门"), QString()}};
    living.citations = {{1, QStringLiteral("卷二"), QString()}};
    // An index into the spouses of 林乙: 0 is 陈氏, and the 1 given to 林丁 below is 王氏.
    living.mother = 0;
    content.personRecords.emplace(3, living);

    PersonRecord dead;
    dead.spouses = {Wife("郑", "1955年")};
    dead.mother = 1;
    content.personRecords.emplace(4, dead);
    return content;
}

TEST(ExportPrivacyTest, CountsWithoutTouchingTheGenealogy) {
    const GenealogyContent content = Clan();
    // The living one is 林丙 and the hidden one 林乙, who has no death date either but is private
    // first. The widow of 林丁 is not a person of the tree and adds nothing.
    EXPECT_EQ(CountWithheld(content, &ShippedDates(), kToday), (Withholding{1, 1}));
    EXPECT_EQ(content.records.size(), 4U);
    EXPECT_EQ(WithholdingSummary({3, 1}),
              QStringLiteral("将隐去在世者 3 人的生卒、地点和备注，略去私密者 1 人。"));
    EXPECT_EQ(WithholdingSummary({1, 0}), QStringLiteral("将隐去在世者 1 人的生卒、地点和备注。"));
    EXPECT_EQ(WithholdingSummary({0, 2}), QStringLiteral("将略去私密者 2 人。"));
}

TEST(ExportPrivacyTest, LeavesOutThePrivateButKeepsTheirDescendantsInPlace) {
    GenealogyContent content = Clan();
    EXPECT_EQ(Withhold(content, &ShippedDates(), kToday), (Withholding{1, 1}));

    ASSERT_EQ(content.tree.count, 4);
    EXPECT_EQ(codepage::Decode(content.tree.entries[2].text), QStringLiteral("（不公开）"));
    // The hidden node still claims its two children; with 0 here the sons would lose their place
    // below it.
    EXPECT_EQ(content.tree.entries[2].childCount, 2);
    EXPECT_EQ(codepage::Decode(content.tree.entries[3].text), QStringLiteral("林丙"));
    EXPECT_FALSE(content.records.contains(2));
    EXPECT_FALSE(content.personRecords.contains(2));
    // The mothers were the hidden father's wives: nobody names them now.
    EXPECT_EQ(content.personRecords.at(3).mother, std::nullopt);
    EXPECT_EQ(content.personRecords.at(4).mother, std::nullopt);
}

TEST(ExportPrivacyTest, GivesTheLivingTheirNamesOnly) {
    GenealogyContent content = Clan();
    (void)Withhold(content, &ShippedDates(), kToday);

    const PersonFields& fields = content.records.at(3);
    EXPECT_EQ(fields.personName, codepage::FromUtf8("林丙"));
    EXPECT_TRUE(fields.birth.isEmpty());
    EXPECT_TRUE(fields.description.isEmpty());
    const PersonRecord& record = content.personRecords.at(3);
    // The courtesy name counts among the names, so it survives while the residence beside it goes.
    EXPECT_EQ(record.courtesyName, QStringLiteral("子明"));
    EXPECT_TRUE(record.residence.isEmpty());
    EXPECT_TRUE(record.events.empty());
    EXPECT_TRUE(record.citations.empty());
    ASSERT_EQ(record.spouses.size(), 1U);
    EXPECT_EQ(record.spouses[0].surname, QStringLiteral("黄"));
    EXPECT_TRUE(record.spouses[0].birth.isEmpty());
    EXPECT_TRUE(record.spouses[0].origin.isEmpty());
}

TEST(ExportPrivacyTest, KeepsTheDeadButNotTheirLivingWidowsDates) {
    GenealogyContent content = Clan();
    (void)Withhold(content, &ShippedDates(), kToday);

    // Compared with a newly built clan, which shows that the whole row of 林甲 is unchanged.
    EXPECT_EQ(content.records.at(1), Clan().records.at(1));
    EXPECT_EQ(content.records.at(4).birth, codepage::FromUtf8("1950年"));
    EXPECT_EQ(content.records.at(4).description, codepage::FromUtf8("生平"));
    // Born in 1955 with no death recorded, she counts as living in early 2027, although her
    // husband died in 2000.
    const PersonSpouse& widow = content.personRecords.at(4).spouses.at(0);
    EXPECT_EQ(widow.surname, QStringLiteral("郑"));
    EXPECT_TRUE(widow.birth.isEmpty());
}

TEST(ExportPrivacyTest, TheLivingFirstSpouseLosesHerDatesInTheDetailsToo) {
    GenealogyContent content = Clan();
    // The clan leaves this field empty, so it is filled first; otherwise the check below would
    // pass without anything being cleared.
    content.records.at(4).spouseBirth = codepage::FromUtf8("1955年");
    (void)Withhold(content, &ShippedDates(), kToday);
    EXPECT_TRUE(content.records.at(4).spouseBirth.isEmpty());
}

TEST(ExportPrivacyTest, WithoutACalendarOnlyTheUsersWordMakesSomebodyLiving) {
    GenealogyContent content = Clan();
    // The mark wins over the recorded death in 2000, since without a calendar no date is read.
    content.personRecords.at(4).living = true;
    // The same numbers as with the calendar, but for another person: 林丁 is now the living one, and
    // 林丙, born in 1990 but unmarked, keeps his row.
    EXPECT_EQ(Withhold(content, nullptr, kToday), (Withholding{1, 1}));
    EXPECT_TRUE(content.records.at(4).birth.isEmpty());
    EXPECT_EQ(content.records.at(3).birth, codepage::FromUtf8("1990年"));
}

} // namespace
