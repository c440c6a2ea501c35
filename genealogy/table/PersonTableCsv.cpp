#include "PersonTableCsv.h"

#include "PersonTable.h"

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
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

// The row of `fields`, with empty ones after them up to `width`.
void AppendRow(QByteArray& out, const QStringList& fields, qsizetype width) {
    for (qsizetype i = 0; i < width; ++i) {
        if (i > 0)
            out += ',';
        if (i < fields.size())
            out += CsvField(fields[i]);
    }
    out += "\r\n";
}

} // namespace

std::optional<QByteArray> PersonTableCsv(const GenealogyContent& content,
                                         const DateInterpreter& interpret,
                                         const WorkProgress& progress) {
    const PersonTable table(content, interpret);
    if (!table.Consistent())
        return std::nullopt;
    QStringList header;
    for (const PersonTable::Column& column : table.PersonColumns())
        header.append(column.title);
    const std::vector<PersonTable::Column> eventColumns = PersonTable::EventColumns();
    for (int event = 1; event <= table.MostEvents(); ++event)
        for (const PersonTable::Column& column : eventColumns)
            header.append(QStringLiteral("事件%1").arg(event) + column.title);
    QByteArray out("\xEF\xBB\xBF");
    AppendRow(out, header, header.size());
    const bool walked = table.Walk(
        [&](const PersonTable::Row& row) {
            QStringList fields = row.cells;
            for (const QStringList& event : row.events)
                fields += event;
            AppendRow(out, fields, header.size());
        },
        progress);
    if (!walked)
        return std::nullopt;
    return out;
}
