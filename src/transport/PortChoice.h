#pragma once
// Which serial port the port box shows first: the transponder enumerates as a USB serial port,
// while the ports every PC has (ttyS0, COM1) never are the device.
#include <QList>
#include <QString>

struct TSerialPortEntry {
    QString Name;     // as listed ("ttyUSB0", "COM3")
    bool Usb = false; // the system knows a USB vendor for it
    bool operator==(const TSerialPortEntry &) const = default;
};

namespace PortChoice {
// True for a USB port: a known USB vendor, or a name USB serial drivers give (ttyUSB*, ttyACM*,
// cu.usb*, tty.usb*).
bool LooksLikeUsb(const TSerialPortEntry &port);
// The operator's last port when it is still there (listed, or a device path that exists),
// else the first USB port, else the first port; empty without any.
QString Preferred(const QList<TSerialPortEntry> &ports, const QString &lastChoice);
} // namespace PortChoice
