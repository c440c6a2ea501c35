/*
 * Checks that GEDCOM bytes become a genealogy: a tree of nodes, the fields and fuller record of
 * each person, and a report of what was left out or mended. Most tests build a small file in
 * memory with File, run it through Import and compare the tree as lines of level, name and person
 * id. Several then export the result again, to show that couples, adoptions and details survive
 * the way back. The rest feed broken, oversized or oddly encoded input and expect either a problem
 * with its line and empty content, or a mended tree with a report.
 */
#include "GedcomImport.h"
#include "CodePage.h"
#include "GedcomExport.h"
#include "GedcomLines.h"
#include "GedcomTesting.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Era dates are not read by this interpreter, so a test that expects one in the result shows that
// the typed text itself was kept.
GedcomImport Import(const QByteArray& bytes) {
    return ImportGedcom(bytes, WesternDigitsDate);
}

// A GEDCOM file of `body` lines ("\n" between them) behind a 5.5.1 header.
QByteArray File(const char* body, const char* charset = "UTF-8") {
    return QByteArray("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR ") + charset +
           "\n" + body + "0 TRLR\n";
}

// Record fields hold code page bytes; decoding them lets a test compare with UTF-8 literals and
// print readable failures.
std::string Utf8(const QByteArray& codePage) {
    return codepage::Decode(codePage).toStdString();
}

// The ids are given in the order of first nodes, 1 to 7, which is how the import numbers persons,
// so records can be compared id by id. Person 4 stands under two fathers and must come back as one
// person with two nodes.
TEST(GedcomImport, RoundTripKeepsTreeAndDetails) {
    GenealogyContent content = ContentOf({{1, "林德厚", 1},
                                          {2, "林文远", 2},
                                          {3, "林承业", 3},
                                          {4, "林绍基", 4},
                                          {3, "欧阳承志", 5},
                                          {4, "林绍基", 4},
                                          {2, "林文达", 6},
                                          {1, "陈某", 7}});
    PersonFields& founder = content.records[1];
    founder.personName = Cp("林德厚");
    founder.birth = Cp("道光十二年三月初五");
    founder.death = Cp("1883-12-21");
    founder.burial = Cp("漳州府南靖县后山祖茔");
    founder.spouseName = Cp("陈氏");
    founder.spouseBirth = Cp("1835");
    founder.spouseDeath = Cp("光绪二十年二月十八");
    founder.spouseBurial = Cp("与夫合葬");
    // Tries the ways a note can be changed on its journey: line breaks become CONT lines, 200
    // characters of three bytes make a run of 600 bytes that has to be cut, and the "@" is doubled
    // on the way out and must come back single.
    founder.description =
        Cp("字仁甫，号松溪。\n咸丰年间捐资修筑村口石桥，乡人称为“德厚桥”。") +
        codepage::Encode(QString(200, QChar(0x6865)) + QStringLiteral(" 结尾 @ 记"));
    PersonFields& grandson = content.records[4];
    grandson.personName = Cp("林绍基");
    // The birth is written as a Julian DATE and must return as the digits typed. The death is no
    // date the interpreter reads, so its text has to travel as a note.
    grandson.birth = Cp("1572-03-05");
    grandson.death = Cp("约1620年");
    PersonFields& son = content.records[6];
    son.personName = Cp("林文达");
    son.spouseName = Cp("黄氏");

    const GedcomImport back = Import(*ExportGedcom(content, WesternDigitsDate));
    ASSERT_TRUE(back.problem.ok()) << GedcomProblemMessage(back.problem).toStdString();
    EXPECT_EQ(DescribeContent(back.content), DescribeContent(content));
    // The loop walks the ids of the original alone, so comparing the sizes first is what catches a
    // record the import added.
    EXPECT_EQ(back.content.records.size(), content.records.size());
    for (const auto& [id, fields] : content.records) {
        SCOPED_TRACE(id);
        // Stops before `at`, which would throw on a missing id and end the test without saying
        // which person was lost.
        ASSERT_EQ(back.content.records.count(id), 1u);
        EXPECT_EQ(back.content.records.at(id), fields);
    }
    EXPECT_EQ(back.report.UnheldTotal(), 0) << back.report.Text().toStdString();
    // Eight is the number of nodes; there are seven ids, since person 4 stands twice.
    EXPECT_EQ(back.report.persons, 8);
}

// @I2@ and @I3@ get no node because they are wives with no parents in the file, and their details
// go to the husband. @F3@ has no husband, so its child hangs below the mother, @I5@. @I7@ belongs
// to no family and becomes a root of its own.
TEST(GedcomImport, TreeFollowsFathersThenMothersAndSpousesJoinTheirHusbands) {
    const GedcomImport result = Import(
        File("0 @I1@ INDI\n1 NAME 德明 /张/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n1 NOTE 族长。\n"
             "1 NOTE @N1@\n1 OCCU 农\n1 BIRT\n2 DATE 5 MAR 1765\n2 PLAC 泉州\n"
             "0 @I2@ INDI\n1 NAME 氏 /李/\n1 SEX F\n1 FAMS @F1@\n1 BIRT\n2 DATE ABT 1768\n"
             "1 DEAT\n2 DATE 3 JAN 1820\n1 BURI\n2 PLAC 后山\n"
             "0 @I3@ INDI\n1 NAME 氏 /王/\n1 SEX F\n1 FAMS @F2@\n1 NOTE 续弦。\n"
             "0 @I4@ INDI\n1 NAME 文 /张/\n1 FAMC @F1@\n"
             "0 @I5@ INDI\n1 NAME 秀英 /张/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F3@\n"
             "0 @I6@ INDI\n1 NAME 小 /周/\n1 FAMC @F3@\n"
             "0 @I7@ INDI\n1 NAME John /Smith/\n"
             "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n1 CHIL @I5@\n1 MARR\n2 DATE 1790\n"
             "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n"
             "0 @F3@ FAM\n1 WIFE @I5@\n1 CHIL @I6@\n"
             "0 @N1@ NOTE 迁居\n1 CONT 泉州。\n"
             "0 @S1@ SOUR\n1 TITL 旧谱\n"));
    ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
    EXPECT_EQ(DescribeContent(result.content),
              (std::vector<std::string>{"1 张德明 #1", "2 张文 #2", "2 张秀英 #3", "3 周小 #4",
                                        "1 John Smith #5"}));
    const PersonFields& founder = result.content.records.at(1);
    // A plain day is turned into digits, "5 MAR 1765" into "1765-03-05", while "ABT 1768" keeps
    // its GEDCOM form, since digits could not say "about".
    EXPECT_EQ(Utf8(founder.birth), "1765-03-05");
    // The spouse fields have room for one wife, and the first family of the husband fills them.
    // The second wife appears in the fuller record below.
    EXPECT_EQ(Utf8(founder.spouseName), "李氏");
    EXPECT_EQ(Utf8(founder.spouseBirth), "ABT 1768");
    EXPECT_EQ(Utf8(founder.spouseDeath), "1820-01-03");
    EXPECT_EQ(Utf8(founder.spouseBurial), "后山");
    // The note on the person and the shared note record are joined by a line break, in the order
    // of their lines. The second wife's note must not slip in here.
    EXPECT_EQ(Utf8(founder.description), "族长。\n迁居\n泉州。");
    // Each key is the path of tags from the record down. The comparison minds the order, and FAM
    // comes before INDI although the file has its persons first.
    const std::vector<std::pair<QString, int>> unheld = {{QStringLiteral("FAM.MARR"), 1},
                                                         {QStringLiteral("INDI.BIRT.PLAC"), 1}};
    EXPECT_EQ(result.report.UnheldCounts(), unheld);
    // Both wives in the order of his families, the second with her note;
    // his occupation an event, the source record a source of the genealogy.
    const PersonRecord& husband = result.content.personRecords.at(1);
    EXPECT_EQ(husband.sex, PersonSex::Male);
    EXPECT_EQ(husband.spouses,
              (std::vector<PersonSpouse>{
                  {{},
                   QStringLiteral("李氏"),
                   {},
                   {},
                   QStringLiteral("ABT 1768"),
                   QStringLiteral("1820-01-03"),
                   QStringLiteral("后山"),
                   {}},
                  {{}, QStringLiteral("王氏"), {}, {}, {}, {}, {}, QStringLiteral("续弦。")}}));
    EXPECT_EQ(husband.events,
              (std::vector<PersonEvent>{{QStringLiteral("职业"), {}, {}, QStringLiteral("农")}}));
    EXPECT_EQ(result.content.genealogy.sources,
              (std::vector<GenealogySource>{{1, QStringLiteral("旧谱"), {}}}));
    // A person the file gives no sex is of neither; the first wife is the mother.
    const std::vector<std::tuple<qint32, PersonSex, std::optional<int>>> persons = {
        {2, PersonSex::Unknown, 0},
        {3, PersonSex::Female, 0},
        {4, PersonSex::Unknown, std::nullopt},
        {5, PersonSex::Unknown, std::nullopt}};
    // `mother` is a position among the father's spouses, so 0 is the first wife. Person 4 hangs
    // below his mother herself and person 5 has no parents, so neither has a value.
    for (const auto& [id, sex, mother] : persons) {
        EXPECT_EQ(result.content.personRecords.at(id).sex, sex) << id;
        EXPECT_EQ(result.content.personRecords.at(id).mother, mother) << id;
    }
}

struct BadInputCase {
    const char* what;
    QByteArray bytes;
    GedcomProblemKind kind;
    int line;
};

TEST(GedcomImport, BadInputIsRefusedWithItsLine) {
    const QByteArray good = File("0 @I1@ INDI\n1 NAME 甲 /张/\n");
    const BadInputCase cases[] = {
        {"empty", "", GedcomProblemKind::Empty, 0},
        {"blank lines only", "\r\n\r\n", GedcomProblemKind::Empty, 0},
        {"cut", good.left(good.size() - 8), GedcomProblemKind::Cut, 7},
        {"not a header", "0 @I1@ INDI\n0 TRLR\n", GedcomProblemKind::NotGedcom, 1},
        {"no level", File("0 @I1@ INDI\nNAME 甲\n"), GedcomProblemKind::LineWithoutLevel, 7},
        {"no tag", File("0 @I1@ INDI\n1 \n"), GedcomProblemKind::BadLine, 7},
        {"open xref", File("0 @I1 INDI\n"), GedcomProblemKind::BadLine, 6},
        {"CONC at the top", File("0 CONC x\n"), GedcomProblemKind::BadLine, 6},
        {"twice named", File("0 @I1@ INDI\n0 @I1@ INDI\n"), GedcomProblemKind::DuplicateXref, 7},
        {"own grandfather",
         File("0 @I1@ INDI\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
              "0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"),
         GedcomProblemKind::FamilyLoop, 6},
        {"loop below a founder",
         File("0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
              "0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I3@\n0 @F3@ FAM\n1 HUSB @I3@\n1 CHIL @I2@\n"),
         GedcomProblemKind::FamilyLoop, 7},
        {"GEDCOM 7", "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 TRLR\n", GedcomProblemKind::Version7, 3},
        {"GEDCOM 4", "0 HEAD\n1 GEDC\n2 VERS 4.0\n0 TRLR\n", GedcomProblemKind::UnknownVersion, 3},
        {"GB2312", File("0 @I1@ INDI\n1 NAME \xD5\xC5\n", "GB2312"),
         GedcomProblemKind::UnknownEncoding, 0},
        {"IBM PC", File("", "IBMPC"), GedcomProblemKind::UnknownEncoding, 0},
        {"broken UTF-8", File("0 @I1@ INDI\n1 NAME \xD5\xC5\n"), GedcomProblemKind::BadEncoding, 0},
        {"8-bit ASCII", File("0 @I1@ INDI\n1 NAME \xE9\n", "ASCII"), GedcomProblemKind::BadEncoding,
         0},
        {"ANSEL 0xFF", File("0 @I1@ INDI\n1 NAME e\xFF\n", "ANSEL"), GedcomProblemKind::BadEncoding,
         0},
        {"lone ANSEL mark", File("0 @I1@ INDI\n1 NAME e\xE2\n", "ANSEL"),
         GedcomProblemKind::BadEncoding, 0},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GedcomImport result = Import(c.bytes);
        EXPECT_EQ(result.problem.kind, c.kind)
            << GedcomProblemMessage(result.problem).toStdString();
        EXPECT_EQ(result.problem.line, c.line);
        EXPECT_FALSE(GedcomProblemMessage(result.problem).isEmpty());
        // A refusal must leave nothing behind, even when the fault comes after persons that could
        // be read.
        EXPECT_EQ(result.content.tree.count, 0);
        EXPECT_TRUE(result.content.records.empty());
    }
}

// One dangling pointer or one level jump refused the whole file: each is
// left out, the rest read, and the report says what was mended.
TEST(GedcomImport, FaultsOfAReadableFileAreMendedAndListed) {
    // In the first case the line at level 3 follows one at level 1, and the line at level 4 below
    // it goes too, which makes 2. In the second, @F9@, @N1@, @I7@ and @I9@ lead nowhere, which
    // makes 4. There @I2@ has no FAMC line, so the CHIL line of the family is enough to place a
    // child.
    const struct {
        const char* what;
        QByteArray bytes;
        std::vector<std::string> tree;
        std::vector<std::pair<QString, int>> repaired;
        const char* told;
    } cases[] = {
        {"level jump",
         File("0 @I1@ INDI\n1 NAME 甲 /张/\n3 DATE 1765\n4 NOTE x\n1 NOTE 好\n"),
         {"1 张甲 #1"},
         {{QStringLiteral("层级错乱的行"), 2}},
         "层级错乱的行 2 处已略去"},
        {"dangling pointers",
         File("0 @I1@ INDI\n1 NAME 甲 /张/\n1 FAMC @F9@\n1 NOTE @N1@\n1 FAMS @F1@\n"
              "0 @I2@ INDI\n1 NAME 乙 /张/\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I7@\n"
              "1 CHIL @I9@\n1 CHIL @I2@\n"),
         {"1 张甲 #1", "2 张乙 #2"},
         {{QStringLiteral("指向不存在记录的引用"), 4}},
         "指向不存在记录的引用 4 处已略去"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GedcomImport result = Import(c.bytes);
        ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
        EXPECT_EQ(DescribeContent(result.content), c.tree);
        EXPECT_EQ(result.report.RepairedCounts(), c.repaired);
        EXPECT_TRUE(result.report.Text().contains(QString::fromUtf8(c.told)))
            << result.report.Text().toStdString();
    }
}

// A wife who is a daughter of the file's tree stood in it twice, as herself
// and as her husband's spouse, and a stepchild became the stepfather's son.
// Each names the other as spouse, and the way back finds them one family.
TEST(GedcomImport, ACoupleBothInTheTreeAndAStepchildAreNotDoubled) {
    // @I2@ is the wife in @F1@ and a child in @F2@, so she has a node below her father and is
    // still her husband's spouse. @I6@ is a stepchild of the father in @F3@, the one parent given
    // there, and so becomes a root.
    const GedcomImport result =
        Import(File("0 @I1@ INDI\n1 NAME 甲 /张/\n0 @I2@ INDI\n1 NAME 乙 /李/\n0 @I3@ INDI\n"
                    "1 NAME 丙 /李/\n0 @I4@ INDI\n1 NAME 丁 /张/\n0 @I5@ INDI\n1 NAME 戊 /王/\n"
                    "0 @I6@ INDI\n1 NAME 己 /王/\n1 FAMC @F3@\n"
                    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n"
                    "0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I2@\n"
                    "0 @F3@ FAM\n1 HUSB @I5@\n1 CHIL @I6@\n2 _FREL Stepchild\n2 _MREL Birth\n"));
    ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
    EXPECT_EQ(DescribeContent(result.content),
              (std::vector<std::string>{"1 张甲 #1", "2 张丁 #2", "1 李丙 #3", "2 李乙 #4",
                                        "1 王戊 #5", "1 王己 #6"}));
    const PersonFields& husband = result.content.records.at(1);
    EXPECT_EQ(Utf8(husband.spouseName), "李乙");
    EXPECT_TRUE(husband.description.isEmpty());
    // The link runs both ways: the husband's fields name her, and her own record, id 4, names him.
    ASSERT_EQ(result.content.personRecords.at(4).spouses.size(), 1u);
    EXPECT_EQ(result.content.personRecords.at(4).spouses[0].FullName(), QStringLiteral("张甲"));
    // The child hangs below the father, and his mother is still found as the father's first
    // spouse, though she has a node elsewhere.
    EXPECT_EQ(result.content.personRecords.at(2).mother, 0);
    EXPECT_TRUE(result.report.Text().contains(QStringLiteral("继亲子关系 1 处未能保留")))
        << result.report.Text().toStdString();
    const std::optional<QByteArray> again = ExportGedcom(result.content, WesternDigitsDate);
    ASSERT_TRUE(again);
    // Six persons came in and six go out. A spouse without a node would get a "@P" record, so a
    // count of 0 shows that the wife was matched to her own node, and @F1@ names her as @I4@.
    EXPECT_EQ(again->count("0 @I"), 6);
    EXPECT_EQ(again->count("0 @P"), 0);
    EXPECT_TRUE(again->contains("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I4@\r\n1 CHIL @I2@\r\n"))
        << again->toStdString();
}

// The report names what was left out as the user knows it, one line for
// each kind however many tags it stood under.
TEST(GedcomImport, TheReportSpeaksOfThingsNotTags) {
    // The two source citations stand under INDI and under BIRT, yet the report adds them into one
    // line of 2. The source record itself is not among them, because the genealogy has a place for
    // sources. A tag without a known name is shown as it is.
    const GedcomImport result =
        Import(File("0 @I1@ INDI\n1 NAME 甲 /张/\n1 SOUR 口述\n1 BIRT\n2 SOUR @S1@\n"
                    "1 _UID 12\n0 @S1@ SOUR\n0 @R1@ REPO\n"));
    ASSERT_TRUE(result.problem.ok());
    const QString text = result.report.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("来源引用 2 处未能保留"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("收藏处记录 1 处未能保留"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("未知内容 _UID 1 处未能保留"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("INDI."))) << text.toStdString();
}

// `count` lines of `tag` at `level`, each with `chars` characters of value.
QByteArray Lines(int count, const char* levelTag, qsizetype chars) {
    // `levelTag` holds level and tag together, such as "1 NOTE". With the blank after it, a line
    // is seven characters longer than `chars`, its line end not counted.
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QByteArray(levelTag) + ' ' + QByteArray(chars, 'x') + '\n';
    return lines;
}

// A 1 GB CONC chain once took 9.3 GB before it failed: each cap is met on
// the line that passes it, before any text is joined.
TEST(GedcomImport, HostileSizesAreRefusedOnTheLineThatPassesTheirCap) {
    const qsizetype lineValue = kMaxGedcomLineChars - 7; // "1 NOTE " before it
    const qsizetype chunk = kMaxGedcomTextChars / 32;
    const struct {
        const char* what;
        QByteArray body;
        GedcomProblemKind kind;
        int line;
        const char* told;
    } cases[] = {
        {"a line at its cap", Lines(1, "1 NOTE", lineValue), GedcomProblemKind::None, 0, ""},
        {"a line past its cap", Lines(1, "1 NOTE", lineValue + 1), GedcomProblemKind::Oversized, 7,
         "第 7 行：这一行超过 1048576 "
         "个字符，远远超过任何真实的族谱文件，文件可能已损坏，没有导入。"},
        {"a text past its cap", Lines(1, "1 NOTE", chunk) + Lines(32, "2 CONC", chunk),
         GedcomProblemKind::Oversized, 39,
         "第 39 行：这一行续接的文字超过 16777216 个字符，远远超过任何真实的族谱文件，"
         "文件可能已损坏，没有导入。"},
        {"a text whose CONT line breaks pass its cap",
         Lines(1, "1 NOTE", chunk) + Lines(31, "2 CONT", chunk), GedcomProblemKind::Oversized, 38,
         ""},
        {"a record past its cap", Lines(32, "1 NOTE", lineValue), GedcomProblemKind::Oversized, 38,
         "第 38 行：这一行所在的记录超过 33554432 个字符，远远超过任何真实的族谱文件，"
         "文件可能已损坏，没有导入。"},
        {"a name a tree holds", Lines(1, "1 NAME", 0xFFFF), GedcomProblemKind::None, 0, ""},
        {"a name longer than a tree holds", Lines(1, "1 NAME", 0x10000),
         GedcomProblemKind::NameTooLong, 7,
         "第 7 行：名字长达 65536 字节，族谱树中的名字最多 65535 字节，没有导入。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The joined body is a temporary that lives to the end of this statement, and File has
        // copied its text by then.
        const GedcomImport result = Import(File(("0 @I1@ INDI\n" + c.body).constData()));
        EXPECT_EQ(result.problem.kind, c.kind)
            << GedcomProblemMessage(result.problem).toStdString();
        EXPECT_EQ(result.problem.line, c.line);
        // An empty `told` means that the wording is not checked, for cases that succeed or repeat
        // a message tested above.
        if (*c.told != '\0') {
            EXPECT_EQ(GedcomProblemMessage(result.problem), QString::fromUtf8(c.told));
        }
        // A value exactly at its cap must still give one node, so a limit that is one too strict
        // fails here as well.
        EXPECT_EQ(result.content.tree.count, c.kind == GedcomProblemKind::None ? 1 : 0);
    }
}

TEST(GedcomImport, EveryEncodingTheHeaderNamesIsRead) {
    // "%1" takes the name of the character set, so the same text can go out under each header.
    const QString text = QStringLiteral("0 HEAD\r\n1 CHAR %1\r\n0 @I1@ INDI\r\n1 NAME 德明 /张/\r\n"
                                        "1 NOTE José Łódź\r\n0 TRLR\r\n");
    const auto encoded = [&](QStringConverter::Encoding encoding, const char* charset, bool mark) {
        // Without WriteBom the encoder puts no mark in front, and the byte order then has to be
        // told from the bytes: "0" is 30 00 in UTF-16 LE and 00 30 in BE. "UNICODE" in the header
        // does not name the order.
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                              : QStringConverter::Flag::Default);
        return QByteArray(encoder(text.arg(QLatin1String(charset))));
    };
    // ANSEL writes the diacritic before its letter; 0xA1 is Ł.
    const QByteArray ansel = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xE2"
                             "e\n1 NOTE Jos\xE2"
                             "e \xA1\xE2od\xE2z\n0 TRLR\n";
    const std::pair<const char*, QByteArray> files[] = {
        {"UTF-8 with a mark", encoded(QStringConverter::Utf8, "UTF-8", true)},
        {"UTF-8 without", encoded(QStringConverter::Utf8, "UTF-8", false)},
        {"UTF-16 LE with a mark", encoded(QStringConverter::Utf16LE, "UNICODE", true)},
        {"UTF-16 BE without", encoded(QStringConverter::Utf16BE, "UNICODE", false)},
        {"UTF-16 LE without", encoded(QStringConverter::Utf16LE, "UNICODE", false)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const GedcomImport result = Import(bytes);
        ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
        EXPECT_EQ(DescribeContent(result.content), std::vector<std::string>{"1 张德明 #1"});
        EXPECT_EQ(Utf8(result.content.records.at(1).description), "José Łódź");
    }
    // The ANSEL literals are broken after \xE2 because a hex escape takes in every hex digit that
    // follows, and the "e" of the name would be read as part of it.
    const GedcomImport result = Import(ansel);
    ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
    EXPECT_EQ(DescribeContent(result.content), std::vector<std::string>{"1 José #1"});
    EXPECT_EQ(Utf8(result.content.records.at(1).description), "José Łódź");
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. If the file does
// not open, the result is empty and the import in the calling test fails as well.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(KELDO_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// 张文 adopts his younger brother's son: the node under him, which comes
// first, is the adopted one, and the way back marks that family again.
// 张秀英's record keeps her husband, whom the spouse fields hold.
TEST(GedcomImport, AWomanAndAnAdoptedSonGoThereAndBack) {
    // The adopted son has one id and two nodes, below the adopting father and below the father of
    // his birth.
    const GedcomImport result = Import(Fixture("adopted-heir.ged"));
    ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
    EXPECT_EQ(DescribeContent(result.content),
              (std::vector<std::string>{"1 张德明 #1", "2 张文 #2", "3 张小 #3", "2 张秀英 #4",
                                        "2 张武 #5", "3 张小 #3"}));
    EXPECT_EQ(result.report.UnheldTotal(), 0) << result.report.Text().toStdString();
    const std::unordered_map<qint32, PersonRecord>& records = result.content.personRecords;
    EXPECT_EQ(records.size(), 5u);
    for (const qint32 child : {2, 4, 5})
        EXPECT_EQ(records.at(child).mother, 0) << child;
    ASSERT_TRUE(records.contains(3));
    EXPECT_EQ(records.at(3).sex, PersonSex::Male);
    // The second string names the node the adoption belongs to: "3" is the first node of person 3,
    // the one below the adopting father. A second node would be "3/2".
    EXPECT_EQ(records.at(3).lineage,
              (std::vector<PersonLineage>{{QStringLiteral("养子"), QStringLiteral("3")}}));
    ASSERT_TRUE(records.contains(4));
    EXPECT_EQ(records.at(4).sex, PersonSex::Female);
    ASSERT_EQ(records.at(4).spouses.size(), 1u);
    EXPECT_EQ(records.at(4).spouses.front().FullName(), QStringLiteral("周某"));

    const std::optional<QByteArray> bytes = ExportGedcom(result.content, WesternDigitsDate);
    ASSERT_TRUE(bytes);
    const std::vector<std::string> lines = GedcomLinesOf(*bytes);
    const auto heir = std::find(lines.begin(), lines.end(), "0 @I3@ INDI");
    // If the record is not found, the distance is 0 and the test stops here, before eleven lines
    // are copied from past the end.
    ASSERT_GE(lines.end() - heir, 11);
    // The note with the kind of adoption goes below the adopting family alone, and the other
    // family is marked as that of his birth. The eleventh line opens a new record, which shows
    // that nothing follows the second FAMC.
    EXPECT_EQ(
        std::vector<std::string>(heir, heir + 11),
        (std::vector<std::string>{"0 @I3@ INDI", "1 NAME 小 /张/", "1 SEX M", "1 FACT 3",
                                  "2 TYPE 世代", "1 FAMC @F2@", "2 PEDI adopted", "2 NOTE 养子",
                                  "1 FAMC @F4@", "2 PEDI birth", "0 @F1@ FAM"}));
    const auto daughter = std::find(lines.begin(), lines.end(), "0 @I4@ INDI");
    ASSERT_GE(lines.end() - daughter, 3);
    EXPECT_EQ(daughter[2], "1 SEX F");
}

// What other programs write the fuller record has a place for: a foster
// child, a nickname, a title before a Western name, a place of residence
// alone, a widow of two men of the tree (one person, the spouse of both).
TEST(GedcomImport, OtherProgramsWaysComeIntoTheFullerRecord) {
    // "Sr" stands both in the NAME value and in NSFX, and the name must show it once. The foster
    // child keeps his place below the father, with the kind of the tie in his lineage.
    const GedcomImport result = Import(
        File("0 @I1@ INDI\n1 NAME Lewis /Garner/ Sr\n2 NPFX Dr.\n2 NSFX Sr\n2 NICK Big Louie\n"
             "1 SEX M\n1 RESI\n2 PLAC Worthington\n1 FAMS @F1@\n"
             "0 @I2@ INDI\n1 NAME Anna /Smith/\n1 SEX F\n1 FAMS @F1@\n1 FAMS @F2@\n"
             "0 @I3@ INDI\n1 NAME John /Berg/\n1 SEX M\n1 FAMS @F2@\n"
             "0 @I4@ INDI\n1 NAME Tom /Berg/\n1 FAMC @F2@\n2 PEDI foster\n"
             "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
             "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I2@\n1 CHIL @I4@\n"));
    ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
    // @I2@ is a wife without parents in the file, yet she gets a node of her own, because one
    // record has to serve as the spouse of two men.
    EXPECT_EQ(DescribeContent(result.content),
              (std::vector<std::string>{"1 Dr. Lewis Garner Sr #1", "1 Anna Smith #2",
                                        "1 John Berg #3", "2 Tom Berg #4"}));
    EXPECT_EQ(result.report.UnheldTotal(), 0) << result.report.Text().toStdString();
    const std::unordered_map<qint32, PersonRecord>& records = result.content.personRecords;
    EXPECT_EQ(records.at(1).otherNames,
              (std::vector<PersonName>{{QStringLiteral("绰号"), QStringLiteral("Big Louie")}}));
    EXPECT_EQ(records.at(1).residence, QStringLiteral("Worthington"));
    EXPECT_EQ(records.at(4).lineage,
              (std::vector<PersonLineage>{{QStringLiteral("抚养"), QStringLiteral("4")}}));
    ASSERT_EQ(records.at(2).spouses.size(), 2u);
    // The surname field holds the whole Western name here, not the family name by itself.
    EXPECT_EQ(records.at(2).spouses[1].surname, QStringLiteral("John Berg"));
    const std::optional<QByteArray> again = ExportGedcom(result.content, WesternDigitsDate);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->count("0 @I"), 4);
    // Both families must point at her one record; a count above 0 would mean that a spouse was
    // written out a second time.
    EXPECT_EQ(again->count("0 @P"), 0) << again->toStdString();
}

// Other programs keep notes as records of their own, the name's parts
// again below it, and the change dates of every record.
TEST(GedcomImport, SharedNotesAndNameParts) {
    const GedcomImport result = Import(Fixture("shared-notes.ged"));
    ASSERT_TRUE(result.problem.ok()) << GedcomProblemMessage(result.problem).toStdString();
    EXPECT_EQ(DescribeContent(result.content),
              (std::vector<std::string>{"1 张德明 #1", "2 张文 #2"}));
    // The birth comes back as an era date, which this interpreter cannot read, so it has to be the
    // text the file gave and not a day worked out from it.
    const PersonFields& founder = result.content.records.at(1);
    EXPECT_EQ(Utf8(founder.birth), "乾隆三十年三月初五");
    EXPECT_EQ(Utf8(founder.death), "1799-04-24");
    EXPECT_EQ(Utf8(founder.burial), "后山祖茔");
    EXPECT_EQ(Utf8(founder.spouseName), "李氏");
    EXPECT_EQ(Utf8(founder.description), "字仁甫。\n育一子。");
    // The change dates are the one thing left out, counted apart for families and persons. Name
    // parts below NAME must not turn up here.
    const std::vector<std::pair<QString, int>> unheld = {{QStringLiteral("FAM.CHAN"), 1},
                                                         {QStringLiteral("INDI.CHAN"), 1}};
    EXPECT_EQ(result.report.UnheldCounts(), unheld);
}

TEST(GedcomImport, CancelledImportCreatesNothing) {
    const QByteArray bytes = File("0 @I1@ INDI\n1 NAME 甲 /张/\n");
    // Calls ImportGedcom itself, since Import passes no progress function. Returning false at the
    // first call asks for the cancel, which is reported as a problem of its own kind and leaves
    // the tree empty.
    const GedcomImport result =
        ImportGedcom(bytes, WesternDigitsDate, [](int, int) { return false; });
    EXPECT_EQ(result.problem.kind, GedcomProblemKind::Cancelled);
    EXPECT_EQ(result.content.tree.count, 0);
}

} // namespace
