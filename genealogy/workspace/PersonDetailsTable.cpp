/*
 * Turns the UTF-8 text of a details table into rows, all or nothing: the first bad line ends the
 * parse and no rows are returned. ParsePersonDetails decodes the text, splits it into lines and
 * checks for repeated ids, while ParseLine checks one line and encodes its values into the code
 * page.
 */
#include "PersonDetailsTable.h"

#include "CodePage.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

// The id, the name and the eight entries of kFieldOfColumn; the three have to change together.
constexpr int kFieldCount = 10;

// The fields after the id and the name, in the order the table gives them.
constexpr QByteArray PersonFields::*kFieldOfColumn[] = {
    &PersonFields::birth,        &PersonFields::death,       &PersonFields::burial,
    &PersonFields::spouseName,   &PersonFields::spouseBirth, &PersonFields::spouseDeath,
    &PersonFields::spouseBurial, &PersonFields::description,
};

// Only the digits 0-9: no sign, no blanks.
bool IsDigits(const QString& text) {
    // all_of is true for an empty range, hence the separate test for empty text.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Works left to right in one pass, so an escaped backslash is used up before the next character is
// looked at: the characters \\n give a backslash and an n, not a line break. A backslash before
// any other character, or at the end, stays as it is.
QString Unescaped(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == QLatin1Char('\\') && i + 1 < text.size();
        if (escape && text[i + 1] == QLatin1Char('n')) {
            result += QLatin1Char('\n');
            ++i;
        } else if (escape && text[i + 1] == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// The row of one line; nothing, with `problem` set, when it is malformed.
std::optional<PersonDetailsRow> ParseLine(const QString& line, QString& problem) {
    const QStringList values = line.split(QLatin1Char('\t'));
    if (values.size() != kFieldCount) {
        problem = QStringLiteral("有%1栏，应为%2栏").arg(values.size()).arg(kFieldCount);
        return std::nullopt;
    }
    bool isNumber = IsDigits(values[0]);
    PersonDetailsRow row;
    // toInt clears isNumber on overflow, so 2147483648 is refused although it is all digits.
    row.personId = isNumber ? values[0].toInt(&isNumber) : 0;
    if (!isNumber || row.personId <= 0) {
        problem = QStringLiteral("人员编号“%1”不是正整数").arg(values[0]);
        return std::nullopt;
    }
    if (values[1].isEmpty()) {
        problem = QStringLiteral("姓名是空的");
        return std::nullopt;
    }
    row.fields.personName = codepage::Encode(values[1]);
    // Column 2 goes to entry 0, birth, and column 9 to entry 7, description. Escapes are undone in
    // all of these columns, but not in the name.
    for (int column = 2; column < kFieldCount; ++column)
        row.fields.*kFieldOfColumn[column - 2] = codepage::Encode(Unescaped(values[column]));
    return row;
}

} // namespace

std::optional<std::vector<PersonDetailsRow>> ParsePersonDetails(const QByteArray& utf8,
                                                                QString& error) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(utf8);
    if (decoder.hasError()) {
        error = QStringLiteral("文字不是 UTF-8 编码");
        return std::nullopt;
    }
    std::vector<PersonDetailsRow> rows;
    QSet<qint32> ids;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Skipped lines still advance i, so the number in an error is the line's place in the
        // file.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QString problem;
        std::optional<PersonDetailsRow> row = ParseLine(line, problem);
        if (row && ids.contains(row->personId))
            problem = QStringLiteral("人员编号%1出现了两次").arg(row->personId);
        if (!problem.isEmpty()) {
            error = QStringLiteral("第%1行：%2").arg(i + 1).arg(problem);
            return std::nullopt;
        }
        // The row holds a value here, because ParseLine sets `problem` whenever it returns
        // nothing.
        ids.insert(row->personId);
        rows.push_back(*row);
    }
    return rows;
}
