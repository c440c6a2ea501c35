/*
 * Checks that a genealogy survives being written as text and read back, by running the workspace
 * tool as a child process and comparing files and in-memory content. Tests prepare a workspace
 * through the library calls, let the tool dump and load it, and then read the result through the
 * library again. Refused loads are checked against a listing of the data directory taken
 * beforehand. A second fixture builds on the first and passes dumps through git branches and
 * merges, to see that separate edits combine and that conflict markers are refused.
 */
#include "AddGenealogy.h"
#include "CodePage.h"
#include "FileBytes.h"
#include "GenealogyFiles.h"
#include "ProgramRun.h"
#include "WorkspaceLock.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A clan of `persons` nodes, every third person married twice with three
// events and two further names, each seventh a daughter, and one son who
// stands in two families as heir of his uncle.
GenealogyContent GeneratedClan(int persons) {
    GenealogyContent content;
    // The sources are numbered 1 and 2, and the citations made below refer to these numbers.
    content.genealogy = {
        QStringLiteral("德文承绍世泽"),
        1,
        {{1, QStringLiteral("旧谱"), QStringLiteral("光绪八年")}, {2, QStringLiteral("墓志"), {}}},
        {QStringLiteral("西河堂"),
         QStringLiteral("2026年"),
         QStringLiteral("主修 林文远\n纂修 林德厚"),
         QStringLiteral("盖闻水有源，木有本。"),
         {}}};
    TreeItemList& tree = content.tree;
    // One node more than there are persons, for the heir's second place. The count is a quint16,
    // so `persons` can be at most 65534.
    EXPECT_TRUE(tree.Allocate(persons + 1));
    tree.count = quint16(persons + 1);
    // Person i hangs below person (i + 1) / 3, three sons to a father, in
    // pre-order: a chain of first sons, then their brothers.
    std::vector<std::vector<int>> children(size_t(persons) + 1);
    // For example, persons 2, 3 and 4 give 1, and 5, 6 and 7 give 2. A parent's number is lower
    // than its child's, so the last person has no children.
    for (int i = 2; i <= persons; ++i)
        children[size_t((i + 1) / 3)].push_back(i);
    std::vector<int> order;
    std::vector<int> stack{1};
    while (!stack.empty()) {
        const int person = stack.back();
        stack.pop_back();
        order.push_back(person);
        // Pushed from last to first so that the first son is popped next: for person 1 the stack
        // receives 4, 3, 2 and gives back 2, whose whole branch is finished before 3.
        for (auto child = children[size_t(person)].rbegin();
             child != children[size_t(person)].rend(); ++child)
            stack.push_back(*child);
    }
    // The heir: the last person appears a second time, first in pre-order,
    // below the founder.
    size_t entry = 1;
    for (const int person : order) {
        TreeItemEntry& node = tree.entries[entry++];
        node.personId = person;
        // The founder's count includes the heir's extra node, so with three sons it is 4. Without
        // the 1 the pre-order list would no longer match its counts.
        node.childCount = quint16(children[size_t(person)].size() + (person == 1 ? 1 : 0));
        node.text = codepage::Encode(QStringLiteral("林%1").arg(person));
        if (person == 1) {
            // Written straight after the founder, which makes it his first child. With 400
            // persons, person 400 stands here and again below person 133.
            TreeItemEntry& heir = tree.entries[entry++];
            heir.personId = persons;
            heir.text = codepage::Encode(QStringLiteral("林%1").arg(persons));
        }
    }
    // The founder is the one top-level person. The loop above starts at entry 1 and leaves the
    // root to this line.
    tree.entries[0].childCount = 1;
    for (int id = 1; id <= persons; ++id) {
        PersonFields& fields = content.records[id];
        fields.personName = codepage::Encode(QStringLiteral("林%1").arg(id));
        // Keeps the year between 1 and 34, the length of the 光绪 reign: person 33 gets 34 and
        // person 34 gets 1.
        fields.birth = codepage::Encode(QStringLiteral("光绪%1年").arg(id % 34 + 1));
        // A line feed, quotes, a backslash and a tab have to be escaped in JSON; a raw line feed
        // would also split the person over two lines.
        fields.description = codepage::Encode(QStringLiteral("第%1人\n\"引\"\\\t").arg(id));
        PersonRecord& record = content.personRecords[id];
        record.sex = id % 7 == 0 ? PersonSex::Female : PersonSex::Male;
        record.courtesyName = QStringLiteral("字%1").arg(id);
        if (id % 3 == 0) {
            // The surname and given name of this first wife are joined to 陈氏 in the spouseName
            // that a later test reads back. The two wives leave different fields empty, so empty
            // values are carried too.
            record.spouses = {{QStringLiteral("原配"),
                               QStringLiteral("陈"),
                               QStringLiteral("氏"),
                               QStringLiteral("某地某公之女"),
                               QStringLiteral("1900"),
                               {},
                               {},
                               {}},
                              {QStringLiteral("继配"),
                               QStringLiteral("王氏"),
                               {},
                               {},
                               {},
                               {},
                               {},
                               QStringLiteral("无出")}};
            record.events = {
                {QStringLiteral("迁居"), QStringLiteral("咸丰三年"), QStringLiteral("厦门"), {}},
                {QStringLiteral("任职"), {}, {}, QStringLiteral("知县")},
                {QStringLiteral("婚"), {}, {}, {}}};
            record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿%1").arg(id)},
                                 {QStringLiteral("讳"), QStringLiteral("讳%1").arg(id)}};
            // Source 2 has to be in the genealogy's own list, since load refuses a citation of a
            // source that is not there.
            record.citations = {{2, QStringLiteral("卷%1").arg(id % 5), {}}};
        }
        // Persons 4, 7, 10 and so on get person 1 as mother; the second condition keeps person 1
        // from becoming their own mother.
        if (id % 3 == 1 && id > 1)
            record.mother = 1;
        record.privacy = id % 11 == 0 ? PersonPrivacy::Private : PersonPrivacy::Public;
        // Unset is not the same as false here, and the round trip has to keep the difference.
        record.living = id % 13 == 0 ? std::optional<bool>(true) : std::nullopt;
    }
    // A person who stands in the tree twice has two node names. With 400 persons, "400" is the
    // place below the founder, which comes first in pre-order, and "400/2" is the later one.
    content.personRecords[persons].lineage = {
        {QStringLiteral("出嗣"), QString::number(persons)},
        {QStringLiteral("入继"), QStringLiteral("%1/2").arg(persons)}};
    return content;
}

class DumpLoadTool : public testing::Test {
protected:
    // Just a path: the directory does not exist until the first genealogy is written into it.
    QString Workspace() const { return dir.filePath(QStringLiteral("home")); }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Hands on the test's own environment, so a KELDO_DB_PASSWORD set there reaches the tool as
    // well as the library calls made in this process.
    ProgramRun Run(const QStringList& arguments) {
        return RunProgram(QStringLiteral(KELDO_WORKSPACE_EXE), arguments,
                          QProcessEnvironment::systemEnvironment());
    }
    ProgramRun Dump(const QString& name, const QString& out) {
        return Run({QStringLiteral("dump"), Workspace(), name, out});
    }
    ProgramRun Load(const QString& in, const QString& name) {
        return Run({QStringLiteral("load"), in, Workspace(), name});
    }

    // Dumps `name`, loads the text as a second genealogy and dumps that:
    // both texts must be the same but for the name on the first line.
    void ExpectSameRoundTrip(const QString& name) {
        // A failed ASSERT leaves this helper but not the test that called it. The loaded copy and
        // both text files stay in place, and the callers go on to examine them.
        const ProgramRun first = Dump(name, Path("first.jsonl"));
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const ProgramRun load = Load(Path("first.jsonl"), QStringLiteral("副本"));
        ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
        const ProgramRun second = Dump(QStringLiteral("副本"), Path("second.jsonl"));
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        const QByteArray dumped = ReadAll(Path("first.jsonl"));
        QByteArray renamed = dumped;
        // The key is part of the pattern, so the clan's name is replaced in the genealogy line and
        // not where the same characters stand in a person's fields.
        renamed.replace(R"({"genealogy":")" + name.toUtf8() + '"', R"({"genealogy":"副本")");
        // Shows that the pattern was found; a difference reported below is then not just a name
        // left unreplaced.
        EXPECT_NE(renamed, dumped);
        EXPECT_EQ(ReadAll(Path("second.jsonl")), renamed);
    }

    // Directories and hidden entries are listed as well, so a leftover of a refused load would
    // show. QDir sorts by name unless told otherwise, so two listings can be compared directly.
    QStringList DataFiles() const {
        return QDir(Workspace() + QStringLiteral("/data"))
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(DumpLoadTool, TheExampleClanComesBackByteForByte) {
    GenealogySources sources{Workspace(), QStringLiteral("林氏"),
                             QStringLiteral(KELDO_EXAMPLES "/lin-clan/tree.idt"),
                             QStringLiteral(KELDO_EXAMPLES "/lin-clan/details.tsv")};
    // The example tree is stored in UTF-8, while the tool's add command expects names in GB18030,
    // so the flag is set and the library called directly.
    sources.treeInUtf8 = true;
    // An empty string means success; comparing with one makes a failure print the error text
    // itself.
    ASSERT_EQ(AddGenealogy(sources), QString());
    ExpectSameRoundTrip(QStringLiteral("林氏"));
    const QByteArray text = ReadAll(Path("first.jsonl"));
    // Pins the order of the keys as well as the values, and that the first node follows directly
    // on the genealogy line.
    EXPECT_TRUE(text.startsWith(
        R"({"genealogy":"林氏","generation_poem":"","poem_start":1,"sources":[],"hall_name":"",)"
        R"("compiled":"","editors":"","preface":"","conventions":""})"
        "\n"
        R"({"node":"1","parent":null,"person":1})"
        "\n"));
    EXPECT_TRUE(text.contains(R"({"person":2,"name":"林文远","sex":"男","courtesy_name":"",)"));
    EXPECT_TRUE(text.contains(R"("spouses":[{"role":"","surname":"黄氏","given_name":"",)"));
}

TEST_F(DumpLoadTool, AGeneratedClanWithFullRecordsComesBackByteForByte) {
    ASSERT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("生成"), GeneratedClan(400)),
              QString());
    ExpectSameRoundTrip(QStringLiteral("生成"));
    // Equal texts would not reveal a field that both dumps leave out, so the copy is also compared
    // in memory with what was generated.
    GenealogyContent read;
    ASSERT_EQ(ReadGenealogy(Workspace(), QStringLiteral("副本"), read), QString());
    // The generator uses no random values, so a second call gives the same content as the one that
    // was written.
    const GenealogyContent made = GeneratedClan(400);
    EXPECT_EQ(read.personRecords, made.personRecords);
    EXPECT_EQ(read.genealogy, made.genealogy);
    // The generator never sets spouseName; it comes back filled from the first wife's surname and
    // given name. The plain records therefore differ from the generated ones and are not compared
    // whole.
    EXPECT_EQ(read.records.at(3).spouseName, codepage::Encode(QStringLiteral("陈氏")));
    const QByteArray text = ReadAll(Path("first.jsonl"));
    // Person 400 appears under parent 1 with the plain node name, which confirms that the heir's
    // extra place is met first.
    EXPECT_TRUE(text.contains(R"({"node":"400","parent":"1","person":400})"));
    EXPECT_TRUE(text.contains(R"("lineage":[{"kind":"出嗣","node":"400"},)"));
}

// A refused line names its number and what is wrong, and nothing of the
// genealogy is made.
TEST_F(DumpLoadTool, AMalformedLineIsToldAndLeavesNothing) {
    ASSERT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("生成"), GeneratedClan(20)), QString());
    ASSERT_EQ(Dump(QStringLiteral("生成"), Path("good.jsonl")).exitCode, 0);
    const QList<QByteArray> good = ReadAll(Path("good.jsonl")).split('\n');
    const QStringList before = DataFiles();
    const struct {
        int line;
        QByteArray text;
        const char* told;
    } cases[] = {
        {3, R"({"node":"2","parent":"1","person":2)", "不是完整的 JSON"},
        {3, R"({"node":"2","parent":"1","person":"2"})", "必须是 0 到 2147483647 的整数"},
        {3, R"({"node":"3","parent":"1","person":2})", "键应为“2”"},
        {4, R"({"node":"3","parent":"9","person":3})", "父结点“9”不是按先序在这一行之上的结点"},
        {25, R"({"person":5,"sex":"男","colour":"red"})", "人员行有不认识的键“colour”"},
        {25, R"({"person":5,"sex":"m"})", "“sex”只能是"},
        {25, R"({"person":5,"privacy":"秘"})", "“privacy”只能是"},
        {25, R"({"person":5,"citations":[{"source":7}]})", "引用的来源 7"},
        {25, R"({"person":5,"lineage":[{"kind":"出嗣","node":"5/2"}]})", "“5/2”"},
        {25, R"({"person":1})", "须按编号从小到大"},
        {1, R"({"node":"1","parent":null,"person":1})", "第一行必须是族谱行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        // Each case starts from a fresh copy of the good lines, so exactly one line is wrong. Line
        // numbers count from 1 and list positions from 0.
        QList<QByteArray> lines = good;
        lines[c.line - 1] = c.text;
        WriteAll(Path("bad.jsonl"), lines.join('\n'));
        const ProgramRun run = Load(Path("bad.jsonl"), QStringLiteral("坏"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("bad.jsonl:%1: ").arg(c.line)))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.told))) << run.err.toStdString();
        EXPECT_EQ(DataFiles(), before);
    }
}

TEST_F(DumpLoadTool, LoadRefusesAHeldWorkspaceAndATakenName) {
    ASSERT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("生成"), GeneratedClan(5)), QString());
    ASSERT_EQ(Dump(QStringLiteral("生成"), Path("good.jsonl")).exitCode, 0);
    const QStringList before = DataFiles();
    {
        // This process holds the lock while the tool runs as another one. The inner block ends the
        // hold, as the successful load at the end of the test needs the workspace free.
        WorkspaceLock held(Workspace());
        ASSERT_EQ(held.Acquire(), SingleInstanceLock::Outcome::Acquired);
        const ProgramRun run = Load(Path("good.jsonl"), QStringLiteral("另一"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("正由Morva族谱或另一个工具使用")))
            << run.err.toStdString();
    }
    EXPECT_EQ(DataFiles(), before);
    EXPECT_EQ(Load(Path("good.jsonl"), QStringLiteral("生成")).exitCode, 1);
    EXPECT_EQ(DataFiles(), before);
    // The same file loads under a free name, so the two refusals came from the lock and the taken
    // name and not from the text.
    EXPECT_EQ(Load(Path("good.jsonl"), QStringLiteral("另一")).exitCode, 0);
}

// Two editors (two 房) start from one dump in git, each changes another
// person in a workspace of his own and commits his dump on a branch; git
// merges the lines, and the merged file loads with both changes.  Changes
// of one person on both branches leave git's conflict markers, which load
// refuses, naming the line.
class MergedDumps : public DumpLoadTool {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
            GTEST_SKIP() << "git is not installed";
        repository = Path("谱");
        ASSERT_TRUE(QDir().mkpath(repository));
        ASSERT_EQ(Git({QStringLiteral("init"), QStringLiteral("-q")}).exitCode, 0);
        ASSERT_EQ(WriteNewGenealogy(Workspace(), QStringLiteral("林氏"), GeneratedClan(40)),
                  QString());
        ASSERT_EQ(Dump(QStringLiteral("林氏"), Clan()).exitCode, 0);
        // This commit is the common ancestor that git compares both branches with when it merges.
        Commit(QStringLiteral("初修"));
    }

    ProgramRun Git(QStringList arguments) const {
        // The options go before the subcommand, where git expects them. Setting name, address and
        // signing here keeps the commits independent of the configuration of the machine.
        arguments =
            QStringList{QStringLiteral("-C"), repository,
                        QStringLiteral("-c"), QStringLiteral("user.name=编者"),
                        QStringLiteral("-c"), QStringLiteral("user.email=editor@example.org"),
                        QStringLiteral("-c"), QStringLiteral("commit.gpgsign=false")} +
            arguments;
        return RunProgram(QStringLiteral("git"), arguments);
    }
    void Commit(const QString& message) const {
        ASSERT_EQ(Git({QStringLiteral("add"), QStringLiteral("林氏.jsonl")}).exitCode, 0);
        // Git exits with an error when there is nothing to commit, so an edit that leaves the dump
        // unchanged fails here.
        const ProgramRun run =
            Git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    QString Clan() const { return repository + QStringLiteral("/林氏.jsonl"); }

    // On a new branch from the first commit, the editor loads the dump into
    // his own workspace, `edit`s the genealogy there, dumps it and commits.
    template <typename Edit> void EditOnBranch(const QString& branch, Edit edit) {
        // HEAD is the first commit as long as no merge has been made, so all EditOnBranch calls
        // have to come before the first Merge.
        ASSERT_EQ(Git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"),
                       branch, QStringLiteral("HEAD")})
                      .exitCode,
                  0);
        // The branch name is added to the path, so each editor has a workspace in which the name
        // 林氏 is still free.
        const QString workspace = Path("编者") + branch;
        ASSERT_EQ(Run({QStringLiteral("load"), Clan(), workspace, QStringLiteral("林氏")}).exitCode,
                  0);
        GenealogyContent content;
        ASSERT_EQ(ReadGenealogy(workspace, QStringLiteral("林氏"), content), QString());
        edit(content);
        // What Keldo saves of the edit, in a workspace the dump then reads.
        const QString edited = workspace + QStringLiteral("-改");
        // Written to a second workspace because the first already has a genealogy called 林氏.
        ASSERT_EQ(WriteNewGenealogy(edited, QStringLiteral("林氏"), content), QString());
        ASSERT_EQ(Run({QStringLiteral("dump"), edited, QStringLiteral("林氏"), Clan()}).exitCode,
                  0);
        Commit(branch);
        // The dash returns to the branch left at the start, so the next editor does not begin from
        // this one's commit.
        ASSERT_EQ(
            Git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-")}).exitCode,
            0);
    }
    ProgramRun Merge(const QString& branch) const {
        // The merge message is taken as git proposes it, since an editor opened here would wait
        // for input. The run is returned unchecked because one test expects it to fail.
        return Git(
            {QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("--no-edit"), branch});
    }

    QString repository;
};

TEST_F(MergedDumps, EditsOfTwoPersonsMergeAndLoadTogether) {
    EditOnBranch(QStringLiteral("二房"), [](GenealogyContent& content) {
        content.records[5].birth = codepage::Encode(QStringLiteral("光绪元年正月初一"));
    });
    EditOnBranch(QStringLiteral("三房"), [](GenealogyContent& content) {
        content.personRecords[30].courtesyName = QStringLiteral("仲安");
    });
    // By git's default the first merge only moves the branch forward; the second has to combine
    // two changes. It can do so because persons 5 and 30 are on lines far apart.
    for (const char* branch : {"二房", "三房"}) {
        const ProgramRun merged = Merge(QString::fromUtf8(branch));
        ASSERT_EQ(merged.exitCode, 0) << merged.out.toStdString() << merged.err.toStdString();
    }
    // Loaded under a new name, as 林氏 is taken in this workspace and is needed below for
    // comparison.
    const ProgramRun load = Load(Clan(), QStringLiteral("合修"));
    ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
    GenealogyContent read;
    ASSERT_EQ(ReadGenealogy(Workspace(), QStringLiteral("合修"), read), QString());
    EXPECT_EQ(codepage::Decode(read.records.at(5).birth), QStringLiteral("光绪元年正月初一"));
    EXPECT_EQ(read.personRecords.at(30).courtesyName, QStringLiteral("仲安"));
    // Nothing else changed.
    GenealogyContent before;
    ASSERT_EQ(ReadGenealogy(Workspace(), QStringLiteral("林氏"), before), QString());
    // The two edits are copied into the original, after which the complete maps have to be equal;
    // a change to another person would show.
    before.records[5].birth = read.records.at(5).birth;
    before.personRecords[30].courtesyName = QStringLiteral("仲安");
    EXPECT_EQ(read.records, before.records);
    EXPECT_EQ(read.personRecords, before.personRecords);
    EXPECT_EQ(read.genealogy, before.genealogy);
}

TEST_F(MergedDumps, AConflictGitLeftIsRefusedOnItsLine) {
    // Each text serves as both branch name and new birth. Person 5 was generated with 光绪6年, so
    // both branches change the same line away from the common ancestor.
    for (const char* birth : {"光绪元年", "光绪二年"})
        EditOnBranch(QString::fromUtf8(birth), [birth](GenealogyContent& content) {
            content.records[5].birth = codepage::Encode(QString::fromUtf8(birth));
        });
    ASSERT_EQ(Merge(QStringLiteral("光绪元年")).exitCode, 0);
    // The nonzero exit code is git's sign of a conflict. It leaves the file in the working
    // directory with markers around both versions of the line, and that is the file loaded next.
    EXPECT_NE(Merge(QStringLiteral("光绪二年")).exitCode, 0);
    const QList<QByteArray> lines = ReadAll(Clan()).split('\n');
    // Finds the opening marker, the first of the three kinds git writes into the file and so the
    // first one load meets.
    const auto marker = std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.startsWith("<<<<<<< ");
    });
    ASSERT_NE(marker, lines.end());
    const QStringList before = DataFiles();
    const ProgramRun load = Load(Clan(), QStringLiteral("合修"));
    EXPECT_EQ(load.exitCode, 1);
    EXPECT_EQ(
        load.err,
        QStringLiteral("keldo-workspace: %1:%2: 这一行是 git 合并冲突的标记 <<<<<<<："
                       "两位编者改了同一处，git 没有合并。请在文件中留下应留的行、删去冲突标记，"
                       "再载入。\n")
            .arg(Clan())
            .arg(marker - lines.begin() + 1));
    EXPECT_EQ(DataFiles(), before);
}

} // namespace
