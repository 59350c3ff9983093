#pragma once
// The simulated device's AIS encoder: a bit writer, six-bit armouring, the messages the device
// receives and transmits, and their !AIVDM / !AIVDO sentences. Tests and benchmarks build their
// AIS input with it too; it shares no code with the tool's decoders, so a fault in them is not
// hidden.
#include <QString>
#include <QStringList>
#include <vector>

namespace devsim {

class BitWriter {
public:
    // A message of `size` zero bits. Put and PutText write from its first bit on and lengthen
    // the message when they pass its end.
    explicit BitWriter(int size = 0) : FBits(size_t(size), false) {}

    // The low `width` bits of `value`, most significant first (negative values as two's
    // complement), at the write position, which then moves past them.
    BitWriter &Put(qint64 value, int width);
    // `chars` six-bit characters at the write position; shorter text is padded with '@',
    // lowercase is raised, and a character six-bit ASCII lacks becomes '?'.
    BitWriter &PutText(const QString &text, int chars);
    // The same at bit `first`, which leaves the write position alone; the field must lie inside
    // the message (std::out_of_range otherwise).
    BitWriter &Set(int first, int width, qint64 value);
    BitWriter &Text(int first, const QString &text);

    int Size() const { return int(FBits.size()); }
    // The armoured payload; the last character is padded with zero bits.
    QString Payload() const;
    // The zero bits the payload's last character adds.
    int FillBits() const { return (6 - int(FBits.size() % 6)) % 6; }

private:
    std::vector<bool> FBits;
    int FAt = 0;
};

// "!" + body + "*" + checksum, as the device frames AIS sentences (no line end).
QString AisSentence(const QString &body);

// The sentences of one message: a single sentence "!AIVDM,1,1,,A,<payload>,<fill>*hh" when the
// payload fits 60 characters, else parts of 60 characters sharing `sequenceId` (0..9), the fill
// bits on the last part. `talker` is "AIVDM" (received) or "AIVDO" (own transmission).
QStringList AisSentences(const QString &talker, const BitWriter &message, QChar channel, int sequenceId);

// Position in 1/10000 minute (degrees x 600000), speed in 1/10 knot, course in 1/10 degree.
struct PositionReport {
    quint32 Mmsi = 0;
    int NavStatus = 15;
    int Rot = -128; // -128: not available
    int Sog = 1023;
    bool Accuracy = false;
    qint32 Lon = 108600000;
    qint32 Lat = 54600000;
    int Cog = 3600;
    int Heading = 511;
    int Second = 60; // UTC second of the report, 60: not available
};

struct StaticData {
    quint32 Mmsi = 0;
    quint32 Imo = 0;
    QString CallSign;
    QString Name;
    QString Destination;
    QString VendorId;
    int ShipType = 0;
    int A = 0, B = 0, C = 0, D = 0;
    int Epfd = 1;                                               // GPS
    int Draught = 0;                                            // 1/10 metre
    int EtaMonth = 0, EtaDay = 0, EtaHour = 24, EtaMinute = 60; // not available
};

BitWriter EncodeMsg1(const PositionReport &p, int type = 1);
BitWriter EncodeMsg5(const StaticData &s);
BitWriter EncodeMsg14(quint32 mmsi, const QString &text);
BitWriter EncodeMsg18(const PositionReport &p);
BitWriter EncodeMsg24A(const StaticData &s);
BitWriter EncodeMsg24B(const StaticData &s);
// Long-range report: the position rounded to 1/10 minute, speed to whole knots, course to
// whole degrees.
BitWriter EncodeMsg27(const PositionReport &p);

} // namespace devsim
