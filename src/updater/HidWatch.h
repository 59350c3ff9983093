#pragma once
// Arrival and removal of USB HID devices, found by comparing the device list every `pollMs`
// on the thread that owns the watch (the user-interface thread).
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>

class THidWatch : public QObject {
    Q_OBJECT
public:
    using TLister = std::function<QStringList()>;
    using TNotify = std::function<void(const QString &path)>;

    // Takes the current list as the starting point: devices already present are no arrival.
    THidWatch(TLister lister, TNotify arrival, TNotify removal, int pollMs);

private:
    void Compare();

    TLister FLister;
    TNotify FArrival;
    TNotify FRemoval;
    QSet<QString> FKnown;
    QTimer FTimer;
};
