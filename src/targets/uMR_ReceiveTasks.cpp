/*
 * Each line must pass a length and checksum gate. It is then decoded inside a catch-all, and only
 * the message types the store merges are parked with Add_New. The Run variants copy the line into
 * a pool task that refers to the store by reference.
 */
#include "uMR_ReceiveTasks.h"

#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Multi.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr qsizetype MIN_LINE_LENGTH = 21;

bool Acceptable(const QString &line)
{
    // Lines shorter than 21 characters are rejected before the checksum is computed.
    return line.size() >= MIN_LINE_LENGTH && NMEA_ChecksumOK(line);
}

// A fault while decoding a device line drops the message; it never reaches the store.
TAIS_ShipMsg DecodeGuarded(const QString &payload)
{
    TAIS_ShipMsg msg;
    try {
        AIS_Decode(payload, msg);
    } catch (...) {
        // Setting ID 0 matches no case below, so the message is dropped.
        msg.iMsgID = 0;
    }
    return msg;
}
} // namespace

void ReceivedLine_Single(TRxLists &lists, const QString &line)
{
    if (!Acceptable(line))
        return;
    const TAIS_ShipMsg msg = DecodeGuarded(AIS_PayloadOf(line));
    switch (msg.iMsgID) {
    case 1:
    case 18:
    case 240:
    case 241: lists.Add_New(msg); break;
    default: break;
    }
}

void ReceivedLine_Multi(TRxLists &lists, const QString &line)
{
    if (!Acceptable(line))
        return;
    TNMEA2_MultiEval eval;
    // When this returns false, nothing is parked for the line.
    if (!eval.VDM_MultiSentence(line))
        return;
    const TAIS_ShipMsg msg = DecodeGuarded(eval.VDx_Payload());
    if (msg.iMsgID == 5)
        lists.Add_New(msg);
}

QFuture<void> RunReceivedTask_Single(TRxLists &lists, const QString &line)
{
    // The line is captured by value, so the task owns its copy. The store is captured by reference
    // only.
    return QtConcurrent::run(QThreadPool::globalInstance(),
                             [&lists, line] { ReceivedLine_Single(lists, line); });
}

QFuture<void> RunReceivedTask_Multi(TRxLists &lists, const QString &line)
{
    return QtConcurrent::run(QThreadPool::globalInstance(),
                             [&lists, line] { ReceivedLine_Multi(lists, line); });
}
