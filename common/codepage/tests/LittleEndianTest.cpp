/*
 * Writes each value with both writers, then reads it back, so writer and reader are held to the
 * same byte order. A second test takes one reader through reads of mixed sizes, where each
 * successful read moves the position the next one starts from.
 */
#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(LittleEndian, WritesLeastSignificantByteFirst) {
    struct Case {
        quint32 value;
        int size;
        QByteArray bytes;
    } cases[] = {
        {0x12345678, 4, QByteArray("\x78\x56\x34\x12")},
        {0x12345678, 2, QByteArray("\x78\x56")},
        {0x12345678, 1, QByteArray("\x78")},
        {0xFFFF, 2, QByteArray("\xFF\xFF")},
        {0, 4, QByteArray(4, '\0')},
        {0xFFFFFFFF, 4, QByteArray("\xFF\xFF\xFF\xFF")},
    };
    for (const Case& c : cases) {
        QByteArray appended("head");
        AppendLittleEndian(appended, c.value, c.size);
        EXPECT_EQ(appended, "head" + c.bytes) << c.value << "/" << c.size;

        // The spare '*' past the end would be overwritten if more than size bytes were written.
        QByteArray buffer(c.size + 1, '*');
        char* end = PutLittleEndian(buffer.data(), c.value, c.size);
        EXPECT_EQ(end, buffer.data() + c.size);
        EXPECT_EQ(buffer, c.bytes + '*') << c.value << "/" << c.size;

        LittleEndianReader reader(c.bytes);
        quint32 read = 0;
        ASSERT_TRUE(reader.Read(c.size, read));
        // Only the low bytes survive: 0x12345678 in two bytes reads back as 0x5678. Size 4 is kept
        // apart because shifting a 32-bit value by 32 is undefined.
        EXPECT_EQ(read, c.size == 4 ? c.value : c.value & ((1u << (8 * c.size)) - 1));
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(LittleEndian, ReadsInOrderAndNeverPastTheEnd) {
    const QByteArray bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
    LittleEndianReader reader(bytes);
    quint16 u16 = 0;
    quint32 u32 = 0;
    QByteArray part;
    ASSERT_TRUE(reader.ReadU16(u16));
    EXPECT_EQ(u16, 0x0201);
    ASSERT_TRUE(reader.ReadU32(u32));
    EXPECT_EQ(u32, 0x06050403u);
    // Two and four of the nine bytes are used, leaving three.
    EXPECT_EQ(reader.Left(), 3);

    // A read that does not fit consumes nothing and leaves the value alone.
    u32 = 77;
    EXPECT_FALSE(reader.ReadU32(u32));
    EXPECT_EQ(u32, 77u);
    EXPECT_FALSE(reader.ReadBytes(4, part));
    EXPECT_TRUE(part.isEmpty());
    EXPECT_EQ(reader.Left(), 3);

    ASSERT_TRUE(reader.ReadBytes(2, part));
    EXPECT_EQ(part, QByteArray("\x07\x08"));
    EXPECT_FALSE(reader.AtEnd());
    quint32 last = 0;
    ASSERT_TRUE(reader.Read(1, last));
    EXPECT_EQ(last, 9u);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadU16(u16));
    // ReadU16 reads into a local first, so a failed read keeps the old value.
    EXPECT_EQ(u16, 0x0201);
}

} // namespace
