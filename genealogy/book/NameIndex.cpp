/*
 * Collects the names of persons with their pages and turns them into sorted index lines on
 * request. Adding a person only stores it; counting, wording and sorting happen anew at each call
 * for the lines, which leaves the stored list untouched. Names that sort alike come out in the
 * order they were added, so persons have to be added in the order of the book.
 */
#include "NameIndex.h"

#include "ChineseNumeral.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

void NameIndex::Add(const QString& name, const QString& courtesyName, const QString& artName,
                    int generation, const QString& father, int page) {
    if (name.isEmpty())
        return;
    m_persons.push_back(
        {name, courtesyName.trimmed(), artName.trimmed(), father, generation, page});
}

std::vector<NameIndex::Line> NameIndex::Lines(IndexOrder order) const {
    // Counted over all persons before any line is written, because the first bearer of a shared
    // name needs the bracket as much as the later ones.
    QHash<QString, int> persons;
    for (const Person& person : m_persons)
        ++persons[person.name];
    struct Keyed {
        QString name; // what is sorted by
        Line line;
    };
    std::vector<Keyed> lines;
    for (const Person& person : m_persons) {
        QString text = person.name;
        if (persons.value(person.name) > 1) {
            text += QStringLiteral("（") + GenerationMark(person.generation);
            if (!person.father.isEmpty())
                text += QStringLiteral("，") + person.father + u'子';
            text += QStringLiteral("）");
        }
        // The sort uses the bare name, so the bracketed text has no influence on the order.
        lines.push_back({person.name, {text, person.page}});
        if (!person.courtesyName.isEmpty())
            lines.push_back(
                {person.courtesyName,
                 {person.courtesyName + QStringLiteral("（%1字）").arg(person.name), person.page}});
        if (!person.artName.isEmpty())
            lines.push_back(
                {person.artName,
                 {person.artName + QStringLiteral("（%1号）").arg(person.name), person.page}});
    }
    // The collation of Taiwan orders by strokes, that of China by pinyin.
    const QCollator collator(
        order == IndexOrder::Strokes
            ? QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
            : QLocale(QLocale::Chinese, QLocale::China));
    std::vector<QCollatorSortKey> keys;
    keys.reserve(lines.size());
    for (const Keyed& keyed : lines)
        keys.push_back(collator.sortKey(keyed.name));
    // Indexes are sorted instead of the lines, so that keys[i] still belongs to lines[i] while the
    // order changes.
    std::vector<size_t> byKey(lines.size());
    for (size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = i;
    // Equal names keep the order of the book: by generation, then the tree.
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<Line> sorted;
    sorted.reserve(lines.size());
    for (size_t i : byKey)
        sorted.push_back(std::move(lines[i].line));
    return sorted;
}
