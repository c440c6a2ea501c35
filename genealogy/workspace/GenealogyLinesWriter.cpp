/*
 * Writes a genealogy as the JSON Lines that ReadGenealogyLines accepts. GenealogyLines walks the
 * tree in pre-order, writing the node lines and gathering the name of each person on the way, and
 * writes the person lines afterwards from what it gathered. Texts held in the code page are
 * decoded before they are written. The chained calls in the line functions set the order of the
 * keys, so moving one changes all lines of that kind.
 */
#include "GenealogyLines.h"

#include "CodePage.h"
#include "GenealogyNodeKeys.h"
#include "JsonLineWriter.h"

#include <map>

namespace {

// A JSON array of `items`, each written by `write`.
template <typename Item, typename Write>
QByteArray Array(const std::vector<Item>& items, Write write) {
    // The bracket itself is one byte, so a larger size means an item is already there and a comma
    // is due. No items give "[]".
    QByteArray array = "[";
    for (const Item& item : items) {
        if (array.size() > 1)
            array += ',';
        JsonLineWriter object;
        write(object, item);
        array += object.Object();
    }
    return array + ']';
}

QByteArray GenealogyLine(const GenealogyRecord& genealogy, const QString& name) {
    JsonLineWriter line;
    line.Text("genealogy", name)
        .Text("generation_poem", genealogy.generationPoem)
        .Integer("poem_start", genealogy.poemStart)
        .Json("sources", Array(genealogy.sources,
                               [](JsonLineWriter& object, const GenealogySource& source) {
                                   object.Integer("id", source.id)
                                       .Text("title", source.title)
                                       .Text("note", source.note);
                               }))
        .Text("hall_name", genealogy.front.hallName)
        .Text("compiled", genealogy.front.compiled)
        .Text("editors", genealogy.front.editors)
        .Text("preface", genealogy.front.preface)
        .Text("conventions", genealogy.front.conventions);
    // Only a genealogy that sets its regimes names them, so that the lines
    // of one that does not read as before.
    if (!genealogy.dateRegimes.isEmpty())
        line.Text("date_regimes", genealogy.dateRegimes.join(kRegimeSeparator));
    return line.Object();
}

// The name is the one GenealogyLines took from the tree; fields.personName is not written, so a
// name that differs there does not show in the text.
QByteArray PersonLine(qint32 id, const QString& name, const PersonFields& fields,
                      const PersonRecord& record) {
    // PersonFields holds code page text and needs decoding; the texts of PersonRecord are written
    // as they are.
    const auto text = [](const CodePageText& value) { return codepage::Decode(value); };
    return JsonLineWriter()
        .Integer("person", id)
        .Text("name", name)
        .Text("sex", SexText(record.sex))
        .Text("courtesy_name", record.courtesyName)
        .Text("art_name", record.artName)
        .Json("other_names", Array(record.otherNames,
                                   [](JsonLineWriter& object, const PersonName& other) {
                                       object.Text("kind", other.kind).Text("text", other.text);
                                   }))
        .Text("rank", record.rank)
        .Text("branch", record.branch)
        .Text("residence", record.residence)
        .Text("birth", text(fields.birth))
        .Text("death", text(fields.death))
        .Text("burial", text(fields.burial))
        .OptionalBool("living", record.living)
        .Text("privacy", PrivacyText(record.privacy))
        .Text("description", text(fields.description))
        .Json("spouses", Array(record.spouses,
                               [](JsonLineWriter& object, const PersonSpouse& spouse) {
                                   object.Text("role", spouse.role)
                                       .Text("surname", spouse.surname)
                                       .Text("given_name", spouse.givenName)
                                       .Text("origin", spouse.origin)
                                       .Text("birth", spouse.birth)
                                       .Text("death", spouse.death)
                                       .Text("burial", spouse.burial)
                                       .Text("note", spouse.note);
                               }))
        .OptionalInteger("mother", record.mother)
        .Json("lineage",
              Array(record.lineage,
                    [](JsonLineWriter& object, const PersonLineage& lineage) {
                        object.Text("kind", lineage.kind).Text("node", lineage.otherNode);
                    }))
        .Json("events", Array(record.events,
                              [](JsonLineWriter& object, const PersonEvent& event) {
                                  object.Text("kind", event.kind)
                                      .Text("date", event.date)
                                      .Text("place", event.place)
                                      .Text("note", event.note);
                              }))
        .Json("citations", Array(record.citations,
                                 [](JsonLineWriter& object, const PersonCitation& citation) {
                                     object.Integer("source", citation.source)
                                         .Text("page", citation.page)
                                         .Text("note", citation.note);
                                 }))
        .Object();
}

} // namespace

QByteArray GenealogyLines(const GenealogyContent& content, const QString& name) {
    const TreeItemList& tree = content.tree;
    // Keys, levels and tree entries share their indices, and the first node is at 1.
    const std::vector<QString> keys = GenealogyNodeKeys(tree);
    const std::vector<int> levels = tree.Levels();
    // The name of each person is the label of its first node; a later node
    // labelled otherwise says its own.
    std::map<qint32, QString> persons;
    QByteArray lines = GenealogyLine(content.genealogy, name) + '\n';
    std::vector<size_t> ancestors; // the open nodes above the next one, by level
    for (size_t i = 1; i < keys.size(); ++i) {
        const TreeItemEntry& entry = tree.entries[i];
        const QString label = codepage::Decode(entry.text);
        // A node at level n has n - 1 open ancestors. With levels 1, 2, 3, 2 the fourth node cuts
        // the stack from three nodes to one, so its parent is the first node and not the third.
        // The cut must come before the parent is read from the back.
        ancestors.resize(static_cast<size_t>(levels.at(i) - 1));
        JsonLineWriter node;
        node.Text("node", keys[i]);
        // The reader knows a root by this null, so the key may not be left out.
        if (ancestors.empty())
            node.Json("parent", "null");
        else
            node.Text("parent", keys[ancestors.back()]);
        node.Integer("person", entry.personId);
        // emplace leaves an existing entry alone, so the label of the first node stays the
        // person's name, and `first` tells whether this node set it.
        const auto [person, first] = persons.emplace(entry.personId, label);
        // Person 0 gets no person line, so its nodes must carry their labels here or lose them. If
        // the nodes of person 7 are labelled A, B, A, only the second writes a "name"; the others
        // take A from the person line.
        if (entry.personId == 0 || (!first && person->second != label))
            node.Text("name", label);
        lines += node.Object() + '\n';
        ancestors.push_back(i);
    }
    // Stand in for persons without stored details, so their lines still have the full set of keys.
    const PersonFields noFields;
    const PersonRecord noRecord;
    // The map yields ids in ascending order, which the reader demands. Persons found only in the
    // content's records get no line, as the reader refuses a person without a node.
    for (const auto& [id, personName] : persons) {
        if (id == 0)
            continue;
        const auto fields = content.records.find(id);
        const auto record = content.personRecords.find(id);
        lines +=
            PersonLine(id, personName, fields == content.records.end() ? noFields : fields->second,
                       record == content.personRecords.end() ? noRecord : record->second) +
            '\n';
    }
    return lines;
}
