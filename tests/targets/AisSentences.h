/*
 * Builds AIVDM sentences for the receive path from typed fields. Each payload function writes its
 * message's fields in bit order through devsim::BitWriter and returns the armoured text. VdmLine
 * wraps that text in a sentence, and MultiLines splits one payload over several.
 */
#pragma once
// Builds real !AIVDM lines for the receive path: bit fields, six-bit text, armouring, framing.
#include "AisEncoder.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// Plain integers written unchanged into their fields. th defaults to 511.
struct AisPosition {
    int32_t mmsi;
    int32_t lat;
    int32_t lon;
    int32_t sog = 0;
    int32_t cog = 0;
    int32_t th = 511;
    int32_t navStatus = 0;
};

// Position message 1. The fields add up to 168 bits: 6+2+30+4+8+10+1+28+27+12+9+6+2+3+1+19.
inline QString Msg1Payload(const AisPosition &p)
{
    return devsim::BitWriter()
        .Put(1, 6)
        .Put(0, 2)
        .Put(p.mmsi, 30)
        .Put(p.navStatus, 4)
        .Put(128, 8)
        .Put(p.sog, 10)
        .Put(0, 1)
        .Put(p.lon, 28)
        .Put(p.lat, 27)
        .Put(p.cog, 12)
        .Put(p.th, 9)
        .Put(30, 6)
        .Put(0, 2)
        .Put(0, 3)
        .Put(0, 1)
        .Put(0, 19)
        .Payload();
}

// Position message 18, also 168 bits. Its eight one-bit flags come right after the two-bit field
// after the six-bit one.
inline QString Msg18Payload(const AisPosition &p)
{
    return devsim::BitWriter()
        .Put(18, 6)
        .Put(0, 2)
        .Put(p.mmsi, 30)
        .Put(0, 8)
        .Put(p.sog, 10)
        .Put(0, 1)
        .Put(p.lon, 28)
        .Put(p.lat, 27)
        .Put(p.cog, 12)
        .Put(p.th, 9)
        .Put(30, 6)
        .Put(0, 2)
        .Put(1, 1)
        .Put(0, 1)
        .Put(0, 1)
        .Put(1, 1)
        .Put(0, 1)
        .Put(0, 1)
        .Put(0, 1)
        .Put(1, 1)
        .Put(0, 19)
        .Payload();
}

// Message 24, part A: the part number field is 0, followed by the name.
inline QString Msg24APayload(int32_t mmsi, const QString &name)
{
    return devsim::BitWriter().Put(24, 6).Put(0, 2).Put(mmsi, 30).Put(0, 2).PutText(name, 20).Payload();
}

// Message 24, part B: the part number field is 1, followed by type, vendor text and call sign.
inline QString Msg24BPayload(int32_t mmsi, int32_t type, const QString &callSign)
{
    return devsim::BitWriter()
        .Put(24, 6)
        .Put(0, 2)
        .Put(mmsi, 30)
        .Put(1, 2)
        .Put(type, 8)
        .PutText("VENDOR1", 7)
        .PutText(callSign, 7)
        .Put(6, 9)
        .Put(4, 9)
        .Put(2, 6)
        .Put(2, 6)
        .Put(0, 6)
        .Payload();
}

// Message 5. The number after the name of the field with 9123456 and the fixed values are the same
// in every built message.
inline QString Msg5Payload(int32_t mmsi, const QString &name, int32_t type, const QString &destination)
{
    return devsim::BitWriter()
        .Put(5, 6)
        .Put(0, 2)
        .Put(mmsi, 30)
        .Put(0, 2)
        .Put(9123456, 30)
        .PutText("DABC", 7)
        .PutText(name, 20)
        .Put(type, 8)
        .Put(100, 9)
        .Put(20, 9)
        .Put(10, 6)
        .Put(10, 6)
        .Put(1, 4)
        .Put(2, 4)
        .Put(14, 5)
        .Put(16, 5)
        .Put(0, 6)
        .Put(75, 8)
        .PutText(destination, 20)
        .Put(0, 1)
        .Put(0, 1)
        .Payload();
}

inline QString VdmLine(int count, int part, const QString &seqId, const QString &payload)
{
    // The two-argument arg fills %3 and %4 in one pass, so text inserted for the sequence id is
    // never scanned again as a placeholder.
    return devsim::AisSentence(
        QStringLiteral("AIVDM,%1,%2,%3,A,%4,0").arg(count).arg(part).arg(seqId, payload));
}

inline QString SingleLine(const QString &payload)
{
    // An empty sequence id leaves that field blank, as single-sentence messages have it.
    return VdmLine(1, 1, QString(), payload);
}

// The parts of a multi-sentence message with the given identifier, in sending order.
inline QStringList MultiLines(const QString &payload, int seqId, int parts = 2)
{
    QStringList lines;
    // Rounds up, so the last part is the shortest. For example, 28 characters in 2 parts gives 14
    // and 14, and 29 in 3 parts gives 10, 10 and 9. With more parts than characters, the final
    // parts are empty.
    const qsizetype chunk = (payload.size() + parts - 1) / parts;
    for (int i = 0; i < parts; ++i)
        lines << VdmLine(parts, i + 1, QString::number(seqId), payload.mid(i * chunk, chunk));
    return lines;
}
