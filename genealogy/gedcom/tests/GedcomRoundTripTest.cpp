#include "GedcomExport.h"
#include "GedcomImport.h"
#include "GedcomTesting.h"
#include "GenealogyLines.h"
#include "RecordDates.h"
#include "TypedDates.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray FixtureBytes(const char* name) {
    QFile file(QStringLiteral(KELDO_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The lines from `first` up to the next record.
std::vector<std::string> RecordLines(const std::vector<std::string>& lines, const char* first) {
    const auto begin = std::find(lines.begin(), lines.end(), first);
    auto end = begin == lines.end() ? begin : begin + 1;
    while (end != lines.end() && !end->starts_with("0 "))
        ++end;
    return {begin, end};
}

// A clan of two wives, a daughter with her husband, an heir given from
// one brother to the other, 字 and 号, events, sources and citations, in
// the text form: GEDCOM and back gives the same text, with Western digits
// alone and with the calendar (which reads the era dates into days).
TEST(GedcomRoundTrip, TheTextFormOfAClanComesBackTheSame) {
    const QByteArray text = FixtureBytes("two-wives.jsonl");
    GenealogyContent content;
    QString name;
    ASSERT_TRUE(ReadGenealogyLines(text, content, name).ok());
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_NE(dates, nullptr);
    const std::pair<const char*, DateInterpreter> interpreters[] = {
        {"Western digits", WesternDigitsDate}, {"calendar", TypedDateInterpreter(dates.get())}};
    for (const auto& [what, interpret] : interpreters) {
        SCOPED_TRACE(what);
        const std::optional<QByteArray> bytes = ExportGedcom(content, interpret);
        ASSERT_TRUE(bytes);
        const GedcomImport back = ImportGedcom(*bytes, interpret);
        ASSERT_TRUE(back.problem.ok()) << GedcomProblemMessage(back.problem).toStdString();
        EXPECT_EQ(back.report.UnheldTotal() + back.report.RepairedTotal(), 0)
            << back.report.Text().toStdString();
        EXPECT_EQ(GenealogyLines(back.content, name).toStdString(), text.toStdString());
    }
}

// What a reader of GEDCOM finds: a family for each wife with her own
// children, the daughter's husband a man of his own (her son of her line,
// as the tree has him), the heir a child by birth of one brother and
// taken in by the other.
TEST(GedcomRoundTrip, EachWifeHasAFamilyWithHerChildren) {
    GenealogyContent content;
    QString name;
    ASSERT_TRUE(ReadGenealogyLines(FixtureBytes("two-wives.jsonl"), content, name).ok());
    const std::vector<std::string> lines = GedcomLinesOf(*ExportGedcom(content, WesternDigitsDate));
    const struct {
        const char* record;
        std::vector<std::string> lines;
    } records[] = {
        {"0 @F1@ FAM",
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @P1@", "1 MARR", "2 TYPE 原配", "1 CHIL @I2@"}},
        {"0 @F2@ FAM",
         {"0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @P2@", "1 MARR", "2 TYPE 继配", "1 CHIL @I5@",
          "1 CHIL @I7@"}},
        {"0 @F4@ FAM",
         {"0 @F4@ FAM", "1 HUSB @P4@", "1 WIFE @I5@", "1 _LINE WIFE", "1 MARR", "2 TYPE 适",
          "1 CHIL @I6@"}},
        {"0 @F6@ FAM", {"0 @F6@ FAM", "1 HUSB @I7@", "1 CHIL @I8@"}},
        {"0 @P4@ INDI",
         {"0 @P4@ INDI", "1 NAME 某 /周/", "2 GIVN 某", "2 SURN 周", "1 SEX M", "1 FACT 泉州",
          "2 TYPE 出身", "1 FAMS @F4@"}},
    };
    for (const auto& record : records)
        EXPECT_EQ(RecordLines(lines, record.record), record.lines);
    const std::vector<std::string> heir = RecordLines(lines, "0 @I4@ INDI");
    const std::vector<std::string> parents(heir.end() - 5, heir.end());
    EXPECT_EQ(parents, (std::vector<std::string>{"1 FAMC @F3@", "2 PEDI adopted", "2 NOTE 出嗣",
                                                 "1 FAMC @F5@", "2 PEDI birth"}));
    const std::vector<std::string> founder = RecordLines(lines, "0 @I1@ INDI");
    EXPECT_EQ(std::vector<std::string>(founder.begin() + 1, founder.begin() + 12),
              (std::vector<std::string>{"1 NAME 德厚 /林/", "2 NICK 仁甫", "1 NAME 仁甫",
                                        "2 TYPE aka", "2 NOTE 字", "1 NAME 松溪", "2 TYPE aka",
                                        "2 NOTE 号", "1 NAME 阿厚", "2 TYPE aka", "2 NOTE 乳名"}));
}

// A child of two nodes stands among the sons of two wives, with a half
// brother before it: the way back keeps its place there.  林丁 is born to
// 林丙 and taken in by his grandfather; 林嗣 is given from his father to
// his elder uncle, whose node comes first.
TEST(GedcomRoundTrip, AChildOfTwoNodesKeepsItsPlaceAmongTheChildrenOfTwoWives) {
    const PersonSpouse first{{}, QStringLiteral("陈氏"), {}, {}, {}, {}, {}, {}};
    const PersonSpouse second{{}, QStringLiteral("王氏"), {}, {}, {}, {}, {}, {}};
    const struct {
        const char* what;
        std::vector<TestNode> nodes;
        qint32 father;
        std::vector<std::pair<qint32, int>> mothers;
        std::pair<qint32, PersonLineage> lineage;
    } cases[] = {
        {"taken in by the father of two wives",
         {{1, "林甲", 1},
          {2, "林乙", 2},
          {2, "林丙", 3},
          {3, "林丁", 4},
          {2, "林丁", 4},
          {2, "林戊", 5}},
         1,
         {{2, 0}, {3, 1}, {5, 0}},
         {4, {QStringLiteral("养子"), QStringLiteral("4/2")}}},
        {"born to the father of two wives",
         {{1, "林祖", 1},
          {2, "林伯", 2},
          {3, "林嗣", 3},
          {2, "林父", 4},
          {3, "林甲", 5},
          {3, "林乙", 6},
          {3, "林嗣", 3}},
         4,
         {{5, 0}, {6, 1}, {3, 0}},
         {3, {QStringLiteral("出嗣"), QStringLiteral("3")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GenealogyContent content = ContentOf(c.nodes);
        content.personRecords[c.father].spouses = {first, second};
        for (const auto& [child, mother] : c.mothers)
            content.personRecords[child].mother = mother;
        content.personRecords[c.lineage.first].lineage = {c.lineage.second};
        const GedcomImport back =
            ImportGedcom(*ExportGedcom(content, WesternDigitsDate), WesternDigitsDate);
        ASSERT_TRUE(back.problem.ok()) << GedcomProblemMessage(back.problem).toStdString();
        EXPECT_EQ(DescribeContent(back.content), DescribeContent(content));
        EXPECT_EQ(GenealogyLines(back.content, QStringLiteral("林氏")),
                  GenealogyLines(content, QStringLiteral("林氏")));
    }
}

} // namespace
