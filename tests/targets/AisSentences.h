#pragma once
// Builds real !AIVDM lines for the receive path: bit fields, six-bit text, armouring, framing.
#include "uMR_NMEA_Codec.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class AisBits {
public:
    AisBits &U(uint32_t value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            bits.push_back((value >> i) & 1u);
        return *this;
    }
    AisBits &S(int32_t value, int width) { return U(uint32_t(value) & ((1u << width) - 1), width); }
    // Six-bit text, padded with '@' to `chars` characters.
    AisBits &Text(const QString &text, int chars)
    {
        for (int i = 0; i < chars; ++i) {
            const int c = i < text.size() ? text[i].unicode() : '@';
            U(c >= 64 ? c - 64 : c, 6);
        }
        return *this;
    }
    QString Armoured() const
    {
        QString out;
        for (size_t i = 0; i < bits.size(); i += 6) {
            int v = 0;
            for (size_t j = i; j < i + 6; ++j)
                v = (v << 1) | (j < bits.size() ? bits[j] : 0);
            out += QChar(v < 40 ? v + 48 : v + 56);
        }
        return out;
    }

private:
    std::vector<int> bits;
};

struct AisPosition {
    int32_t mmsi;
    int32_t lat;
    int32_t lon;
    int32_t sog = 0;
    int32_t cog = 0;
    int32_t th = 511;
    int32_t navStatus = 0;
};

inline QString Msg1Payload(const AisPosition &p)
{
    return AisBits()
        .U(1, 6).U(0, 2).U(p.mmsi, 30).U(p.navStatus, 4).U(128, 8).U(p.sog, 10).U(0, 1)
        .S(p.lon, 28).S(p.lat, 27).U(p.cog, 12).U(p.th, 9).U(30, 6).U(0, 2).U(0, 3).U(0, 1)
        .U(0, 19)
        .Armoured();
}

inline QString Msg18Payload(const AisPosition &p)
{
    return AisBits()
        .U(18, 6).U(0, 2).U(p.mmsi, 30).U(0, 8).U(p.sog, 10).U(0, 1).S(p.lon, 28).S(p.lat, 27)
        .U(p.cog, 12).U(p.th, 9).U(30, 6).U(0, 2).U(1, 1).U(0, 1).U(0, 1).U(1, 1).U(0, 1)
        .U(0, 1).U(0, 1).U(1, 1).U(0, 19)
        .Armoured();
}

inline QString Msg24APayload(int32_t mmsi, const QString &name)
{
    return AisBits().U(24, 6).U(0, 2).U(mmsi, 30).U(0, 2).Text(name, 20).Armoured();
}

inline QString Msg24BPayload(int32_t mmsi, int32_t type, const QString &callSign)
{
    return AisBits()
        .U(24, 6).U(0, 2).U(mmsi, 30).U(1, 2).U(type, 8).Text("VENDOR1", 7).Text(callSign, 7)
        .U(6, 9).U(4, 9).U(2, 6).U(2, 6).U(0, 6)
        .Armoured();
}

inline QString Msg5Payload(int32_t mmsi, const QString &name, int32_t type,
                           const QString &destination)
{
    return AisBits()
        .U(5, 6).U(0, 2).U(mmsi, 30).U(0, 2).U(9123456, 30).Text("DABC", 7).Text(name, 20)
        .U(type, 8).U(100, 9).U(20, 9).U(10, 6).U(10, 6).U(1, 4).U(2, 4).U(14, 5).U(16, 5)
        .U(0, 6).U(75, 8).Text(destination, 20).U(0, 1).U(0, 1)
        .Armoured();
}

inline QString VdmLine(int count, int part, const QString &seqId, const QString &payload)
{
    const QString body = QStringLiteral("AIVDM,%1,%2,%3,A,%4,0").arg(count).arg(part).arg(seqId, payload);
    return QLatin1Char('!') + body + QLatin1Char('*') + NMEA_Checksum(body);
}

inline QString SingleLine(const QString &payload) { return VdmLine(1, 1, QString(), payload); }

// The parts of a multi-sentence message with the given identifier, in sending order.
inline QStringList MultiLines(const QString &payload, int seqId, int parts = 2)
{
    QStringList lines;
    const qsizetype chunk = (payload.size() + parts - 1) / parts;
    for (int i = 0; i < parts; ++i)
        lines << VdmLine(parts, i + 1, QString::number(seqId), payload.mid(i * chunk, chunk));
    return lines;
}
