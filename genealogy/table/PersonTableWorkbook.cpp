#include "PersonTableWorkbook.h"

#include "PersonTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// What a cell of a workbook holds at most, in characters.
constexpr qsizetype kCellCharacters = 32767;
// The widest a column is made, in widths of a digit; a longer text
// wraps in the cell only when the user asks.
constexpr int kWidestColumn = 50;

// How many digit widths `text` takes: its longest line, a Chinese
// character (and any other of the wide scripts) two.
int DisplayWidth(const QString& text) {
    int widest = 0;
    int line = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            widest = std::max(widest, line);
            line = 0;
        } else if (!c.isLowSurrogate()) {
            line += c.unicode() >= 0x2E80 ? 2 : 1;
        }
    }
    return std::max(widest, line);
}

QString WriteFailure(lxw_error error) {
    return QStringLiteral("无法写出表格文件（%1）。").arg(QString::fromUtf8(lxw_strerror(error)));
}

// One sheet of the workbook, written row after row as the constant-memory
// mode wants it, each column as wide as its widest text so far.
class Sheet {
public:
    Sheet(lxw_workbook* workbook, const char* name, std::vector<PersonTable::Column> columns)
        : m_sheet(workbook_add_worksheet(workbook, name)), m_columns(std::move(columns)),
          m_widths(m_columns.size(), 0) {}

    [[nodiscard]] bool Made() const { return m_sheet != nullptr; }
    [[nodiscard]] size_t Width() const { return m_columns.size(); }

    // The titles of the columns, in `format`.
    QString AddHeader(lxw_format* format) {
        QStringList titles;
        for (const PersonTable::Column& column : m_columns)
            titles.append(column.title);
        return Put(titles, {}, format, false);
    }

    // The cells of the next row, of the person `whose` ("「张三」（编号 12）");
    // what stopped them, or empty.
    QString AddRow(const QStringList& cells, const QString& whose) {
        return Put(cells, whose, nullptr, true);
    }

    // The widths, the frozen header row and first `frozenColumns` columns,
    // the filter buttons on the header.
    QString Finish(lxw_col_t frozenColumns) {
        for (size_t i = 0; i < m_widths.size(); ++i) {
            const int width = std::clamp(m_widths[i] + 2, 6, kWidestColumn);
            const auto column = static_cast<lxw_col_t>(i);
            if (const lxw_error error =
                    worksheet_set_column(m_sheet, column, column, width, nullptr);
                error != LXW_NO_ERROR)
                return WriteFailure(error);
        }
        worksheet_freeze_panes(m_sheet, 1, frozenColumns);
        if (const lxw_error error = worksheet_autofilter(
                m_sheet, 0, 0, m_row - 1, static_cast<lxw_col_t>(m_columns.size() - 1));
            error != LXW_NO_ERROR)
            return WriteFailure(error);
        return {};
    }

private:
    QString Put(const QStringList& cells, const QString& whose, lxw_format* format, bool numbers) {
        if (m_row >= LXW_ROW_MAX)
            return QStringLiteral("%1的资料超出了表格「%2」能容纳的 %3 行；请导出为 CSV 表格。")
                .arg(whose, QString::fromUtf8(m_sheet->name))
                .arg(LXW_ROW_MAX);
        for (qsizetype i = 0; i < cells.size() && static_cast<size_t>(i) < m_columns.size(); ++i) {
            const QString& cell = cells[i];
            if (cell.isEmpty())
                continue;
            const PersonTable::Column& title = m_columns[static_cast<size_t>(i)];
            if (cell.size() > kCellCharacters)
                return QStringLiteral("%1的「%2」有 %3 字，超过表格的一格能容纳的 %4 字；"
                                      "请导出为 CSV 表格。")
                    .arg(whose, title.title)
                    .arg(cell.size())
                    .arg(kCellCharacters);
            const auto column = static_cast<lxw_col_t>(i);
            bool isNumber = false;
            const double number = numbers && title.number ? cell.toDouble(&isNumber) : 0;
            const lxw_error error =
                isNumber ? worksheet_write_number(m_sheet, m_row, column, number, format)
                         : worksheet_write_string(m_sheet, m_row, column, cell.toUtf8().constData(),
                                                  format);
            if (error != LXW_NO_ERROR)
                return WriteFailure(error);
            int& width = m_widths[static_cast<size_t>(i)];
            width = std::max(width, DisplayWidth(cell));
        }
        ++m_row;
        return {};
    }

    lxw_worksheet* m_sheet;
    std::vector<PersonTable::Column> m_columns;
    std::vector<int> m_widths;
    lxw_row_t m_row = 0;
};

// The two sheets written into `workbook`; what stopped them, or empty
// (`cancelled` set when `progress` did).
QString WriteSheets(lxw_workbook* workbook, const PersonTable& table, const WorkProgress& progress,
                    bool& cancelled) {
    lxw_format* bold = workbook_add_format(workbook);
    if (bold == nullptr)
        return WriteFailure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_bold(bold);
    Sheet persons(workbook, "人员", table.PersonColumns());
    std::vector<PersonTable::Column> eventColumns{{QStringLiteral("编号"), true},
                                                  {QStringLiteral("姓名")}};
    for (const PersonTable::Column& column : PersonTable::EventColumns())
        eventColumns.push_back(column);
    Sheet events(workbook, "事件", eventColumns);
    if (!persons.Made() || !events.Made())
        return WriteFailure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    if (persons.Width() > LXW_COL_MAX)
        return QStringLiteral(
                   "配偶太多：表格「人员」要 %1 列，超过表格的 %2 列；请导出为 CSV 表格。")
            .arg(persons.Width())
            .arg(LXW_COL_MAX);
    QString problem = persons.AddHeader(bold);
    if (problem.isEmpty())
        problem = events.AddHeader(bold);
    const bool walked = table.Walk(
        [&](const PersonTable::Row& row) {
            if (!problem.isEmpty())
                return;
            const QString& id = row.cells[0];
            const QString& name = row.cells[2];
            const QString whose = QStringLiteral("「%1」（编号 %2）").arg(name, id);
            problem = persons.AddRow(row.cells, whose);
            for (size_t i = 0; i < row.events.size() && problem.isEmpty(); ++i)
                problem = events.AddRow(QStringList{id, name} + row.events[i], whose);
        },
        progress);
    if (!problem.isEmpty())
        return problem;
    if (!walked) {
        cancelled = true;
        return {};
    }
    // 编号, 世代 and 姓名 stay beside the spouses scrolled to; 编号 and 姓名
    // beside the events.
    problem = persons.Finish(3);
    if (problem.isEmpty())
        problem = events.Finish(2);
    return problem;
}

} // namespace

ExportedBytes PersonTableWorkbook(const GenealogyContent& content, const DateInterpreter& interpret,
                                  const WorkProgress& progress) {
    const PersonTable table(content, interpret);
    if (!table.Consistent())
        return {};
    // The library writes a file by name: it is made in a folder of its own
    // and read back, so that the output is placed whole like every other.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return {std::nullopt,
                QStringLiteral("无法建立临时文件夹（%1）。").arg(scratch.errorString())};
    const QString path = scratch.filePath(QStringLiteral("table.xlsx"));
    QByteArray folder = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (workbook == nullptr)
        return {std::nullopt, WriteFailure(LXW_ERROR_CREATING_XLSX_FILE)};
    bool cancelled = false;
    const QString problem = WriteSheets(workbook, table, progress, cancelled);
    if (!problem.isEmpty() || cancelled) {
        lxw_workbook_free(workbook);
        return {std::nullopt, problem};
    }
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR)
        return {std::nullopt, WriteFailure(error)};
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return {std::nullopt,
                QStringLiteral("无法读回表格文件%1！（%2）").arg(path, written.errorString())};
    return {written.readAll(), {}};
}
