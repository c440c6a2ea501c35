/*
 * Tests the person search from tree and database through to the rows of the result list. The
 * fixture builds a small tree and stores records in a database in a temporary folder; a helper
 * reads them back through the store classes, using the ids the search reports, and hands them to
 * the search. Another helper turns each match into one string, so that node, order and field names
 * are compared together. Nodes and records must be in place before the search is made, since it
 * takes its texts when they are given.
 */
#include "PersonSearch.h"

#include "GbText.h"

#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonMatchModel.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using Scope = PersonSearch::Scope;

// 林德 (林绍基 (林家声), 林紹祖), 陈氏; the records of four of them in a
// real encrypted database, written in either script.
struct PersonSearchTest : testing::Test {
    // Declared before `db`, so it is destroyed after it: the database object is gone before its
    // folder is removed.
    QTemporaryDir folder;
    FamilyTreeModel tree;
    CGenealogyDatabase db;

    PersonSearchTest() {
        TreeNode* de = Add("林德", nullptr, 1);
        TreeNode* shaoji = Add("林绍基", de, 2);
        Add("林家声", shaoji, 3);
        Add("林紹祖", de, 4);
        Add("陈氏", nullptr, 5);
        // The expected strings carry the generation, as in "[2世]林绍基", so the labels are made anew
        // once every node is in its place.
        tree.RelabelBelow(nullptr);
        std::ignore = OpenPersonDatabase(db, folder.filePath(QStringLiteral("lin.mdb")), "plume");
        Store(1, &PersonFields::description, "?h"); // what older versions wrote for none
        Store(2, &PersonFields::burial, "福州鼓山");
        Store(2, &PersonFields::description, "幼而好學，晚歲歸里，修譜建祠。乾隆年间卒。");
        // Traditional here, while the node of person 5 is written 陈氏: one query must find a record
        // field of one person and the name of another.
        Store(3, &PersonFields::spouseName, "陳氏");
        Store(3, &PersonFields::birth, "光緒十年三月初五");
        // Long enough that the result list has to cut it, which the list test relies on.
        Store(4, &PersonFields::description,
              "少年離鄉，往來閩粵之間三十餘年，經營茶葉與瓷器，晚年捐資修建宗祠，立碑於村口。"
              "後人每歲清明祭掃，香火不絕。");
    }

    TreeNode* Add(const char* name, TreeNode* parent, qint32 personId) {
        TreeNode* node = tree.InsertNode(Gb(name), parent);
        // The id is the only tie between a node and its record, so two nodes given the same id
        // share one.
        node->personId = personId;
        return node;
    }
    // Changes one field and keeps the others: the stored fields are loaded first, and Save gets
    // them both as they were and with the change. Person 2 thus ends up with a burial and a
    // description from two calls.
    void Store(qint32 personId, PersonField field, const char* value) {
        PersonFields baseline;
        std::ignore = CPersonStore::Load(db.m_connection, personId, baseline);
        PersonFields shown = baseline;
        shown.*field = Gb(value);
        std::ignore = CPersonStore::Save(db.m_connection, personId, baseline, shown);
    }
    // Call it after the last Add and Save of a test; what is added or stored later is not in the
    // search returned.
    PersonSearch WithRecords() {
        PersonSearch search(tree.Root());
        const std::optional<PersonRows> rows =
            CPersonStore::ReadRows(db.m_connection, search.PersonIds());
        const std::optional<PersonRecordStore::Records> records =
            PersonRecordStore::Read(db.m_connection, search.PersonIds());
        // ASSERT_ macros need a function returning void, so a failed read is only recorded here,
        // and the empty values below let the test run on.
        EXPECT_TRUE(rows.has_value());
        EXPECT_TRUE(records.has_value());
        search.SetRecords(rows.value_or(PersonRows{}),
                          records.value_or(PersonRecordStore::Records{}));
        return search;
    }
};

// "[2世]林绍基: 卒葬, 补充描述" for each person found.
std::vector<std::string> Described(const PersonSearch& search,
                                   const std::vector<PersonMatch>& found) {
    // Matches and hits keep the order Find gave them, so a comparison with the result also checks
    // tree order and field order.
    std::vector<std::string> described;
    for (const PersonMatch& match : found) {
        std::string fields;
        for (const FieldHit& hit : match.hits)
            fields += (fields.empty() ? "" : ", ") + search.FieldLabel(hit).toStdString();
        described.push_back(codepage::ToUtf8(match.node->Label()) + ": " + fields);
    }
    return described;
}

// Each case runs the query as typed against texts in either script: 晚岁归里 finds the stored 晚歲歸里
// because both fold to the same characters. An empty list means that no person may be found, which
// also covers blank queries and text that would only match if two fields were joined.
TEST_F(PersonSearchTest, NamesAndRecordsFoundByAnyPartInEitherScript) {
    const PersonSearch search = WithRecords();
    const struct {
        const char* query;
        Scope scope;
        std::vector<std::string> found;
    } cases[] = {
        {"绍", Scope::Names, {"[2世]林绍基: 姓名", "[2世]林紹祖: 姓名"}},
        {"紹基", Scope::Names, {"[2世]林绍基: 姓名"}},     // a traditional query
        {" 林绍基 ", Scope::Names, {"[2世]林绍基: 姓名"}}, // blanks around it dropped
        {"鼓山", Scope::Names, {}},                        // records only when asked
        {"鼓山", Scope::AllFields, {"[2世]林绍基: 卒葬"}},
        {"晚岁归里", Scope::AllFields, {"[2世]林绍基: 补充描述"}}, // a traditional record
        {"乾", Scope::AllFields, {"[2世]林绍基: 补充描述"}},       // in the phrase 乾隆
        {"光绪", Scope::AllFields, {"[3世]林家声: 诞辰"}},
        {"陈氏", Scope::AllFields, {"[3世]林家声: 配偶", "[1世]陈氏: 姓名"}},
        {"晚", Scope::AllFields, {"[2世]林绍基: 补充描述", "[2世]林紹祖: 补充描述"}},
        {"林",
         Scope::AllFields,
         {"[1世]林德: 姓名", "[2世]林绍基: 姓名", "[3世]林家声: 姓名", "[2世]林紹祖: 姓名"}},
        {"福州鼓山幼", Scope::AllFields, {}}, // never across two fields
        {"?h", Scope::AllFields, {}},         // a placeholder is no text
        {"张三", Scope::AllFields, {}},
        {"", Scope::AllFields, {}},
        {"  ", Scope::Names, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Described(search, search.Find(QString::fromUtf8(c.query), c.scope)), c.found)
            << c.query;
}

// Asking for AllFields without SetRecords is allowed and searches the names alone: 光绪 stands in
// the stored birth of person 3, yet finds nothing here.
TEST_F(PersonSearchTest, WithoutRecordsOnlyNamesAreFound) {
    const PersonSearch search(tree.Root());
    EXPECT_FALSE(search.HasRecords());
    EXPECT_EQ(Described(search, search.Find(QStringLiteral("林家"), Scope::AllFields)),
              std::vector<std::string>{"[3世]林家声: 姓名"});
    EXPECT_TRUE(search.Find(QStringLiteral("光绪"), Scope::AllFields).empty());
}

TEST_F(PersonSearchTest, ListShowsLabelFieldsWithTheirWordsAndTheAncestorChain) {
    const PersonSearch search = WithRecords();
    PersonMatchModel list;
    // The search is declared before the list and so outlives it; the matches alone hold only
    // positions, and the words come from the search.
    list.SetMatches(&search, search.Find(QStringLiteral("陈氏"), Scope::AllFields));
    ASSERT_EQ(list.rowCount(), 2);
    ASSERT_EQ(list.columnCount(), 3);
    const auto cell = [&](int row, int column) {
        return list.data(list.index(row, column)).toString().toStdString();
    };
    EXPECT_EQ(cell(0, PersonMatchModel::NameColumn), "[3世]林家声");
    // The cell shows the text as stored, 陳氏, not as the query spelled it.
    EXPECT_EQ(cell(0, PersonMatchModel::FieldColumn), "配偶：陳氏");
    EXPECT_EQ(cell(0, PersonMatchModel::ChainColumn), "[3世]林家声→[2世]林绍基→[1世]林德");
    EXPECT_EQ(cell(1, PersonMatchModel::FieldColumn), "姓名");
    EXPECT_EQ(cell(1, PersonMatchModel::ChainColumn), "[1世]陈氏");
    // The second match is 陈氏, the last node at the top of the tree; row 2 is one past the end and
    // must give null.
    EXPECT_EQ(list.NodeAt(1), tree.Root()->children.back());
    EXPECT_EQ(list.NodeAt(2), nullptr);
    EXPECT_EQ(list.headerData(PersonMatchModel::FieldColumn, Qt::Horizontal).toString(),
              QStringLiteral("匹配项"));

    // A long life story shows the words around the hit.
    list.SetMatches(&search, search.Find(QStringLiteral("宗祠"), Scope::AllFields));
    ASSERT_EQ(list.rowCount(), 1);
    // Eight characters stand before the hit and fourteen after it, 24 with the hit itself, and
    // each cut end is marked by an ellipsis.
    EXPECT_EQ(cell(0, PersonMatchModel::FieldColumn),
              "补充描述：…器，晚年捐資修建宗祠，立碑於村口。後人每歲清明祭…");
    list.SetMatches(&search, search.Find(QStringLiteral("山"), Scope::AllFields));
    EXPECT_EQ(cell(0, PersonMatchModel::FieldColumn), "卒葬：福州鼓山");
    list.SetMatches(&search, search.Find(QStringLiteral("里"), Scope::AllFields));
    // This text has 21 characters and the hit has just eight before it, so nothing is cut at
    // either end.
    EXPECT_EQ(cell(0, PersonMatchModel::FieldColumn),
              "补充描述：幼而好學，晚歲歸里，修譜建祠。乾隆年间卒。");
}

// Every field of the fuller record is searched, and each hit is named by
// the field and by what tells its item apart: the kind of a further name
// or an event, the role of a spouse.
TEST_F(PersonSearchTest, EveryFieldOfTheFullerRecordIsFoundAndNamed) {
    PersonRecord shaozu;
    shaozu.courtesyName = QStringLiteral("子承");
    shaozu.artName = QStringLiteral("松溪");
    shaozu.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿福")},
                         {QString(), QStringLiteral("阿壽")}};
    shaozu.rank = QStringLiteral("三子");
    shaozu.branch = QStringLiteral("长房");
    shaozu.residence = QStringLiteral("廈門鼓浪嶼");
    // The values go by position: role, surname, given name, origin, birth, death, burial, note.
    // The third role is a single blank, which must be named like an empty one.
    shaozu.spouses = {
        {QStringLiteral("原配"),
         QStringLiteral("黃"),
         QStringLiteral("氏"),
         QStringLiteral("漳州黃公之女"),
         QStringLiteral("嘉慶三年"),
         {},
         {},
         QStringLiteral("生二子")},
        {QStringLiteral("继配"),
         QStringLiteral("王"),
         QStringLiteral("淑貞"),
         {},
         QStringLiteral("道光元年"),
         QStringLiteral("道光三十年"),
         QStringLiteral("龍海"),
         {}},
        {QStringLiteral(" "),
         QStringLiteral("蔡"),
         QStringLiteral("氏"),
         {},
         {},
         {},
         {},
         QStringLiteral("無出")},
    };
    // Kind, date, place and note, in this order; the second event has no kind, so its note must be
    // found under the general word.
    shaozu.events = {{QStringLiteral("迁居"), QStringLiteral("同治三年"),
                      QStringLiteral("台灣淡水"), QStringLiteral("攜眷")},
                     {{}, {}, {}, QStringLiteral("倡修宗祠")}};
    shaozu.citations = {{1, QStringLiteral("卷三页五"), QStringLiteral("旧谱有传")}};
    PersonRecord de;
    de.events = {{QStringLiteral("迁居"), {}, QStringLiteral("福州"), {}}};
    // Saved before WithRecords is called, or the search would not hold them.
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 4, shaozu));
    ASSERT_TRUE(PersonRecordStore::Save(db.m_connection, 1, de));
    const PersonSearch search = WithRecords();
    const struct {
        const char* query;
        std::vector<std::string> found;
    } cases[] = {
        {"子承", {"[2世]林紹祖: 字"}},
        {"松溪", {"[2世]林紹祖: 号"}},
        {"阿福", {"[2世]林紹祖: 乳名"}},
        {"阿寿", {"[2世]林紹祖: 名号"}}, // a further name of no kind
        {"三子", {"[2世]林紹祖: 排行"}},
        {"长房", {"[2世]林紹祖: 房"}},
        {"鼓浪屿", {"[2世]林紹祖: 居住地"}},
        {"黄公之女", {"[2世]林紹祖: 原配出身"}},
        {"生二子", {"[2世]林紹祖: 原配备注"}},
        // The first spouse's name and dates are the row's, found once.
        {"黄氏", {"[2世]林紹祖: 配偶"}},
        {"嘉庆", {"[2世]林紹祖: 配偶诞辰"}},
        {"淑贞", {"[2世]林紹祖: 继配"}},
        {"道光", {"[2世]林紹祖: 继配诞辰, 继配逝辰"}},
        {"龙海", {"[2世]林紹祖: 继配卒葬"}},
        {"蔡氏", {"[2世]林紹祖: 配偶"}}, // a blank role is none
        {"无出", {"[2世]林紹祖: 配偶备注"}},
        {"迁居", {"[1世]林德: 事迹", "[2世]林紹祖: 事迹"}},
        {"同治", {"[2世]林紹祖: 迁居日期"}},
        {"淡水", {"[2世]林紹祖: 迁居地点"}},
        {"携眷", {"[2世]林紹祖: 迁居备注"}},
        {"修宗祠", {"[2世]林紹祖: 事迹备注"}},
        {"卷三", {"[2世]林紹祖: 出处卷页"}},
        {"旧谱有传", {"[2世]林紹祖: 出处备注"}},
        {"福州", {"[1世]林德: 迁居地点", "[2世]林绍基: 卒葬"}},
        {"子承松溪", {}}, // never across two fields
    };
    // Surname and given name are searched as one text, so 黄氏 finds 黃 and 氏. It is named 配偶, not
    // 原配, because the first spouse's name comes from the row, which knows no role; her origin and
    // note come from the record and do carry it.
    for (const auto& c : cases)
        EXPECT_EQ(Described(search, search.Find(QString::fromUtf8(c.query), Scope::AllFields)),
                  c.found)
            << c.query;
    // The same query finds person 4 by the courtesy name with AllFields; Names must leave the
    // record out.
    EXPECT_TRUE(search.Find(QStringLiteral("子承"), Scope::Names).empty());

    PersonMatchModel list;
    list.SetMatches(&search, search.Find(QStringLiteral("淑贞"), Scope::AllFields));
    ASSERT_EQ(list.rowCount(), 1);
    // The query holds only the given name, but the cell shows the whole text of the hit, surname
    // included.
    EXPECT_EQ(list.data(list.index(0, PersonMatchModel::FieldColumn)).toString(),
              QStringLiteral("继配：王淑貞"));
}

TEST_F(PersonSearchTest, NodesSharingAPersonEachShowTheRecord) {
    // The copy hangs below 陈氏, the last top node, so it comes last in tree order and gets
    // generation 2.
    TreeNode* copy = Add("林绍基", tree.Root()->children.back(), 2); // a copy keeps its id
    // The constructor's relabelling ran before this node existed.
    tree.RelabelBelow(nullptr);
    const PersonSearch search = WithRecords();
    EXPECT_EQ(search.PersonIds(), (std::vector<qint32>{1, 2, 3, 4, 5})); // each once
    const std::vector<PersonMatch> found = search.Find(QStringLiteral("鼓山"), Scope::AllFields);
    ASSERT_EQ(found.size(), 2u);
    // The last match must be the copy itself, not the first node of person 2 given twice.
    EXPECT_EQ(found.back().node, copy);
    EXPECT_EQ(Described(search, found).back(), "[2世]林绍基: 卒葬");
}

} // namespace
