#include "AisEncoder.h"

#include "Nmea.h"

#include <cmath>

namespace devsim {

namespace {

// Six-bit code of a text character: '@'..'_' are 0..31, ' '..'?' are 32..63.
int SixBit(QChar c)
{
    const ushort u = c.toUpper().unicode();
    if (u >= 64 && u <= 95)
        return u - 64;
    if (u >= 32 && u <= 63)
        return u;
    return '?';
}

QChar ArmourChar(int value)
{
    return QLatin1Char(char(value < 40 ? value + 48 : value + 56));
}

} // namespace

BitWriter &BitWriter::Put(qint64 value, int width)
{
    if (FAt + width > Size())
        FBits.resize(size_t(FAt + width), false);
    Set(FAt, width, value);
    FAt += width;
    return *this;
}

BitWriter &BitWriter::PutText(const QString &text, int chars)
{
    for (int i = 0; i < chars; ++i)
        Put(SixBit(i < text.size() ? text[i] : QLatin1Char('@')), 6);
    return *this;
}

BitWriter &BitWriter::Set(int first, int width, qint64 value)
{
    const quint64 v = quint64(value);
    for (int i = 0; i < width; ++i)
        FBits.at(size_t(first + i)) = (v >> (width - 1 - i)) & 1u;
    return *this;
}

BitWriter &BitWriter::Text(int first, const QString &text)
{
    for (int i = 0; i < text.size(); ++i)
        Set(first + 6 * i, 6, SixBit(text[i]));
    return *this;
}

QString BitWriter::Payload() const
{
    QString out;
    for (size_t i = 0; i < FBits.size(); i += 6) {
        int v = 0;
        for (size_t j = i; j < i + 6; ++j)
            v = (v << 1) | (j < FBits.size() && FBits[j] ? 1 : 0);
        out += ArmourChar(v);
    }
    return out;
}

QString AisSentence(const QString &body)
{
    return Frame(body, QLatin1Char('!'));
}

QStringList AisSentences(const QString &talker, const BitWriter &message, QChar channel, int sequenceId)
{
    constexpr qsizetype kPart = 60;
    const QString payload = message.Payload();
    const int count = qMax(1, int((payload.size() + kPart - 1) / kPart));
    // A single sentence leaves the sequence identifier empty.
    const QString sequence = count == 1 ? QString() : QString::number(sequenceId % 10);
    QStringList out;
    for (int k = 0; k < count; ++k) {
        const int fill = k == count - 1 ? message.FillBits() : 0;
        out << AisSentence(QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                               .arg(talker)
                               .arg(count)
                               .arg(k + 1)
                               .arg(sequence)
                               .arg(channel)
                               .arg(payload.mid(k * kPart, kPart))
                               .arg(fill));
    }
    return out;
}

namespace {

// Message type, repeat indicator and MMSI: the first 38 bits of every message.
BitWriter header(int type, quint32 mmsi, int repeat = 0)
{
    BitWriter w;
    w.Put(type, 6);
    w.Put(repeat, 2);
    w.Put(mmsi, 30);
    return w;
}

// Speed, accuracy, position, course, heading and UTC second, as messages 1 and 18 carry them.
void putMotion(BitWriter &w, const PositionReport &p)
{
    w.Put(p.Sog, 10);
    w.Put(p.Accuracy, 1);
    w.Put(p.Lon, 28);
    w.Put(p.Lat, 27);
    w.Put(p.Cog, 12);
    w.Put(p.Heading, 9);
    w.Put(p.Second, 6);
}

// Antenna distances to bow, stern, port and starboard, then the position-fixing device.
void putDimensions(BitWriter &w, const StaticData &s)
{
    w.Put(s.A, 9);
    w.Put(s.B, 9);
    w.Put(s.C, 6);
    w.Put(s.D, 6);
    w.Put(s.Epfd, 4);
}

} // namespace

BitWriter EncodeMsg1(const PositionReport &p, int type)
{
    BitWriter w = header(type, p.Mmsi);
    w.Put(p.NavStatus, 4);
    w.Put(p.Rot, 8);
    putMotion(w, p);
    w.Put(0, 2); // manoeuvre indicator
    w.Put(0, 3); // spare
    w.Put(0, 1); // RAIM
    // SOTDMA communication state: sync to UTC, a slot time-out and its sub-message (time-out 1:
    // UTC hour in the top 5 bits, minute in the next 7, two bits unused).
    const int timeout = p.Second % 8;
    w.Put(0, 2);
    w.Put(timeout, 3);
    w.Put(timeout == 1 ? ((p.Second % 24) << 9) | ((p.Second % 60) << 2) : (p.Second * 37) % 2250, 14);
    return w;
}

BitWriter EncodeMsg5(const StaticData &s)
{
    BitWriter w = header(5, s.Mmsi);
    w.Put(0, 2); // AIS version
    w.Put(s.Imo, 30);
    w.PutText(s.CallSign, 7);
    w.PutText(s.Name, 20);
    w.Put(s.ShipType, 8);
    putDimensions(w, s);
    w.Put(s.EtaMonth, 4);
    w.Put(s.EtaDay, 5);
    w.Put(s.EtaHour, 5);
    w.Put(s.EtaMinute, 6);
    w.Put(s.Draught, 8);
    w.PutText(s.Destination, 20);
    w.Put(0, 1); // DTE ready
    w.Put(0, 1);
    return w;
}

BitWriter EncodeMsg14(quint32 mmsi, const QString &text)
{
    BitWriter w = header(14, mmsi);
    w.Put(0, 2);
    w.PutText(text, int(qMin<qsizetype>(text.size(), 161)));
    return w;
}

BitWriter EncodeMsg18(const PositionReport &p)
{
    BitWriter w = header(18, p.Mmsi);
    w.Put(0, 8); // regional reserved
    putMotion(w, p);
    w.Put(0, 2);
    w.Put(1, 1); // carrier-sense unit
    w.Put(0, 1); // no display
    w.Put(1, 1); // DSC
    w.Put(1, 1); // whole band
    w.Put(1, 1); // message 22 accepted
    w.Put(0, 1); // autonomous
    w.Put(0, 1); // RAIM
    w.Put(1, 1); // ITDMA communication state follows
    w.Put(393222, 19);
    return w;
}

BitWriter EncodeMsg24A(const StaticData &s)
{
    BitWriter w = header(24, s.Mmsi);
    w.Put(0, 2); // part A
    w.PutText(s.Name, 20);
    return w;
}

BitWriter EncodeMsg24B(const StaticData &s)
{
    BitWriter w = header(24, s.Mmsi);
    w.Put(1, 2); // part B
    w.Put(s.ShipType, 8);
    w.PutText(s.VendorId, 7);
    w.PutText(s.CallSign, 7);
    putDimensions(w, s);
    w.Put(0, 2);
    return w;
}

BitWriter EncodeMsg27(const PositionReport &p)
{
    const auto tenths = [](qint32 v) { return qint64(std::lround(v / 1000.0)); };
    BitWriter w = header(27, p.Mmsi, 3); // repeat "do not repeat"
    w.Put(p.Accuracy, 1);
    w.Put(0, 1); // RAIM
    w.Put(p.NavStatus, 4);
    w.Put(p.Lon == 108600000 ? 181 * 600 : tenths(p.Lon), 18);
    w.Put(p.Lat == 54600000 ? 91 * 600 : tenths(p.Lat), 17);
    w.Put(p.Sog >= 1023 ? 63 : qMin(62, int(std::lround(p.Sog / 10.0))), 6);
    w.Put(p.Cog >= 3600 ? 511 : int(std::lround(p.Cog / 10.0)) % 360, 9);
    w.Put(0, 1); // current position
    w.Put(0, 1);
    return w;
}

} // namespace devsim
