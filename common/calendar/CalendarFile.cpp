/*
 * Turns calendar data into a compact byte image and back. Write emits a magic, a version, the
 * names and then five tables, each led by its count; Read takes them in the same order and yields
 * data only if every step succeeds, the bytes end exactly there and the name indexes that are
 * checked lie within the name table. The field order lives in both Write and the small Read
 * functions, so a change to one needs the same change to the other and a new version number.
 */
#include "CalendarFile.h"

#include "EraDay.h"
#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

#include <QFile>

#include <algorithm>

const char CalendarFile::kFileName[] = "calendar.dat";

namespace {

constexpr char kMagic[] = "KCAL";
// Read accepts this number alone, so raising it makes files of the former layout be refused
// instead of misread.
constexpr quint32 kVersion = 2;
// Bits of a record's flags byte. Pieces use both, lunar months only the leap bit.
constexpr quint32 kFlagLeap = 1;
constexpr quint32 kFlagProleptic = 2;

// Reads `size` bytes as an unsigned number and narrows it to the field's type, which also brings
// back signs: the year -5 is stored in two bytes as 65531 and becomes -5 again in an int16_t. On
// failure `value` keeps what it had.
template <typename T> bool ReadInto(LittleEndianReader& reader, int size, T& value) {
    quint32 wide = 0;
    if (!reader.Read(size, wide))
        return false;
    value = static_cast<T>(wide);
    return true;
}

bool ReadNames(LittleEndianReader& reader, CalendarData& data) {
    quint32 count = 0;
    // The count stays below EraDay::kNoMonth, so no name's index can equal that marker.
    if (!reader.ReadU32(count) || count >= EraDay::kNoMonth)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint16 size = 0;
        QByteArray utf8;
        if (!reader.ReadU16(size) || !reader.ReadBytes(size, utf8))
            return false;
        data.names.push_back(QString::fromUtf8(utf8));
    }
    return true;
}

// Reads one record of 21 bytes. The && chain stops at the first field that fails, and its order is
// the file's order.
bool ReadPiece(LittleEndianReader& reader, MonthPiece& piece) {
    quint32 flags = 0;
    quint32 span = 0;
    const bool read = ReadInto(reader, 2, piece.dynasty) && ReadInto(reader, 2, piece.emperor) &&
                      ReadInto(reader, 2, piece.era) && ReadInto(reader, 2, piece.eraTraditional) &&
                      ReadInto(reader, 2, piece.label) && ReadInto(reader, 2, piece.yearOfEra) &&
                      ReadInto(reader, 1, piece.month) && reader.Read(1, flags) &&
                      ReadInto(reader, 1, piece.firstDay) &&
                      ReadInto(reader, 1, piece.yearGanZhi) &&
                      ReadInto(reader, 4, piece.firstJdn) && reader.Read(1, span);
    piece.leap = (flags & kFlagLeap) != 0;
    piece.proleptic = (flags & kFlagProleptic) != 0;
    // The last day is stored as its distance from the first: 29 after day 1000 gives 1029, a piece
    // of 30 days. After a failed read these sums are meaningless, but the result below is then
    // false and the data is dropped.
    piece.lastJdn = piece.firstJdn + static_cast<int32_t>(span);
    // The sexagenary year counts from 0, so 59 is the highest; days of a lunar month run from 1 to
    // 30.
    return read && piece.firstDay >= 1 && piece.firstDay <= 30 && piece.yearGanZhi < 60;
}

bool ReadAlias(LittleEndianReader& reader, EraAlias& alias) {
    return ReadInto(reader, 2, alias.dynasty) && ReadInto(reader, 2, alias.era) &&
           ReadInto(reader, 2, alias.alias);
}

bool ReadLunarMonth(LittleEndianReader& reader, LunarMonth& month) {
    quint32 flags = 0;
    const bool read = ReadInto(reader, 2, month.lunarYear) && ReadInto(reader, 1, month.month) &&
                      reader.Read(1, flags) && ReadInto(reader, 1, month.days) &&
                      ReadInto(reader, 4, month.firstJdn);
    month.leap = (flags & kFlagLeap) != 0;
    return read;
}

// The two years are signed and rely on the narrowing in ReadInto for years below zero.
bool ReadEraYears(LittleEndianReader& reader, ListedEraYears& years) {
    return ReadInto(reader, 2, years.dynasty) && ReadInto(reader, 2, years.era) &&
           ReadInto(reader, 2, years.firstYear) && ReadInto(reader, 2, years.lastYear);
}

bool ReadCharacterPair(LittleEndianReader& reader, CharacterPair& pair) {
    return ReadInto(reader, 2, pair.traditional) && ReadInto(reader, 2, pair.simplified);
}

// Reads a count and then that many records with `readOne`, in place, stopping at the first that
// fails. A count of 0 is a valid empty table.
template <typename T, typename ReadOne>
bool ReadRecords(LittleEndianReader& reader, std::vector<T>& records, ReadOne readOne) {
    quint32 count = 0;
    // A record takes more than one byte, so a count above the bytes left cannot be true. Checking
    // it first keeps a damaged count from causing a huge allocation.
    if (!reader.ReadU32(count) || count > reader.Left())
        return false;
    records.resize(count);
    return std::ranges::all_of(records, [&](T& record) { return readOne(reader, record); });
}

// CalendarData::Name indexes without a check, so an index past the table has to be caught here,
// once, before the data is handed out.
bool NamesKnown(const CalendarData& data) {
    const size_t count = data.names.size();
    return std::ranges::all_of(data.pieces,
                               [count](const MonthPiece& p) {
                                   return p.dynasty < count && p.emperor < count && p.era < count &&
                                          p.eraTraditional < count && p.label < count;
                               }) &&
           std::ranges::all_of(data.aliases,
                               [count](const EraAlias& a) {
                                   return a.dynasty < count && a.era < count && a.alias < count;
                               }) &&
           std::ranges::all_of(data.eraYears, [count](const ListedEraYears& y) {
               return y.dynasty < count && y.era < count;
           });
}

// Holds a reference, so its writes and the direct appends of name bytes go to the same array in
// turn.
struct Writer {
    QByteArray& bytes;
    void WriteU8(quint32 value) { AppendLittleEndian(bytes, value, 1); }
    void WriteU16(quint32 value) { AppendLittleEndian(bytes, value, 2); }
    void WriteU32(quint32 value) { AppendLittleEndian(bytes, value, 4); }
};

} // namespace

QByteArray CalendarFile::Write(const CalendarData& data) {
    // Four characters, without the literal's closing zero; Read skips the same four.
    QByteArray bytes(kMagic, 4);
    Writer out{bytes};
    out.WriteU32(kVersion);
    out.WriteU32(static_cast<quint32>(data.names.size()));
    for (const QString& name : data.names) {
        const QByteArray utf8 = name.toUtf8();
        // The length counts UTF-8 bytes, not characters: 正 is written as 3.
        out.WriteU16(static_cast<quint16>(utf8.size()));
        bytes.append(utf8);
    }
    out.WriteU32(static_cast<quint32>(data.pieces.size()));
    for (const MonthPiece& p : data.pieces) {
        // The order in this list is the order ReadPiece expects.
        for (quint16 field : {p.dynasty, p.emperor, p.era, p.eraTraditional, p.label, p.yearOfEra})
            out.WriteU16(field);
        out.WriteU8(p.month);
        out.WriteU8(
            static_cast<quint8>((p.leap ? kFlagLeap : 0) | (p.proleptic ? kFlagProleptic : 0)));
        out.WriteU8(p.firstDay);
        out.WriteU8(p.yearGanZhi);
        out.WriteU32(static_cast<quint32>(p.firstJdn));
        // A piece lies within one lunar month, so the distance between its days fits one byte.
        out.WriteU8(static_cast<quint8>(p.lastJdn - p.firstJdn));
    }
    out.WriteU32(static_cast<quint32>(data.aliases.size()));
    for (const EraAlias& a : data.aliases)
        for (quint16 field : {a.dynasty, a.era, a.alias})
            out.WriteU16(field);
    out.WriteU32(static_cast<quint32>(data.lunarMonths.size()));
    for (const LunarMonth& m : data.lunarMonths) {
        out.WriteU16(static_cast<quint16>(m.lunarYear));
        out.WriteU8(m.month);
        out.WriteU8(m.leap ? kFlagLeap : 0);
        out.WriteU8(m.days);
        out.WriteU32(static_cast<quint32>(m.firstJdn));
    }
    out.WriteU32(static_cast<quint32>(data.eraYears.size()));
    // All four values are made quint32 because a braced list in a loop needs a single type. Only
    // the low two bytes of a year are written, which is enough to restore its sign.
    for (const ListedEraYears& y : data.eraYears)
        for (quint32 field : {quint32{y.dynasty}, quint32{y.era}, static_cast<quint32>(y.firstYear),
                              static_cast<quint32>(y.lastYear)})
            out.WriteU16(field);
    out.WriteU32(static_cast<quint32>(data.simplified.size()));
    for (const CharacterPair& pair : data.simplified) {
        out.WriteU16(pair.traditional);
        out.WriteU16(pair.simplified);
    }
    return bytes;
}

std::optional<CalendarData> CalendarFile::Read(const QByteArray& bytes) {
    if (!bytes.startsWith(kMagic))
        return std::nullopt;
    const QByteArray body = bytes.mid(4);
    LittleEndianReader reader(body);
    quint32 version = 0;
    CalendarData data;
    // The order of these calls is the layout of the file. AtEnd refuses bytes after the last
    // table, and NamesKnown comes last because it needs the names and the tables complete.
    if (!reader.ReadU32(version) || version != kVersion || !ReadNames(reader, data) ||
        !ReadRecords(reader, data.pieces, ReadPiece) ||
        !ReadRecords(reader, data.aliases, ReadAlias) ||
        !ReadRecords(reader, data.lunarMonths, ReadLunarMonth) ||
        !ReadRecords(reader, data.eraYears, ReadEraYears) ||
        !ReadRecords(reader, data.simplified, ReadCharacterPair) || !reader.AtEnd() ||
        !NamesKnown(data))
        return std::nullopt;
    return data;
}

// A file that cannot be opened and one that is malformed give the same empty result.
std::optional<CalendarData> CalendarFile::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Read(file.readAll());
}
