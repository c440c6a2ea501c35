/*
 * Parses the JSON Lines text in one pass, then builds the tree. ReadGenealogyLines feeds the lines
 * to LinesReader::Take, which sorts them by their keys and allows only the order genealogy line,
 * node lines, person lines. Node lines are just collected, with their parents resolved to indices,
 * while person lines fill the content directly. Finish then joins the two, since a node may take
 * its label from a person line further down. The first refusal ends the reading, and the caller
 * gets its line and text.
 */
#include "GenealogyLines.h"

#include "CodePage.h"
#include "JsonObjectReader.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// A node waiting for Finish. An unset `name` is not the same as an empty one: unset takes the
// person's name, empty stays empty.
struct NodeLine {
    int line = 0;
    size_t parent = 0; // the index of the parent node, 0 for none
    qint32 personId = 0;
    std::optional<QString> name;
};

// The lines read so far and what they must agree with.
class LinesReader {
public:
    // Both targets are held by reference and filled line by line, so they must outlive the reader.
    LinesReader(GenealogyContent& content, QString& name) : m_content(content), m_name(name) {}

    // Reads line `line`; false, with Error() saying why, when it is refused.
    bool Take(int line, const QByteArray& text);
    // Builds the tree once every line is read.
    bool Finish();

    [[nodiscard]] const GenealogyLinesReading& Error() const { return m_error; }

private:
    // The stage reached, which only moves forward; the checks in TakePerson rely on the whole tree
    // having been read by then.
    enum class Part { Genealogy, Nodes, Persons };

    bool Refuse(int line, const QString& problem) {
        m_error = {line, problem};
        return false;
    }
    bool Checked(int line, const JsonObjectReader& reader) {
        return reader.Error().isEmpty() || Refuse(line, reader.Error());
    }
    bool TakeGenealogy(int line, const QJsonObject& object);
    bool TakeNode(int line, const QJsonObject& object);
    bool TakePerson(int line, const QJsonObject& object);

    GenealogyContent& m_content;
    QString& m_name;
    GenealogyLinesReading m_error;
    Part m_part = Part::Genealogy;
    std::set<qint32> m_sources;
    std::vector<NodeLine> m_nodes{NodeLine{}}; // index 0 stands for the root's parent
    std::unordered_map<QString, size_t> m_nodeOfKey;
    // Nodes seen so far for each person: it numbers repeated nodes and later tells whether a
    // person line has a node at all.
    std::unordered_map<qint32, int> m_nodesOfPerson;
    std::vector<size_t> m_ancestors; // the nodes the next one may hang below, outermost first
    // Ordered by id, so its last key is the highest person id read, which the order check uses.
    std::map<qint32, QString> m_personNames;
};

// The marker git leaves at the start of a line of a conflict it could not
// merge, or nothing.
std::optional<QByteArray> ConflictMarkerOf(const QByteArray& text) {
    for (const char* marker : {"<<<<<<<", "|||||||", "=======", ">>>>>>>"})
        if (text.startsWith(marker))
            return QByteArray(marker);
    return std::nullopt;
}

bool LinesReader::Take(int line, const QByteArray& text) {
    // Tested before parsing, since a marker is not JSON and would otherwise be reported as a plain
    // syntax error. No JSON object can begin with one.
    if (const std::optional<QByteArray> marker = ConflictMarkerOf(text))
        return Refuse(line, QStringLiteral("这一行是 git 合并冲突的标记 %1：两位编者改了同一处，"
                                           "git 没有合并。请在文件中留下应留的行、删去冲突标记，"
                                           "再载入。")
                                .arg(QString::fromLatin1(*marker)));
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parsing);
    if (parsing.error != QJsonParseError::NoError)
        return Refuse(line, QStringLiteral("不是完整的 JSON（第 %1 个字符处：%2）")
                                .arg(parsing.offset + 1)
                                .arg(parsing.errorString()));
    if (!document.isObject())
        return Refuse(line, QStringLiteral("不是 JSON 对象"));
    const QJsonObject object = document.object();
    if (object.contains(QLatin1String("genealogy"))) {
        if (m_part != Part::Genealogy)
            return Refuse(line, QStringLiteral("又一行族谱行：族谱行只有第一行一行"));
        m_part = Part::Nodes;
        return TakeGenealogy(line, object);
    }
    if (m_part == Part::Genealogy)
        return Refuse(line, QStringLiteral("第一行必须是族谱行（有“genealogy”的一行）"));
    // "node" must be tested before "person", because node lines carry both keys.
    if (object.contains(QLatin1String("node"))) {
        if (m_part == Part::Persons)
            return Refuse(line, QStringLiteral("结点行在人员行之后：结点行须都在人员行之前"));
        return TakeNode(line, object);
    }
    if (object.contains(QLatin1String("person"))) {
        m_part = Part::Persons;
        return TakePerson(line, object);
    }
    return Refuse(line, QStringLiteral("不知是哪一种行：既没有“node”也没有“person”"));
}

bool LinesReader::TakeGenealogy(int line, const QJsonObject& object) {
    // A key added to the writer must be listed here too, or the program's own output is refused.
    JsonObjectReader reader(object,
                            {"genealogy", "generation_poem", "poem_start", "sources", "hall_name",
                             "compiled", "editors", "preface", "conventions", "date_regimes"},
                            QStringLiteral("族谱行"));
    GenealogyRecord& genealogy = m_content.genealogy;
    m_name = reader.Text("genealogy");
    genealogy.generationPoem = reader.Text("generation_poem");
    genealogy.poemStart = reader.OptionalInteger("poem_start", 1).value_or(1);
    reader.Objects("sources", {"id", "title", "note"}, [&](JsonObjectReader& source) {
        const GenealogySource read{source.Integer("id", 1), source.Text("title"),
                                   source.Text("note")};
        if (!m_sources.insert(read.id).second)
            source.Fail(QStringLiteral("来源编号 %1 出现了两次").arg(read.id));
        genealogy.sources.push_back(read);
    });
    genealogy.front = {reader.Text("hall_name"), reader.Text("compiled"), reader.Text("editors"),
                       reader.Text("preface"), reader.Text("conventions")};
    // The writer leaves this key out when no regimes are set, so its absence is no error and the
    // list keeps its default.
    if (object.contains(QLatin1String("date_regimes")))
        genealogy.dateRegimes =
            reader.Text("date_regimes").split(kRegimeSeparator, Qt::SkipEmptyParts);
    return Checked(line, reader);
}

bool LinesReader::TakeNode(int line, const QJsonObject& object) {
    JsonObjectReader reader(object, {"node", "parent", "person", "name"}, QStringLiteral("结点行"));
    const QString key = reader.Text("node");
    // In Qt a missing key gives an undefined value, not null, so a line without "parent" is not
    // taken for a root.
    const bool root = object.value(QLatin1String("parent")).isNull();
    const QString parent = root ? QString() : reader.Text("parent");
    NodeLine node{line, 0, reader.Integer("person"), std::nullopt};
    if (object.contains(QLatin1String("name")))
        node.name = reader.Text("name");
    if (!Checked(line, reader))
        return false;
    // The placeholder at index 0 makes the size one more than the nodes read, so a size above
    // kMaxTreeNodes means the limit is already reached and this node would pass it.
    if (m_nodes.size() > size_t(kMaxTreeNodes))
        return Refuse(line, QStringLiteral("结点超过 %1 个").arg(kMaxTreeNodes));
    // The count starts at 0 for a person not met before. For person 7 the first node must be "7",
    // the second "7/2" and the third "7/3", so a key follows from the order of the lines alone.
    const int occurrence = ++m_nodesOfPerson[node.personId];
    const QString expected = occurrence == 1
                                 ? QString::number(node.personId)
                                 : QStringLiteral("%1/%2").arg(node.personId).arg(occurrence);
    if (key != expected)
        return Refuse(line, QStringLiteral("结点键是“%1”，但按先序这是人员 %2 的这个结点，"
                                           "键应为“%3”")
                                .arg(key)
                                .arg(node.personId)
                                .arg(expected));
    // A root closes all open branches; several roots are accepted, each with parent index 0.
    if (root) {
        m_ancestors.clear();
    } else {
        // In pre-order a node may hang only below the node before it or one of that node's
        // ancestors, so deeper nodes are popped until the parent is on top. With 1, 2, 3 on the
        // stack and parent 1, nodes 3 and 2 go and this node is pushed as 4, leaving 1, 4. A later
        // line naming node 2 then empties the stack and is refused, although its key is known.
        const auto parentNode = m_nodeOfKey.find(parent);
        while (parentNode != m_nodeOfKey.end() && !m_ancestors.empty() &&
               m_ancestors.back() != parentNode->second)
            m_ancestors.pop_back();
        if (parentNode == m_nodeOfKey.end() || m_ancestors.empty())
            return Refuse(line,
                          QStringLiteral("父结点“%1”不是按先序在这一行之上的结点").arg(parent));
        node.parent = m_ancestors.back();
    }
    // The stack size is the parent's generation, so the new node would be one deeper and reaching
    // the limit is already too much.
    if (m_ancestors.size() >= size_t(kMaxGenerations))
        return Refuse(line, QStringLiteral("超过 %1 代").arg(kMaxGenerations));
    // Until push_back the size is the index this node is about to get, so both uses must stay
    // before it.
    m_nodeOfKey.emplace(key, m_nodes.size());
    m_ancestors.push_back(m_nodes.size());
    m_nodes.push_back(node);
    return true;
}

bool LinesReader::TakePerson(int line, const QJsonObject& object) {
    JsonObjectReader reader(object,
                            {"person",      "name",   "sex",     "courtesy_name", "art_name",
                             "other_names", "rank",   "branch",  "residence",     "birth",
                             "death",       "burial", "living",  "privacy",       "description",
                             "spouses",     "mother", "lineage", "events",        "citations"},
                            QStringLiteral("人员行"));
    const qint32 id = reader.Integer("person", 1);
    // A bad id ends here, so the order and node checks below do not work on a value that could not
    // be read.
    if (!Checked(line, reader))
        return false;
    if (!m_personNames.empty() && id <= m_personNames.rbegin()->first)
        return Refuse(line, QStringLiteral("人员 %1 排在人员 %2 之后：人员行须按编号从小到大，"
                                           "每人一行")
                                .arg(id)
                                .arg(m_personNames.rbegin()->first));
    // Node lines cannot follow person lines, so the counts are complete here and an id not found
    // has no node.
    if (!m_nodesOfPerson.contains(id))
        return Refuse(line, QStringLiteral("人员 %1 在树中没有结点").arg(id));
    const auto encoded = [&](const char* key) { return codepage::Encode(reader.Text(key)); };
    PersonFields fields;
    fields.personName = encoded("name");
    fields.birth = encoded("birth");
    fields.death = encoded("death");
    fields.burial = encoded("burial");
    fields.description = encoded("description");
    PersonRecord record;
    const QString sex = reader.Text("sex");
    // The fallback only fills the field: an unknown text also records an error, and Checked below
    // refuses the line before the record is stored.
    record.sex = SexFromText(sex).value_or(PersonSex::Unknown);
    if (!SexFromText(sex))
        reader.Fail(QStringLiteral("“sex”只能是“男”、“女”或空"));
    record.courtesyName = reader.Text("courtesy_name");
    record.artName = reader.Text("art_name");
    reader.Objects("other_names", {"kind", "text"}, [&](JsonObjectReader& other) {
        record.otherNames.push_back({other.Text("kind"), other.Text("text")});
    });
    record.rank = reader.Text("rank");
    record.branch = reader.Text("branch");
    record.residence = reader.Text("residence");
    record.living = reader.OptionalBool("living");
    // A line without "privacy" counts as public; only a text that is present but unknown is
    // refused.
    const QString privacy =
        object.contains(QLatin1String("privacy")) ? reader.Text("privacy") : QStringLiteral("公开");
    record.privacy = PrivacyFromText(privacy).value_or(PersonPrivacy::Private);
    if (!PrivacyFromText(privacy))
        reader.Fail(QStringLiteral("“privacy”只能是“公开”、“族内”或“私密”"));
    reader.Objects("spouses",
                   {"role", "surname", "given_name", "origin", "birth", "death", "burial", "note"},
                   [&](JsonObjectReader& spouse) {
                       record.spouses.push_back({spouse.Text("role"), spouse.Text("surname"),
                                                 spouse.Text("given_name"), spouse.Text("origin"),
                                                 spouse.Text("birth"), spouse.Text("death"),
                                                 spouse.Text("burial"), spouse.Text("note")});
                   });
    record.mother = reader.OptionalInteger("mother");
    reader.Objects("lineage", {"kind", "node"}, [&](JsonObjectReader& lineage) {
        const PersonLineage read{lineage.Text("kind"), lineage.Text("node")};
        // The keys of the whole tree are known by now, so the link may point to a node anywhere in
        // it.
        if (!m_nodeOfKey.contains(read.otherNode))
            lineage.Fail(QStringLiteral("承继所指的结点“%1”不在树中").arg(read.otherNode));
        record.lineage.push_back(read);
    });
    reader.Objects("events", {"kind", "date", "place", "note"}, [&](JsonObjectReader& event) {
        record.events.push_back(
            {event.Text("kind"), event.Text("date"), event.Text("place"), event.Text("note")});
    });
    reader.Objects("citations", {"source", "page", "note"}, [&](JsonObjectReader& citation) {
        const PersonCitation read{citation.Integer("source", 1), citation.Text("page"),
                                  citation.Text("note")};
        if (!m_sources.contains(read.source))
            citation.Fail(QStringLiteral("引用的来源 %1 不在族谱行的来源中").arg(read.source));
        record.citations.push_back(read);
    });
    if (!Checked(line, reader))
        return false;
    m_personNames.emplace(id, codepage::Decode(fields.personName));
    if (!record.IsDefault())
        m_content.personRecords.emplace(id, record);
    // The fields are kept only when they say more than the name, or when there are spouses. A
    // person with just a name adds no entry; one with a birth date does.
    PersonFields bare;
    bare.personName = fields.personName;
    if (fields != bare || !record.spouses.empty())
        m_content.records.emplace(id, fields);
    return true;
}

bool LinesReader::Finish() {
    // Still being in the first part means that no line was taken, as with an empty text.
    if (m_part == Part::Genealogy)
        return Refuse(1, QStringLiteral("缺少族谱行"));
    TreeItemList& tree = m_content.tree;
    if (!tree.Allocate(int(m_nodes.size()) - 1))
        return Refuse(1, QStringLiteral("内存不足，容纳不下 %1 个结点").arg(m_nodes.size() - 1));
    tree.count = quint16(m_nodes.size() - 1);
    for (size_t i = 1; i < m_nodes.size(); ++i) {
        const NodeLine& node = m_nodes[i];
        const auto person = m_personNames.find(node.personId);
        // Person 0 has no person line, so its node passes here and gets an empty label unless it
        // brings its own name.
        if (node.personId != 0 && person == m_personNames.end())
            return Refuse(node.line,
                          QStringLiteral("这个结点的人员 %1 没有人员行").arg(node.personId));
        TreeItemEntry& entry = tree.entries[i];
        entry.personId = node.personId;
        entry.text = codepage::Encode(
            node.name.value_or(person == m_personNames.end() ? QString() : person->second));
        // Roots are counted at entry 0. Together with the pre-order of the entries, these counts
        // fix the shape of the tree.
        ++tree.entries[node.parent].childCount;
    }
    return true;
}

} // namespace

GenealogyLinesReading ReadGenealogyLines(const QByteArray& text, GenealogyContent& content,
                                         QString& name) {
    content = GenealogyContent();
    name.clear();
    LinesReader reader(content, name);
    QList<QByteArray> lines = text.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped. Just one is removed, so
    // a blank line elsewhere is refused as JSON.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the end of the last line
    bool read = true;
    for (int i = 0; read && i < lines.size(); ++i)
        read = reader.Take(i + 1, lines[i]);
    if (read)
        read = reader.Finish();
    if (read)
        return {};
    // Lines before the refused one have already filled the targets; the error is kept in the
    // reader, so clearing them does not touch it.
    content = GenealogyContent();
    name.clear();
    return reader.Error();
}
