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

struct NodeLine {
    int line = 0;
    size_t parent = 0; // the index of the parent node, 0 for none
    qint32 personId = 0;
    std::optional<QString> name;
};

// The lines read so far and what they must agree with.
class LinesReader {
public:
    LinesReader(GenealogyContent& content, QString& name) : m_content(content), m_name(name) {}

    // Reads line `line`; false, with Error() saying why, when it is refused.
    bool Take(int line, const QByteArray& text);
    // Builds the tree once every line is read.
    bool Finish();

    [[nodiscard]] const GenealogyLinesReading& Error() const { return m_error; }

private:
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
    std::unordered_map<qint32, int> m_nodesOfPerson;
    std::vector<size_t> m_ancestors; // the nodes the next one may hang below, outermost first
    std::map<qint32, QString> m_personNames;
};

bool LinesReader::Take(int line, const QByteArray& text) {
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parsing);
    if (parsing.error != QJsonParseError::NoError)
        return Refuse(line, QStringLiteral("not JSON: %1 at character %2")
                                .arg(parsing.errorString())
                                .arg(parsing.offset + 1));
    if (!document.isObject())
        return Refuse(line, QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    if (object.contains(QLatin1String("genealogy"))) {
        if (m_part != Part::Genealogy)
            return Refuse(line, QStringLiteral("a second genealogy line"));
        m_part = Part::Nodes;
        return TakeGenealogy(line, object);
    }
    if (m_part == Part::Genealogy)
        return Refuse(line, QStringLiteral("the first line must be the genealogy line"));
    if (object.contains(QLatin1String("node"))) {
        if (m_part == Part::Persons)
            return Refuse(line, QStringLiteral("a node line after the person lines"));
        return TakeNode(line, object);
    }
    if (object.contains(QLatin1String("person"))) {
        m_part = Part::Persons;
        return TakePerson(line, object);
    }
    return Refuse(line, QStringLiteral("a line of no known kind: it has neither \"node\" nor "
                                       "\"person\""));
}

bool LinesReader::TakeGenealogy(int line, const QJsonObject& object) {
    JsonObjectReader reader(
        object, {"genealogy", "generation_poem", "poem_start", "sources", "date_regimes"},
        QStringLiteral("the genealogy line"));
    GenealogyRecord& genealogy = m_content.genealogy;
    m_name = reader.Text("genealogy");
    genealogy.generationPoem = reader.Text("generation_poem");
    genealogy.poemStart = reader.OptionalInteger("poem_start", 1).value_or(1);
    reader.Objects("sources", {"id", "title", "note"}, [&](JsonObjectReader& source) {
        const GenealogySource read{source.Integer("id", 1), source.Text("title"),
                                   source.Text("note")};
        if (!m_sources.insert(read.id).second)
            source.Fail(QStringLiteral("the source id %1 is given twice").arg(read.id));
        genealogy.sources.push_back(read);
    });
    if (object.contains(QLatin1String("date_regimes")))
        genealogy.dateRegimes =
            reader.Text("date_regimes").split(kRegimeSeparator, Qt::SkipEmptyParts);
    return Checked(line, reader);
}

bool LinesReader::TakeNode(int line, const QJsonObject& object) {
    JsonObjectReader reader(object, {"node", "parent", "person", "name"},
                            QStringLiteral("the node line"));
    const QString key = reader.Text("node");
    const bool root = object.value(QLatin1String("parent")).isNull();
    const QString parent = root ? QString() : reader.Text("parent");
    NodeLine node{line, 0, reader.Integer("person"), std::nullopt};
    if (object.contains(QLatin1String("name")))
        node.name = reader.Text("name");
    if (!Checked(line, reader))
        return false;
    if (m_nodes.size() > size_t(kMaxTreeNodes))
        return Refuse(line, QStringLiteral("more than %1 nodes").arg(kMaxTreeNodes));
    const int occurrence = ++m_nodesOfPerson[node.personId];
    const QString expected = occurrence == 1
                                 ? QString::number(node.personId)
                                 : QStringLiteral("%1/%2").arg(node.personId).arg(occurrence);
    if (key != expected)
        return Refuse(line, QStringLiteral("the node key is \"%1\", but this node of person %2 "
                                           "in pre-order has the key \"%3\"")
                                .arg(key)
                                .arg(node.personId)
                                .arg(expected));
    if (root) {
        m_ancestors.clear();
    } else {
        const auto parentNode = m_nodeOfKey.find(parent);
        while (parentNode != m_nodeOfKey.end() && !m_ancestors.empty() &&
               m_ancestors.back() != parentNode->second)
            m_ancestors.pop_back();
        if (parentNode == m_nodeOfKey.end() || m_ancestors.empty())
            return Refuse(line, QStringLiteral("the parent \"%1\" is not a node above this one in "
                                               "pre-order")
                                    .arg(parent));
        node.parent = m_ancestors.back();
    }
    if (m_ancestors.size() >= size_t(kMaxGenerations))
        return Refuse(line, QStringLiteral("deeper than %1 generations").arg(kMaxGenerations));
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
                            QStringLiteral("the person line"));
    const qint32 id = reader.Integer("person", 1);
    if (!Checked(line, reader))
        return false;
    if (!m_personNames.empty() && id <= m_personNames.rbegin()->first)
        return Refuse(line, QStringLiteral("person %1 comes after person %2: persons go in "
                                           "rising id order, each once")
                                .arg(id)
                                .arg(m_personNames.rbegin()->first));
    if (!m_nodesOfPerson.contains(id))
        return Refuse(line, QStringLiteral("person %1 has no node").arg(id));
    const auto encoded = [&](const char* key) { return codepage::Encode(reader.Text(key)); };
    PersonFields fields;
    fields.personName = encoded("name");
    fields.birth = encoded("birth");
    fields.death = encoded("death");
    fields.burial = encoded("burial");
    fields.description = encoded("description");
    PersonRecord record;
    const QString sex = reader.Text("sex");
    record.sex = SexFromText(sex).value_or(PersonSex::Unknown);
    if (!SexFromText(sex))
        reader.Fail(QStringLiteral("\"sex\" must be \"男\", \"女\" or \"\""));
    record.courtesyName = reader.Text("courtesy_name");
    record.artName = reader.Text("art_name");
    reader.Objects("other_names", {"kind", "text"}, [&](JsonObjectReader& other) {
        record.otherNames.push_back({other.Text("kind"), other.Text("text")});
    });
    record.rank = reader.Text("rank");
    record.branch = reader.Text("branch");
    record.residence = reader.Text("residence");
    record.living = reader.OptionalBool("living");
    const QString privacy =
        object.contains(QLatin1String("privacy")) ? reader.Text("privacy") : QStringLiteral("公开");
    record.privacy = PrivacyFromText(privacy).value_or(PersonPrivacy::Private);
    if (!PrivacyFromText(privacy))
        reader.Fail(QStringLiteral("\"privacy\" must be \"公开\", \"族内\" or \"私密\""));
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
        if (!m_nodeOfKey.contains(read.otherNode))
            lineage.Fail(QStringLiteral("the lineage names the node \"%1\", which is not in the "
                                        "tree")
                             .arg(read.otherNode));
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
            citation.Fail(
                QStringLiteral("the citation names the source %1, which the genealogy line lacks")
                    .arg(read.source));
        record.citations.push_back(read);
    });
    if (!Checked(line, reader))
        return false;
    m_personNames.emplace(id, codepage::Decode(fields.personName));
    if (!record.IsDefault())
        m_content.personRecords.emplace(id, record);
    PersonFields bare;
    bare.personName = fields.personName;
    if (fields != bare || !record.spouses.empty())
        m_content.records.emplace(id, fields);
    return true;
}

bool LinesReader::Finish() {
    if (m_part == Part::Genealogy)
        return Refuse(1, QStringLiteral("the genealogy line is missing"));
    TreeItemList& tree = m_content.tree;
    if (!tree.Allocate(int(m_nodes.size()) - 1))
        return Refuse(1, QStringLiteral("no memory for %1 nodes").arg(m_nodes.size() - 1));
    tree.count = quint16(m_nodes.size() - 1);
    for (size_t i = 1; i < m_nodes.size(); ++i) {
        const NodeLine& node = m_nodes[i];
        const auto person = m_personNames.find(node.personId);
        if (node.personId != 0 && person == m_personNames.end())
            return Refuse(
                node.line,
                QStringLiteral("person %1 of this node has no person line").arg(node.personId));
        TreeItemEntry& entry = tree.entries[i];
        entry.personId = node.personId;
        entry.text = codepage::Encode(
            node.name.value_or(person == m_personNames.end() ? QString() : person->second));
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
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the end of the last line
    bool read = true;
    for (int i = 0; read && i < lines.size(); ++i)
        read = reader.Take(i + 1, lines[i]);
    if (read)
        read = reader.Finish();
    if (read)
        return {};
    content = GenealogyContent();
    name.clear();
    return reader.Error();
}
