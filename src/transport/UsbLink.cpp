#include "UsbLink.h"

#include "EventWait.h"
#include "uMR_NMEA_Codec.h"

#include <QSerialPortInfo>
#include <QTimer>

namespace {
// How long a close waits for the reader to let go of the port.
constexpr int kPortCloseWaitMs = 5000;
} // namespace

TUsbLink::TUsbLink(IUsbLinkHost &host, QObject *parent) : QObject(parent), fHost(host)
{
    connect(&fPort, &QSerialPort::readyRead, this, &TUsbLink::OnReadyRead);
    connect(&fPort, &QSerialPort::errorOccurred, this, &TUsbLink::OnError);
}

TUsbLink::~TUsbLink()
{
    fPort.disconnect(this);
    if (fPort.isOpen())
        fPort.close();
}

QStringList TUsbLink::PortList()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

QString TUsbLink::DeviceNameFor(const QString &portText)
{
    const QString text = portText.trimmed();
    if (text.startsWith(QLatin1Char('/')))
        return text;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        if (info.portName() == text)
            return info.systemLocation();
    return text;
}

bool TUsbLink::Open()
{
    if (fPort.isOpen())
        return true;
    fPort.setPortName(fDeviceName);
    if (!fPort.open(QIODevice::ReadWrite))
        return false;
    fPort.clear(QSerialPort::AllDirections);
    // Parity, stop bits and handshake stay as the driver has them.
    if (!fPort.setBaudRate(QSerialPort::Baud38400) || !fPort.setDataBits(QSerialPort::Data8)) {
        fPort.close();
        return false;
    }
    fSplitter.Clear();
    fEndScheduled = false;
    // The after-open step runs before the caller logs "Open COM-Port.".
    if (!fHost.UsbOpenedByResetFlow()) {
        fHost.UsbLog(QStringLiteral("Device connected by USB"));
        RunUSBTask();
        fHost.UsbLog(QStringLiteral("Thread started."));
        fHost.UsbStartReadout();
    }
    return true;
}

void TUsbLink::RunUSBTask()
{
    fReading = true;
    fEndScheduled = false;
    fSplitter.Clear();
    if (fPort.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TUsbLink::ReaderPass);
}

void TUsbLink::OnReadyRead()
{
    if (fReading)
        ReaderPass();
}

void TUsbLink::ReaderPass()
{
    // A line handed over may run nested event processing; a pass started from there would
    // hand over later lines before the rest of this read, so it waits for the outer pass.
    if (fInPass || !fReading)
        return;
    fInPass = true;
    if (fPort.isOpen() && fPort.bytesAvailable() > 0) {
        const QByteArray bytes = fPort.readAll();
        // Byte-transparent 8-bit text, as the device writes it.
        for (const QString &line : fSplitter.Append(QString::fromLatin1(bytes))) {
            if (!fReading)
                break;
            ++fLinesHandedOver;
            fHost.UsbLineReceived(line);
        }
        if (const qsizetype n = fSplitter.TakeDiscarded())
            fHost.UsbLog(QStringLiteral("Discarded %1 over-long line(s).").arg(n));
    }
    fInPass = false;
    // What arrived meanwhile is read in the next pass, after the other pending events: a
    // device that sends without pause cannot hold the user interface in this loop.
    if (fReading && fPort.isOpen() && fPort.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TUsbLink::ReaderPass);
}

void TUsbLink::WriteSentence(const QString &body)
{
    if (!fPort.isOpen())
        return;
    fPort.write((NMEA_BuildSentence(body) + QLatin1String("\r\n")).toLatin1());
    fPort.flush(); // callers pause between sentences: each must leave now
}

void TUsbLink::Close()
{
    fReading = false;
    fSplitter.Clear();
    if (fPort.isOpen()) {
        fPort.flush();
        fPort.close();
    }
}

void TUsbLink::ScheduleEnd()
{
    if (fEndScheduled)
        return;
    fEndScheduled = true;
    QTimer::singleShot(0, this, &TUsbLink::EndReader);
}

void TUsbLink::EndReader()
{
    if (!fPort.isOpen()) {
        fEndScheduled = false;
        return;
    }
    fReading = false;
    fPort.clear(QSerialPort::Input);
    fSplitter.Clear();
    fHost.UsbLog(QStringLiteral("Thread End"));
    fHost.UsbScrollLog();
    fPort.flush(); // the closing sentences still queued go out before the port closes
    fPort.close();
    fEndScheduled = false;
}

void TUsbLink::USB_Terminate()
{
    if (fPort.isOpen()) {
        fHost.UsbLog(QStringLiteral("Stop Thread."));
        fReading = false;
        ScheduleEnd();
    }
    if (!fHost.UsbWifiResetActive())
        fHost.UsbDisconnected();
}

void TUsbLink::DisconnectUSB(bool sendClosing)
{
    if (sendClosing && fPort.isOpen())
        fHost.UsbSendClosingSequence();
    USB_Terminate();
    WaitUntil([this] { return !fPort.isOpen(); }, kPortCloseWaitMs);
    if (fPort.isOpen()) // the end step never ran (no event loop): close here
        EndReader();
    fHost.UsbLog(QStringLiteral("Port closed."));
    fHost.UsbScrollLog();
    if (!fHost.UsbWifiResetActive())
        fHost.UsbDisconnected();
}

void TUsbLink::OnError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
        break;
    default:
        return; // open failures are reported by Open(); the rest are not link failures
    }
    if (!fPort.isOpen() || fEndScheduled)
        return; // already closing
    // The guard comes first: a dead port keeps reporting its error whenever events are
    // processed, and the host's display steps process events.
    fEndScheduled = true;
    fReading = false;
    const QString reason = fPort.errorString();
    // The port is closed outside its own signal, which still uses its buffers afterwards.
    QTimer::singleShot(0, this, [this, reason] { LoseLink(reason); });
}

void TUsbLink::LoseLink(const QString &reason)
{
    fSplitter.Clear();
    if (fPort.isOpen())
        fPort.close(); // errors raised while closing meet the guard
    fEndScheduled = false;
    fHost.UsbLog(QStringLiteral("Connection lost: ") + reason);
    fHost.UsbLog(QStringLiteral("Port closed."));
    fHost.UsbScrollLog();
    fHost.UsbLinkLost(reason);
}
