/*
 * Picks the port to show first from the listed ports and the operator's last choice, testing for
 * USB by the vendor flag or a driver name prefix.
 */
#include "PortChoice.h"

#include <QFileInfo>

bool PortChoice::LooksLikeUsb(const TSerialPortEntry &port)
{
    static const char *const UsbNames[] = {"ttyUSB", "ttyACM", "cu.usb", "tty.usb"};
    if (port.Usb)
        return true;
    for (const char *prefix : UsbNames)
        if (port.Name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

QString PortChoice::Preferred(const QList<TSerialPortEntry> &ports, const QString &lastChoice)
{
    if (!lastChoice.isEmpty()) {
        for (const TSerialPortEntry &port : ports)
            if (port.Name == lastChoice)
                return lastChoice;
        // A typed device path, such as a pseudo-terminal, is not listed.
        if (lastChoice.startsWith(QLatin1Char('/')) && QFileInfo::exists(lastChoice))
            return lastChoice;
    }
    for (const TSerialPortEntry &port : ports)
        if (LooksLikeUsb(port))
            return port.Name;
    // Without a remembered port that is still present and without any USB port, the first listed
    // port wins, in list order.
    return ports.isEmpty() ? QString() : ports.first().Name;
}
