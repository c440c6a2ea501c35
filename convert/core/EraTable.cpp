#include "EraTable.h"

#include "CodePage.h"
#include "DecimalPrefix.h"
#include "Prompt.h"

#include <QFile>
#include <QFileInfo>

const char kEraFileName[] = "cvt.dll";
const char kEraFileMissingMessage[] = "重要文件丢失，程序无法提供数据转化功能!";

namespace {

// The shipped table takes 11 KB.
constexpr qint64 kMaxEraFileBytes = qint64{1024} * 1024;

// The header text without its leading "[" and trailing "]" characters; a
// "]" that is the second byte of a character (郵 is E0 5D) stays.
QByteArray HeaderName(const QByteArray& line) {
    qsizetype begin = 0;
    while (begin < line.size() && line[begin] == '[')
        ++begin;
    qsizetype end = begin;
    for (qsizetype pos = begin; pos < line.size();) {
        const int length = codepage::CharLength(line.constData(), line.size(), pos);
        pos += length;
        if (length != 1 || line[pos - 1] != ']')
            end = pos;
    }
    return line.mid(begin, end - begin);
}

// Every piece of a long line holds at least one character.
static_assert(kEraLineBytes >= 4, "a piece must fit the longest character");

} // namespace

CodePageText EraTable::DynastyName(int index) const {
    if (index < 0 || index >= DynastyCount())
        return {};
    return dynasties[static_cast<size_t>(index)];
}

void EraTable::LoadEraTable(Prompt& prompt, const QString& folder) {
    const QString path = folder + QLatin1String(kEraFileName);
    // Only a regular file of a sane size is read: a named pipe there used to
    // hang the start for ever, and a huge file took its size many times over
    // in memory.  Such a file is as good as missing.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxEraFileBytes) {
        prompt.Tell(QString::fromUtf8(kEraFileMissingMessage), {}, PromptIcon::None);
        return;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ReadEraLines(file);
}

void EraTable::ReadEraLines(QIODevice& device) {
    while (!device.atEnd()) {
        QByteArray line = device.readLine();
        if (line.isEmpty())
            return; // a failed read ends the table where it is
        if (line.endsWith('\n'))
            line.chop(line.endsWith("\r\n") ? 2 : 1);
        for (qsizetype from = 0; from < line.size();) {
            const qsizetype end = codepage::WholeCharactersEnd(line, from, kEraLineBytes);
            ParseEraLine(line.mid(from, end - from));
            from = end;
        }
    }
}

void EraTable::ParseEraLine(const CodePageText& rawLine) {
    const QByteArray line = rawLine.trimmed();
    if (line.isEmpty())
        return;
    if (codepage::FindMark(line, "[") == 0)
        AddDynasty(line);
    else if (codepage::FindMark(line, "//") != 0)
        AddEra(line);
}

void EraTable::AddDynasty(const CodePageText& line) {
    if (m_dynastiesFull || dynasties.size() >= kNoDynasty) {
        m_dynastiesFull = true;
        return;
    }
    dynasties.push_back(HeaderName(line));
}

void EraTable::AddEra(const CodePageText& line) {
    const qsizetype first = codepage::FindMark(line, "|");
    const qsizetype second = first < 0 ? -1 : codepage::FindMark(line, "|", first + 1);
    const qsizetype third = second < 0 ? -1 : codepage::FindMark(line, "|", second + 1);
    if (third < 0 || m_dynastiesFull)
        return;
    EraRecord era;
    era.name = codepage::TrimTrailingBlanks(line.left(first));
    era.firstYear = DecimalPrefix(QByteArrayView(line).sliced(first + 1, second - first - 1));
    era.lastYear = DecimalPrefix(QByteArrayView(line).sliced(second + 1, third - second - 1));
    era.dynasty = dynasties.empty() ? kNoDynasty : static_cast<uint16_t>(dynasties.size() - 1);
    eras.push_back(std::move(era));
}
