/*
 * Writes the people of a family tree as a CSV table in UTF-8, one row for each person and a header
 * row first. One pass over the entries, in tree order, finds each father from the levels alone and
 * joins the entry with the person's record. Dates appear as typed and, where the interpreter can
 * read them, again in Western form. No table comes back for a tree without levels or when the
 * progress callback returns false.
 */
#include "PersonTable.h"

#include "CodePage.h"

#include <QStringList>

#include <unordered_set>

namespace {

// What a spreadsheet takes for the start of a formula, or of a cell it
// reads so (a tab or a carriage return leads some into one).
bool ReadsAsFormula(const QString& text) {
    static const QString kLeads = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && kLeads.contains(text.front());
}

QByteArray CsvField(const QString& text) {
    // A leading apostrophe makes the cell text: a name such as
    // =HYPERLINK(...) is shown, never run.
    QByteArray field = ReadsAsFormula(text) ? '\'' + text.toUtf8() : text.toUtf8();
    // Quotes are doubled before the outer pair is added: a,"b" becomes "a,""b""". The apostrophe
    // is already in the field, so it ends up inside the quotes.
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

void AppendRow(QByteArray& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

// Empty when nothing was typed, there is no interpreter or it cannot read the text; the typed date
// still stands in the column before. A Julian date is marked, as the column heading says 公历.
QString WesternDate(const CodePageText& typed, const DateInterpreter& interpret) {
    if (typed.isEmpty() || !interpret)
        return {};
    const std::optional<EventDate> date = interpret(codepage::Decode(typed));
    if (!date)
        return {};
    const QString text = WesternDateText(*date);
    return date->julian ? text + QStringLiteral("（儒略历）") : text;
}

} // namespace

std::optional<QByteArray> PersonTableCsv(const GenealogyContent& content,
                                         const DateInterpreter& interpret,
                                         const WorkProgress& progress) {
    const TreeItemList& tree = content.tree;
    const std::vector<int> levels = tree.Levels();
    if (levels.empty())
        return std::nullopt;
    // The byte-order mark lets spreadsheets recognise the file as UTF-8.
    QByteArray out("\xEF\xBB\xBF");
    // These fifteen headings must keep the order of the fields in the row written below.
    AppendRow(out,
              {QStringLiteral("编号"), QStringLiteral("世代"), QStringLiteral("姓名"),
               QStringLiteral("父亲编号"), QStringLiteral("父亲姓名"), QStringLiteral("配偶"),
               QStringLiteral("诞辰"), QStringLiteral("诞辰（公历）"), QStringLiteral("逝辰"),
               QStringLiteral("逝辰（公历）"), QStringLiteral("卒葬"), QStringLiteral("配偶诞辰"),
               QStringLiteral("配偶逝辰"), QStringLiteral("配偶卒葬"), QStringLiteral("生平")});
    // The latest entry met at each level. For levels 1, 2, 3, 2 the fourth entry finds its father
    // at level 1, the first entry; a level 3 after it would find the fourth.
    std::vector<int> entryAtLevel(2, 0);
    std::unordered_set<qint32> written;
    const PersonFields none;
    for (int i = 1; i <= tree.count; ++i) {
        if (progress && i % 1024 == 0 && !progress(i, tree.count))
            return std::nullopt;
        const int level = levels[static_cast<size_t>(i)];
        if (static_cast<size_t>(level) >= entryAtLevel.size())
            entryAtLevel.resize(static_cast<size_t>(level) + 1, 0);
        // Set before the check for repeats, so that entries below a repeated person still find
        // their father.
        entryAtLevel[static_cast<size_t>(level)] = i;
        const TreeItemEntry& entry = tree.entries[static_cast<size_t>(i)];
        // A person who stands in the tree more than once is written at the first place only.
        // Entries with id 0 are not compared, so each gets its row.
        if (entry.personId != 0 && !written.insert(entry.personId).second)
            continue;
        const TreeItemEntry* father =
            level > 1
                ? &tree.entries[static_cast<size_t>(entryAtLevel[static_cast<size_t>(level - 1)])]
                : nullptr;
        // A person without a record still gets a row, filled from the default fields.
        const auto found = content.records.find(entry.personId);
        const PersonFields& record = found != content.records.end() ? found->second : none;
        AppendRow(out,
                  {QString::number(entry.personId), QString::number(level),
                   codepage::Decode(entry.text),
                   father ? QString::number(father->personId) : QString(),
                   father ? codepage::Decode(father->text) : QString(),
                   codepage::Decode(record.spouseName), codepage::Decode(record.birth),
                   WesternDate(record.birth, interpret), codepage::Decode(record.death),
                   WesternDate(record.death, interpret), codepage::Decode(record.burial),
                   codepage::Decode(record.spouseBirth), codepage::Decode(record.spouseDeath),
                   codepage::Decode(record.spouseBurial), codepage::Decode(record.description)});
    }
    // The last report comes after all rows; false here still discards the table.
    if (progress && !progress(tree.count, tree.count))
        return std::nullopt;
    return out;
}
