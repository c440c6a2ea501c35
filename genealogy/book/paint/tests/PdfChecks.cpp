#include "PdfChecks.h"

#include "ProgramRun.h"

#include <QRegularExpression>

QStringList EmbeddedFonts(const QString& pdf) {
    const ProgramRun run = RunProgram(QStringLiteral("pdffonts"), {pdf});
    QStringList fonts;
    // Columns: name, type (one to three words), encoding, emb, sub, uni and
    // the object's number and generation; the rows follow two heading lines.
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList words = lines[i].simplified().split(QLatin1Char(' '));
        // emb, sub and uni are the three yes/no columns before the object id.
        if (words.size() >= 6 && words[words.size() - 5] == QLatin1String("yes"))
            fonts << words[0].section(QLatin1Char('+'), -1);
    }
    return fonts;
}

QString TextWithoutBlanks(const QString& pdf) {
    const ProgramRun run =
        RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    QString text = run.out;
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}
