#include "UsbLink.h"

#include "EventWait.h"
#include "SerialOpenError.h"
#include "uMR_NMEA_Codec.h"

#include <QSerialPortInfo>
#include <QTimer>

namespace {
// How long a close waits for the reader to let go of the port.
constexpr int kPortCloseWaitMs = 5000;
} // namespace

TUsbLink::TUsbLink(QObject *parent) : TDeviceLink(parent)
{
    connect(&FPort, &QSerialPort::readyRead, this, &TUsbLink::OnReadyRead);
    connect(&FPort, &QSerialPort::errorOccurred, this, &TUsbLink::OnError);
}

TUsbLink::~TUsbLink()
{
    FPort.disconnect(this);
    if (FPort.isOpen())
        FPort.close();
}

QStringList TUsbLink::PortList()
{
    QStringList names;
    for (const TSerialPortEntry &port : Ports())
        names.append(port.Name);
    return names;
}

QList<TSerialPortEntry> TUsbLink::Ports()
{
    QList<TSerialPortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.hasVendorIdentifier()});
    return ports;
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
    if (FPort.isOpen())
        return true;
    FPort.setPortName(FDeviceName);
    if (!FPort.open(QIODevice::ReadWrite)) {
        FOpenError = FPort.errorString();
        return false;
    }
    FPort.clear(QSerialPort::AllDirections);
    // Parity, stop bits and handshake stay as the driver has them.
    if (!FPort.setBaudRate(QSerialPort::Baud38400) || !FPort.setDataBits(QSerialPort::Data8)) {
        FOpenError = FPort.errorString();
        FPort.close();
        return false;
    }
    FSplitter.Clear();
    FEndScheduled = false;
    // The after-open step runs before the caller logs "Open COM-Port.".
    if (!FResetFlowOwnsPort) {
        emit LinkLog(QStringLiteral("Device connected by USB"));
        RunUSBTask();
        emit LinkLog(QStringLiteral("Thread started."));
        emit ReadoutRequested();
    }
    return true;
}

QString TUsbLink::OpenFailure() const
{
    return SerialOpenError::Describe(SerialOpenError::Probe(FDeviceName, FOpenError));
}

void TUsbLink::RunUSBTask()
{
    FReading = true;
    FEndScheduled = false;
    FSplitter.Clear();
    if (FPort.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TUsbLink::ReaderPass);
}

void TUsbLink::OnReadyRead()
{
    if (FReading)
        ReaderPass();
}

void TUsbLink::ReaderPass()
{
    // A line handed over may run nested event processing; a pass started from there would
    // hand over later lines before the rest of this read, so it waits for the outer pass.
    if (FInPass || !FReading)
        return;
    FInPass = true;
    if (FPort.isOpen() && FPort.bytesAvailable() > 0) {
        const QByteArray bytes = FPort.readAll();
        // Byte-transparent 8-bit text, as the device writes it.
        for (const QString &line : FSplitter.Append(QString::fromLatin1(bytes))) {
            if (!FReading)
                break;
            ++FLinesHandedOver;
            emit LineReceived(line);
        }
        if (const qsizetype n = FSplitter.TakeDiscarded())
            emit LinkLog(QStringLiteral("Discarded %1 over-long line(s).").arg(n));
    }
    FInPass = false;
    // What arrived meanwhile is read in the next pass, after the other pending events: a
    // device that sends without pause cannot hold the user interface in this loop.
    if (FReading && FPort.isOpen() && FPort.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TUsbLink::ReaderPass);
}

bool TUsbLink::TryWriteSentence(const QString &body)
{
    if (!FPort.isOpen())
        return false;
    const QString line = NMEA_BuildSentence(body);
    const QByteArray bytes = (line + QLatin1String("\r\n")).toLatin1();
    FPort.clearError();
    const qint64 written = FPort.write(bytes);
    FPort.flush(); // callers pause between sentences: each must leave now
    emit LineSent(line);
    return written == bytes.size() && FPort.error() == QSerialPort::NoError;
}

void TUsbLink::Close()
{
    FReading = false;
    FSplitter.Clear();
    if (FPort.isOpen()) {
        FPort.flush();
        FPort.close();
    }
}

void TUsbLink::ScheduleEnd()
{
    if (FEndScheduled)
        return;
    FEndScheduled = true;
    QTimer::singleShot(0, this, &TUsbLink::EndReader);
}

void TUsbLink::EndReader()
{
    if (!FPort.isOpen()) {
        FEndScheduled = false;
        return;
    }
    FReading = false;
    FPort.clear(QSerialPort::Input);
    FSplitter.Clear();
    emit LinkLog(QStringLiteral("Thread End"));
    emit LinkScrollLog();
    FPort.flush(); // the closing sentences still queued go out before the port closes
    FPort.close();
    FEndScheduled = false;
}

void TUsbLink::USB_Terminate()
{
    if (FPort.isOpen()) {
        emit LinkLog(QStringLiteral("Stop Thread."));
        FReading = false;
        ScheduleEnd();
    }
    if (!FWifiResetActive)
        emit LinkDisconnected();
}

void TUsbLink::DisconnectUSB(bool sendClosing)
{
    if (sendClosing && FPort.isOpen())
        emit ClosingSequenceWanted();
    USB_Terminate();
    WaitUntil([this] { return !FPort.isOpen(); }, kPortCloseWaitMs);
    if (FPort.isOpen()) // the end step never ran (no event loop): close here
        EndReader();
    emit LinkLog(QStringLiteral("Port closed."));
    emit LinkScrollLog();
    if (!FWifiResetActive)
        emit LinkDisconnected();
}

void TUsbLink::OnError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError: break;
    default: return; // open failures are reported by Open(); the rest are not link failures
    }
    if (!FPort.isOpen() || FEndScheduled)
        return; // already closing
    // The guard comes first: a dead port keeps reporting its error whenever events are
    // processed, and the receivers' display steps process events.
    FEndScheduled = true;
    FReading = false;
    const QString reason = FPort.errorString();
    // The port is closed outside its own signal, which still uses its buffers afterwards.
    QTimer::singleShot(0, this, [this, reason] { LoseLink(reason); });
}

void TUsbLink::LoseLink(const QString &reason)
{
    FSplitter.Clear();
    if (FPort.isOpen())
        FPort.close(); // errors raised while closing meet the guard
    FEndScheduled = false;
    emit LinkLog(QStringLiteral("Connection lost: ") + reason);
    emit LinkLog(QStringLiteral("Port closed."));
    emit LinkScrollLog();
    emit LinkLost(reason);
}
