/*
 * Checks the bytes of the settings file and how it is read and written. Encoding and decoding are
 * tested on byte arrays first, then the file functions on temporary folders. Missing, damaged or
 * unusual files all give an empty optional.
 */
#include "SysConfig.h"

#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// autoLoad takes four bytes, lowest first, and then comes the name's length. Up to 254 it is one
// byte; from 255 it is ff and two bytes, so 255 is ff ff00; from 0xFFFE it is ff ffff and four
// bytes, feff0000.
TEST(SysConfig, EncodesTheArchiveLayoutByteForByte) {
    struct Case {
        SysConfig config;
        QByteArray bytes;
    } cases[] = {
        {{1, codepage::FromUtf8("张氏")}, Hex("0100000004d5c5cacf")},
        {{1, {}}, Hex("0100000000")},
        {{0, "a"}, Hex("0000000001") + "a"},
        {{1, QByteArray(254, 'x')}, Hex("01000000fe") + QByteArray(254, 'x')},
        {{1, QByteArray(255, 'x')}, Hex("01000000ffff00") + QByteArray(255, 'x')},
        {{1, QByteArray(0xFFFD, 'x')}, Hex("01000000fffdff") + QByteArray(0xFFFD, 'x')},
        {{1, QByteArray(0xFFFE, 'x')},
         Hex("01000000ffffff"
             "feff0000") +
             QByteArray(0xFFFE, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeSysConfig(c.config), c.bytes) << c.config.defaultName.size();
        const std::optional<SysConfig> read = DecodeSysConfig(c.bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->autoLoad, c.config.autoLoad);
        EXPECT_EQ(read->defaultName, c.config.defaultName);
    }
}

// The name must fill the rest exactly: a length of 4 with three bytes present is refused, and so
// is a length of 1 followed by "ab".
TEST(SysConfig, ShortOrMalformedBytesCountAsMissing) {
    for (const QByteArray& bytes :
         {QByteArray(), Hex("010000"), Hex("01000000"), Hex("0100000004d5c5ca"),
          Hex("01000000ff0100"), Hex("01000000ffffff01"), Hex("01000000fffeff"),
          Hex("0100000001") + "ab", Hex("01000000ffffffffffffff") + "x"})
        EXPECT_FALSE(DecodeSysConfig(bytes).has_value()) << bytes.toHex().constData();
}

// Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
// would hang the test.
TEST(SysConfig, ANamedPipeCountsAsMissingAndBlocksNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sys.cfg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(ReadSysConfigFile(path).has_value());
}

TEST(SysConfig, FileIsWrittenInANewFolderAndReadBack) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config"));
    // The folder does not exist yet; the write below has to create it.
    EXPECT_FALSE(ReadSysConfigFile(folder + QStringLiteral("/sys.cfg")).has_value());
    ASSERT_TRUE(WriteSysConfigFile(folder, {0, "abc"}));
    QFile file(folder + QStringLiteral("/sys.cfg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Hex("0000000003") + "abc");
    const std::optional<SysConfig> read = ReadSysConfigFile(folder + QStringLiteral("/sys.cfg"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->defaultName, "abc");
}

TEST(SysConfig, UnwritableFolderIsAFailure) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    EXPECT_FALSE(WriteSysConfigFile(blocker.fileName(), {1, {}}));
    // Here the blocking file stands higher up the path, so the parent folders cannot be made
    // either.
    EXPECT_FALSE(WriteSysConfigFile(dir.filePath(QStringLiteral("config/sys.cfg/x")), {1, {}}));
}

} // namespace
