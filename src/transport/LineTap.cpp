#include "LineTap.h"

#include "DeviceLink.h"

QString LineDirectionText(TLineDirection direction)
{
    return direction == TLineDirection::RX ? QStringLiteral("RX") : QStringLiteral("TX");
}

void TLineTap::Watch(TDeviceLink &link)
{
    connect(&link, &TDeviceLink::LineReceived, this,
            [this](const QString &line) { Report(TLineDirection::RX, line); });
    connect(&link, &TDeviceLink::LineSent, this,
            [this](const QString &line) { Report(TLineDirection::TX, line); });
}

void TLineTap::Report(TLineDirection direction, const QString &line)
{
    // The WiFi link hands over an empty line after each stretch of silence: a marker of the
    // read time-out, not something the device sent.
    if (line.isEmpty())
        return;
    emit Tapped(TTappedLine{QDateTime::currentDateTimeUtc(), direction, line});
}
