#pragma once
// One place that sees the line flow in both directions: every line received on either link and
// every sentence written on either link, stamped with the time and the direction. Watching
// changes nothing of what is sent or dispatched; observers (the session recorder, the NMEA
// monitor) connect to Tapped and run on the user-interface thread.
#include <QDateTime>
#include <QObject>
#include <QString>

class TDeviceLink;

enum class TLineDirection { RX, TX };

struct TTappedLine {
    QDateTime Time; // UTC
    TLineDirection Direction;
    QString Line; // without its line end
};

// "RX" or "TX".
QString LineDirectionText(TLineDirection direction);

class TLineTap : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reports what `link` receives and writes from now on.
    void Watch(TDeviceLink &link);

signals:
    void Tapped(const TTappedLine &line);

private:
    void Report(TLineDirection direction, const QString &line);
};
