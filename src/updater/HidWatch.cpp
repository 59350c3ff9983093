#include "HidWatch.h"

#include <QPointer>

THidWatch::THidWatch(TLister lister, TNotify arrival, TNotify removal, int pollMs)
    : FLister(std::move(lister)), FArrival(std::move(arrival)), FRemoval(std::move(removal))
{
    const QStringList now = FLister();
    FKnown = QSet<QString>(now.begin(), now.end());
    connect(&FTimer, &QTimer::timeout, this, &THidWatch::Compare);
    FTimer.start(pollMs);
}

void THidWatch::Compare()
{
    const QStringList list = FLister();
    const QSet<QString> now(list.begin(), list.end());
    // Removals first: a device that re-enumerates under a new path is gone before it is back.
    QStringList removed, arrived;
    for (const QString &path : FKnown)
        if (!now.contains(path))
            removed.append(path);
    for (const QString &path : list)
        if (!FKnown.contains(path) && !arrived.contains(path))
            arrived.append(path);
    removed.sort();
    FKnown = now;
    // A handler may clear the events and so delete this watch: stop reporting then.
    const QPointer<THidWatch> alive(this);
    for (const QString &path : removed) {
        FRemoval(path);
        if (!alive)
            return;
    }
    for (const QString &path : arrived) {
        FArrival(path);
        if (!alive)
            return;
    }
}
