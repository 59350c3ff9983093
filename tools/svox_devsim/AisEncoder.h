#pragma once
// The simulator's own AIS encoder: a bit writer, six-bit armouring, the messages the device
// receives and transmits, and their !AIVDM / !AIVDO sentences.
#include <QString>
#include <QStringList>
#include <vector>

namespace devsim {

class BitWriter {
public:
    // The low `width` bits of `value`, most significant first (negative values as two's complement).
    void Put(qint64 value, int width);
    // `chars` six-bit characters; shorter text is padded with '@', lowercase is raised, and a
    // character six-bit ASCII lacks becomes '?'.
    void PutText(const QString &text, int chars);
    int Size() const { return int(FBits.size()); }

    struct Armoured {
        QString Payload;
        int FillBits = 0; // zero bits added to make whole characters
    };
    Armoured Armour() const;

private:
    std::vector<bool> FBits;
};

// Six-bit value (0..63) to its payload character, and the reverse.
QChar ArmourChar(int value);

// The sentences of one message: a single sentence "!AIVDM,1,1,,A,<payload>,<fill>*hh" when the
// payload fits 60 characters, else parts of 60 characters sharing `sequenceId` (0..9), the fill
// bits on the last part. `talker` is "AIVDM" (received) or "AIVDO" (own transmission).
QStringList AisSentences(const QString &talker, const BitWriter &message, QChar channel, int sequenceId);

// Position in 1/10000 minute (degrees x 600000), speed in 1/10 knot, course in 1/10 degree.
struct PositionReport {
    quint32 Mmsi = 0;
    int NavStatus = 15;
    int Rot = -128;      // -128: not available
    int Sog = 1023;
    bool Accuracy = false;
    qint32 Lon = 108600000;
    qint32 Lat = 54600000;
    int Cog = 3600;
    int Heading = 511;
    int Second = 60;     // UTC second of the report, 60: not available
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
    int Epfd = 1;                 // GPS
    int Draught = 0;              // 1/10 metre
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
