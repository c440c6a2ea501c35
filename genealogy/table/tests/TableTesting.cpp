/*
 * Gives the table tests a shared family and the means to read a CSV back: CsvRows() undoes the
 * quoting, and CellUnder() finds a cell by its column title. The formula guard stays on, so tests
 * see its apostrophe. Expected cells and row numbers in the tests rest on this data and change
 * with it.
 */
#include "TableTesting.h"

#include "GedcomTesting.h"

GenealogyContent TwoWivesClan() {
    // Id 4 has two places, under 张文 and 张武, but is one person.
    GenealogyContent content = ContentOf({{1, "张德明", 1},
                                          {2, "张文", 2},
                                          {3, "张小", 4},
                                          {2, "张武", 3},
                                          {3, "张小", 4},
                                          {3, "张英", 5}});
    content.genealogy.sources = {{1, QStringLiteral("光绪谱"), {}}};
    PersonFields& founder = content.records[1];
    founder.birth = Cp("1572-03-05");
    founder.death = Cp("1640");
    founder.burial = Cp("后山祖茔");
    founder.description = Cp("育二子。");
    PersonRecord& record = content.personRecords[1];
    record.courtesyName = QStringLiteral("子明");
    record.artName = QStringLiteral("松溪");
    record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿大")},
                         {QString(), QStringLiteral("德")}};
    record.rank = QStringLiteral("长");
    record.branch = QStringLiteral("长房");
    record.residence = QStringLiteral("平阳");
    record.living = false;
    record.privacy = PersonPrivacy::Clan;
    // In order: 身份, 姓, 名, 出身, 诞辰, 逝辰, 卒葬, 备注. The note =续娶 gives the CSV a field to guard.
    record.spouses = {
        {QStringLiteral("原配"), QStringLiteral("李"), QString(), QStringLiteral("某村李公之女"),
         QStringLiteral("1575"), QString(), QString(), QString()},
        {QStringLiteral("继配"), QStringLiteral("王"), QStringLiteral("秀"), QString(), QString(),
         QStringLiteral("1650-02-03"), QStringLiteral("西山"), QStringLiteral("=续娶")}};
    record.events = {
        {QStringLiteral("任职"), QStringLiteral("1600年"), QStringLiteral("县学"),
         QStringLiteral("教谕")},
        {QStringLiteral("迁居"), QStringLiteral("1610-05"), QStringLiteral("平阳"), QString()}};
    // The leading 1 is the id of 光绪谱 in the sources above.
    record.citations = {{1, QStringLiteral("卷三页12"), QStringLiteral("序")}};
    // The first wife's spouse fields, as the database keeps them.
    founder.spouseName = Cp("李");
    founder.spouseBirth = Cp("1575");
    // Mothers count from 0 among the father's spouses: 0 is 李, 1 is 王秀.
    content.personRecords[2].mother = 0;
    content.personRecords[3].mother = 1;
    content.personRecords[4].lineage = {{QStringLiteral("出嗣"), QStringLiteral("4/2")}};
    content.personRecords[5].sex = PersonSex::Female;
    content.personRecords[5].mother = 1; // of a father whose wives are not recorded
    content.personRecords[5].events = {
        {QStringLiteral("婚"), QString(), QString(), QStringLiteral("适陈")}};
    return content;
}

std::vector<QStringList> CsvRows(const QByteArray& csv) {
    const QString text = QString::fromUtf8(csv.startsWith("\xEF\xBB\xBF") ? csv.mid(3) : csv);
    // One row is open from the start and each CRLF outside quotes opens another, so the text must
    // end in CRLF: the row dropped at the end is then the empty one.
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote is one quote of the text, and the field goes on: "a""b" reads as
            // a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            rows.back().append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            rows.back().append(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    rows.pop_back(); // after the last line end
    return rows;
}

QString CellUnder(const std::vector<QStringList>& rows, size_t row, const char* title) {
    // A missing title gives a marker, not an empty string, so a misspelled title cannot pass where
    // a blank cell is expected.
    const qsizetype column = rows.front().indexOf(QString::fromUtf8(title));
    return column < 0 ? QStringLiteral("<no column %1>").arg(QString::fromUtf8(title))
                      : rows.at(row).value(column);
}
