/*
 * Lays a genealogy out as table rows, one for each person id, with the person's events beside it.
 * The constructor works out once what all rows share: the levels of the tree, the first entry of
 * each id, the source titles and how many spouse groups are needed. Walk then goes through the
 * tree in order, finds each entry's father from the levels and passes the finished row to the
 * caller. Headings and cells are built apart and match by position only. Content and interpreter
 * are held by reference and must outlive the table.
 */
#include "PersonTable.h"

#include "CodePage.h"
#include "FirstSpouse.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

const QString kListSeparator = QStringLiteral("；");

QString Joined(const QStringList& items) {
    return items.join(kListSeparator);
}

// The person's own columns, in the order RowOf fills them.
std::vector<PersonTable::Column> OwnColumns() {
    const auto text = [](const char* title) {
        return PersonTable::Column{QString::fromUtf8(title), false};
    };
    const auto number = [](const char* title) {
        return PersonTable::Column{QString::fromUtf8(title), true};
    };
    // These 23 titles stand in the order of the first 23 cells of RowOf; a column added, moved or
    // removed here needs the same change there.
    return {number("编号"),       number("世代"),   text("姓名"),         text("性别"),
            number("父亲编号"),   text("父亲姓名"), text("生母"),         text("字"),
            text("号"),           text("其他名字"), text("排行"),         text("房"),
            text("承继"),         text("诞辰"),     text("诞辰（公历）"), text("逝辰"),
            text("逝辰（公历）"), text("卒葬"),     text("居住地"),       text("在世"),
            text("公开范围"),     text("来源"),     text("生平")};
}

// The columns of one spouse, each title after "配偶N".
const char* const kSpouseColumns[] = {"身份",         "姓",   "名",           "出身", "诞辰",
                                      "诞辰（公历）", "逝辰", "逝辰（公历）", "卒葬", "备注"};

// Three answers: unknown gives an empty cell, which is not the same as "否".
QString LivingText(const std::optional<bool>& living) {
    if (!living)
        return {};
    return *living ? QStringLiteral("是") : QStringLiteral("否");
}

} // namespace

PersonTable::PersonTable(const GenealogyContent& content, const DateInterpreter& interpret)
    : m_content(content), m_interpret(interpret), m_levels(content.tree.Levels()) {
    // Entries count from 1. emplace keeps what is there, so an id used by several nodes stays with
    // its first entry. With no levels nothing is entered.
    for (int i = 1; i <= content.tree.count && Consistent(); ++i)
        m_firstEntry.emplace(content.tree.entries[static_cast<size_t>(i)].personId, i);
    for (const GenealogySource& source : content.genealogy.sources)
        m_sourceTitles.emplace(source.id, source.title);
    for (const auto& [id, record] : content.personRecords) {
        // Starts from 1, so a genealogy without spouses still has one group; persons with 0, 3 and
        // 2 spouses make it 3.
        m_spouseGroups = std::max(m_spouseGroups, static_cast<int>(record.spouses.size()));
        m_mostEvents = std::max(m_mostEvents, static_cast<int>(record.events.size()));
    }
}

std::vector<PersonTable::Column> PersonTable::PersonColumns() const {
    std::vector<Column> columns = OwnColumns();
    for (int spouse = 1; spouse <= m_spouseGroups; ++spouse)
        for (const char* title : kSpouseColumns)
            columns.push_back({QStringLiteral("配偶%1").arg(spouse) + QString::fromUtf8(title)});
    return columns;
}

std::vector<PersonTable::Column> PersonTable::EventColumns() {
    return {{QStringLiteral("类别")},
            {QStringLiteral("日期")},
            {QStringLiteral("日期（公历）")},
            {QStringLiteral("地点")},
            {QStringLiteral("备注")}};
}

bool PersonTable::Walk(const RowTaker& take, const WorkProgress& progress) const {
    if (!Consistent())
        return false;
    const TreeItemList& tree = m_content.tree;
    // Slot n holds the last entry seen at level n; the top level is 1.
    std::vector<int> entryAtLevel(2, 0);
    std::unordered_set<qint32> written;
    for (int i = 1; i <= tree.count; ++i) {
        // Asked once in 1024 entries, so 3000 entries ask at 1024 and 2048. Rows already passed to
        // `take` are not taken back on a cancel.
        if (progress && i % 1024 == 0 && !progress(i, tree.count))
            return false;
        const auto level = static_cast<size_t>(m_levels[static_cast<size_t>(i)]);
        if (level >= entryAtLevel.size())
            entryAtLevel.resize(level + 1, 0);
        // Noted before repeated persons are skipped below, since the children of a repeated node
        // still need it as their father.
        entryAtLevel[level] = i;
        const TreeItemEntry& entry = tree.entries[static_cast<size_t>(i)];
        // A person standing at several nodes gets a row at the first only. Id 0 is exempt, so each
        // such node gets its own row.
        if (entry.personId != 0 && !written.insert(entry.personId).second)
            continue;
        // In tree order the father is the last entry one level up. With levels 1, 2, 3, 2 the
        // fourth entry reads slot 1 and gets the first entry; what is left in slot 3 is not looked
        // at.
        const TreeItemEntry* father =
            level > 1 ? &tree.entries[static_cast<size_t>(entryAtLevel[level - 1])] : nullptr;
        take(RowOf(i, father));
    }
    // The closing call can still cancel: the result is then false although every row was given.
    return !progress || progress(tree.count, tree.count);
}

PersonRecord PersonTable::RecordOf(qint32 id) const {
    const auto found = m_content.personRecords.find(id);
    // A copy, because the first spouse is put into it below while the content stays as it is. An
    // id without a record starts from an empty one.
    PersonRecord record = found != m_content.personRecords.end() ? found->second : PersonRecord{};
    if (const auto fields = m_content.records.find(id); fields != m_content.records.end())
        TakeFirstSpouse(fields->second, record);
    return record;
}

PersonTable::Row PersonTable::RowOf(int entryIndex, const TreeItemEntry* father) const {
    const TreeItemEntry& entry = m_content.tree.entries[static_cast<size_t>(entryIndex)];
    // Static so that `fields` can refer to it for persons without details; both branches are then
    // lvalues and nothing is copied.
    static const PersonFields kNone;
    const auto found = m_content.records.find(entry.personId);
    const PersonFields& fields = found != m_content.records.end() ? found->second : kNone;
    const PersonRecord record = RecordOf(entry.personId);
    const QString birth = codepage::Decode(fields.birth);
    const QString death = codepage::Decode(fields.death);
    QStringList otherNames;
    // A name with a kind reads "乳名：阿福", one without just "阿福".
    for (const PersonName& name : record.otherNames)
        otherNames.append(name.kind.isEmpty() ? name.text
                                              : name.kind + QStringLiteral("：") + name.text);
    Row row;
    // The order is that of OwnColumns. Entries at the top level have no father and leave his two
    // cells, and the mother's, empty.
    row.cells = {QString::number(entry.personId),
                 QString::number(m_levels[static_cast<size_t>(entryIndex)]),
                 codepage::Decode(entry.text),
                 SexText(record.sex),
                 father ? QString::number(father->personId) : QString(),
                 father ? codepage::Decode(father->text) : QString(),
                 MotherOf(record, father),
                 record.courtesyName,
                 record.artName,
                 Joined(otherNames),
                 record.rank,
                 record.branch,
                 LineageText(record),
                 birth,
                 WesternDate(birth),
                 death,
                 WesternDate(death),
                 codepage::Decode(fields.burial),
                 record.residence,
                 LivingText(record.living),
                 PrivacyText(record.privacy),
                 CitationText(record),
                 codepage::Decode(fields.description)};
    // Runs to the group count of the whole genealogy, not of this person, so that all rows are
    // equally long: with three groups a person with one spouse gets 20 further cells from blank
    // spouses. The ten values follow kSpouseColumns.
    for (int i = 0; i < m_spouseGroups; ++i) {
        const PersonSpouse spouse = static_cast<size_t>(i) < record.spouses.size()
                                        ? record.spouses[static_cast<size_t>(i)]
                                        : PersonSpouse{};
        row.cells << spouse.role << spouse.surname << spouse.givenName << spouse.origin
                  << spouse.birth << WesternDate(spouse.birth) << spouse.death
                  << WesternDate(spouse.death) << spouse.burial << spouse.note;
    }
    // The five values follow EventColumns.
    for (const PersonEvent& event : record.events)
        row.events.push_back(
            {event.kind, event.date, WesternDate(event.date), event.place, event.note});
    return row;
}

// The spouse of the father that bore the person, by her name, or by her
// place among his spouses when she has none there.
QString PersonTable::MotherOf(const PersonRecord& record, const TreeItemEntry* father) const {
    if (!record.mother || !father)
        return {};
    // Goes through RecordOf, not the bare record, so that the index counts the same spouses as the
    // father's own row shows.
    const PersonRecord fatherRecord = RecordOf(father->personId);
    const auto index = static_cast<size_t>(*record.mother);
    // The sign is tested on the value itself, since a negative one cast to size_t would be a huge
    // index.
    if (*record.mother >= 0 && index < fatherRecord.spouses.size() &&
        !fatherRecord.spouses[index].FullName().isEmpty())
        return fatherRecord.spouses[index].FullName();
    // The index counts from 0 and the text from 1: index 2 gives "第3位配偶".
    return QStringLiteral("第%1位配偶").arg(*record.mother + 1);
}

// "出嗣：12/2（张文）": the kind, the key of the other node and its name.
QString PersonTable::LineageText(const PersonRecord& record) const {
    QStringList items;
    for (const PersonLineage& lineage : record.lineage) {
        QString item = lineage.kind + QStringLiteral("：") + lineage.otherNode;
        // Only the part before the slash is the person id: "12/2" looks up 12. An id that is not
        // in the tree leaves the key without a name.
        const auto entry =
            m_firstEntry.find(lineage.otherNode.section(QLatin1Char('/'), 0, 0).toInt());
        if (entry != m_firstEntry.end())
            item += QStringLiteral("（%1）").arg(
                codepage::Decode(m_content.tree.entries[static_cast<size_t>(entry->second)].text));
        items.append(item);
    }
    return Joined(items);
}

// "旧谱 卷三页12（注）": the source's title, the page, the note.
QString PersonTable::CitationText(const PersonRecord& record) const {
    QStringList items;
    for (const PersonCitation& citation : record.citations) {
        // A source that is unknown or has no title is named by its number: "来源3 卷三" for source 3
        // with page 卷三.
        const auto title = m_sourceTitles.find(citation.source);
        QStringList parts{title != m_sourceTitles.end() && !title->second.isEmpty()
                              ? title->second
                              : QStringLiteral("来源%1").arg(citation.source)};
        if (!citation.page.isEmpty())
            parts.append(citation.page);
        QString item = parts.join(QLatin1Char(' '));
        if (!citation.note.isEmpty())
            item += QStringLiteral("（%1）").arg(citation.note);
        items.append(item);
    }
    return Joined(items);
}

QString PersonTable::WesternDate(const QString& typed) const {
    // An interpreter is optional; without one all Western dates stay empty, while the typed dates
    // are still shown.
    if (typed.isEmpty() || !m_interpret)
        return {};
    const std::optional<EventDate> date = m_interpret(typed);
    if (!date)
        return {};
    const QString text = WesternDateText(*date);
    return date->julian ? text + QStringLiteral("（儒略历）") : text;
}
