/*
 * Parses the base map resource: a little-endian header (magic, version, ring count, point count),
 * one 32-bit length per ring, then each point as two 32-bit integers (longitude, latitude), and a
 * trailing checksum over everything before it. Read checks the header, the exact size and the
 * checksum before it touches any ring. It then rebuilds the rings, checking each length and each
 * position as it goes. Any failure goes through Refuse, which fills the optional error text and
 * returns an empty map. Load only opens the file, caps its size and hands the bytes to Read.
 */
#include "uMR_BaseMap.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <cstring>

namespace {
constexpr char Magic[8] = {'S', 'V', 'O', 'X', 'L', 'A', 'N', 'D'};
constexpr quint32 Version = 1;
// The magic, then version, ring count and point count as 32-bit words: 20 bytes. The ring lengths
// start right after.
constexpr qsizetype HeaderSize = 8 + 3 * 4;
// Far above the 1:50m data (about 1,400 rings, 60,000 points), far below what would strain
// the memory; a count beyond them is a damaged file, not a bigger map.
constexpr quint32 MaxRings = 100'000;
constexpr quint32 MaxPoints = 4'000'000;
// Bounds of a position in 1/10000 minute, at 600000 units per degree: ±108,000,000 for longitude,
// ±54,000,000 for latitude.
constexpr qint32 MaxLon = 180 * 600000;
constexpr qint32 MaxLat = 90 * 600000;

quint32 Crc32(const char *data, qsizetype size)
{
    // The table-driven CRC-32 keeps one entry per byte value, built once on the first call as a
    // function-local static.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

quint32 U32At(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

qint32 I32At(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

TBaseMap Refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return TBaseMap();
}
} // namespace

TBaseMap TBaseMap::Read(const QByteArray &data, QString *error)
{
    // The header plus the trailing checksum is the least any file can hold. The reads of offsets 8
    // to 16 below rely on these bytes existing.
    if (data.size() < HeaderSize + 4)
        return Refuse(error, QStringLiteral("too short for a base map"));
    if (std::memcmp(data.constData(), Magic, sizeof Magic) != 0)
        return Refuse(error, QStringLiteral("not a base map"));
    if (U32At(data, 8) != Version)
        return Refuse(error, QStringLiteral("unknown base map version"));
    const quint32 ringCount = U32At(data, 12);
    const quint32 pointCount = U32At(data, 16);
    // A map without rings is refused, not read as open sea. The caps also keep the size computed
    // next far inside qsizetype.
    if (ringCount == 0 || ringCount > MaxRings || pointCount > MaxPoints)
        return Refuse(error, QStringLiteral("implausible ring or point count"));
    // Example: 2 rings of 3 and 4 points give 20 + 2×4 + 7×8 + 4 = 88 bytes. An exact match here
    // lets the loops below read without bounds checks.
    const qsizetype expected = HeaderSize + qsizetype(ringCount) * 4 + qsizetype(pointCount) * 8 + 4;
    if (data.size() != expected)
        return Refuse(error, QStringLiteral("size does not match the counts (truncated?)"));
    // The checksum covers header, lengths and points, and sits in the last 4 bytes.
    if (Crc32(data.constData(), expected - 4) != U32At(data, expected - 4))
        return Refuse(error, QStringLiteral("checksum mismatch"));

    TBaseMap map;
    map.FRings.reserve(ringCount);
    qsizetype lengths = HeaderSize;
    qsizetype points = HeaderSize + qsizetype(ringCount) * 4;
    // A 64-bit running total, so that a sum of huge lengths cannot wrap before it is compared.
    quint64 used = 0;
    for (quint32 r = 0; r < ringCount; ++r, lengths += 4) {
        const quint32 length = U32At(data, lengths);
        used += length;
        // The total is tested before the ring's points are read, which keeps every point offset
        // inside the size checked above. A ring needs three points to enclose anything.
        if (length < 3 || used > pointCount)
            return Refuse(error, QStringLiteral("ring lengths do not add up"));
        TLandRing ring;
        ring.reserve(length);
        for (quint32 i = 0; i < length; ++i, points += 8) {
            const qint32 lon = I32At(data, points);
            const qint32 lat = I32At(data, points + 4);
            if (lon < -MaxLon || lon > MaxLon || lat < -MaxLat || lat > MaxLat)
                return Refuse(error, QStringLiteral("position out of range"));
            ring.emplace_back(lon, lat);
        }
        map.FRings.push_back(std::move(ring));
    }
    // Lengths that fall short of the point count leave points unused, and the file is refused as
    // well.
    if (used != pointCount)
        return Refuse(error, QStringLiteral("ring lengths do not add up"));
    return map;
}

TBaseMap TBaseMap::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(error, file.errorString());
    // The resource is under 1 MB; anything much larger is not ours.
    constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // The cap applies before readAll, so a wrong path cannot pull a huge file into memory.
    if (file.size() > MaxFileSize)
        return Refuse(error, QStringLiteral("too large for a base map"));
    return Read(file.readAll(), error);
}
