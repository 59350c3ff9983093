#pragma once
// What the NMEA monitor holds and hands to its view: the last lines in a ring (bounded by count
// and by bytes), a filter by sentence type, and the batch for the next refresh. However fast lines arrive,
// the view gets at most one batch per refresh; what did not fit is dropped from the view (the ring keeps it)
// and counted.
#include "LineTap.h"

#include <QString>
#include <QStringList>
#include <deque>

class TNmeaMonitorFeed {
public:
    static constexpr int DefaultRingSize = 5000;
    // Whatever the lines, the ring's texts take no more than this.
    static constexpr qsizetype DefaultRingBytes = 4 * 1024 * 1024;
    static constexpr int DefaultBatchSize = 100;
    // A sentence is at most 82 characters; longer lines are cut for the view.
    static constexpr int MaxShownChars = 200;
    static constexpr int MaxFilterChars = 40;

    explicit TNmeaMonitorFeed(int ringSize = DefaultRingSize, int batchSize = DefaultBatchSize,
                              qsizetype ringBytes = DefaultRingBytes);

    void Add(const TTappedLine &line);
    // The lines to append now, oldest first, at most the batch size.
    QStringList TakeBatch();
    // Lines that passed the filter but were dropped from the view, since the start.
    qint64 Dropped() const { return FDropped; }
    // The memory the ring's texts take, at most the ring's byte bound.
    qsizetype Bytes() const { return FBytes; }

    // Types to show, separated by blanks or commas ("VDM PMRV"); a line is shown when its
    // address field contains one of them, ignoring case. Empty: every line. The pending batch
    // is discarded: the view is rebuilt from Shown().
    void SetFilter(const QString &text);
    // While paused nothing is batched; the ring goes on filling.
    void SetPaused(bool paused);
    bool Paused() const { return FPaused; }
    // The lines in the ring that pass the filter, oldest first.
    QStringList Shown() const;

    // "hh:mm:ss.zzz RX line" (UTC), cut to MaxShownChars.
    static QString Text(const TTappedLine &line);

private:
    struct TEntry {
        QString Text;
        QString Address;
        qsizetype Bytes() const { return (Text.capacity() + Address.capacity()) * qsizetype(sizeof(QChar)); }
    };
    bool Passes(const TEntry &entry) const;

    int FRingSize;
    int FBatchSize;
    qsizetype FRingBytes;
    qsizetype FBytes = 0;
    std::deque<TEntry> FRing;
    std::deque<QString> FPending;
    QStringList FFilter;
    bool FPaused = false;
    qint64 FDropped = 0;
};
