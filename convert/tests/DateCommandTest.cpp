/*
 * Checks the date command on whole input streams: dates go in one per line, and answers and
 * refusals come out behind the date and a tab. Input, output and errors are temporary files handed
 * over as C streams, filled and rewound before the call, then rewound and read after it. The
 * result is 0 when the dates are answered and 1 when one is refused or the calendar file is
 * missing.
 */
#include "DateCommand.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File TemporaryFileWith(const QByteArray& content) {
    File file(std::tmpfile());
    std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), file.get());
    std::rewind(file.get());
    return file;
}

// Rewinds first, since the command leaves the position behind what it wrote, and C asks for a
// repositioning between writing and reading one stream.
QByteArray ContentOf(std::FILE* file) {
    std::rewind(file);
    QByteArray content;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        content.append(buffer, static_cast<qsizetype>(read));
    return content;
}

QString CalendarFolder() {
    return QFileInfo(QStringLiteral(CALENDAR_FILE)).absolutePath() + QLatin1Char('/');
}

TEST(DateCommand, EachLineOfTheInputIsAnsweredOnOneLine) {
    // Five lines go in and four come out: the blank one gives nothing, the spaces around 三月初五 are
    // dropped, and the last needs no line feed.
    const File in = TemporaryFileWith("乾隆三十年三月初五辰时\n"
                                      "\n"
                                      "  三月初五  \n"
                                      "辽太平三年正月初一\n"
                                      "1949-10-01");
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    // 1 because 三月初五 has no year; the dates after it are still answered, and the refusal stands in
    // the output, not in the error stream.
    EXPECT_EQ(PrintDateAnswersOfLines(in.get(), out.get(), err.get(), CalendarFolder()), 1);
    EXPECT_EQ(
        ContentOf(out.get()).toStdString(),
        "乾隆三十年三月初五辰时\t清 乾隆三十年三月初五 辰时 = 1765-04-24 格里历 庚辰日 星期三\n"
        "三月初五\t三月初五：没有年份\n"
        "辽太平三年正月初一\t辽 太平三年正月初一 = 1023-01-25 儒略历 (格里历 1023-01-31) "
        "丙寅日 星期五\n"
        "1949-10-01\t民国三十八年十月一日（公历） 甲子日；民国三十八年八月初十（农历） "
        "甲子日；公元1949年八月初十（农历） 甲子日\n");
    EXPECT_TRUE(ContentOf(err.get()).isEmpty());
}

TEST(DateCommand, InputOfAnsweredDatesEndsWell) {
    const File in = TemporaryFileWith("乾隆乙酉年\n");
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    EXPECT_EQ(PrintDateAnswersOfLines(in.get(), out.get(), err.get(), CalendarFolder()), 0);
    EXPECT_TRUE(ContentOf(out.get()).startsWith("乾隆乙酉年\t清 乾隆三十年 = "));
}

TEST(DateCommand, AMissingCalendarFileIsTold) {
    const File in = TemporaryFileWith("乾隆乙酉年\n");
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    EXPECT_EQ(
        PrintDateAnswersOfLines(in.get(), out.get(), err.get(), QStringLiteral("/nonexistent/")),
        1);
    // A missing calendar goes to the error stream, unlike the refusal of a single date.
    EXPECT_EQ(ContentOf(err.get()).toStdString(), std::string(kCalendarFileMissingMessage) + "\n");
    EXPECT_TRUE(ContentOf(out.get()).isEmpty());
}

} // namespace
