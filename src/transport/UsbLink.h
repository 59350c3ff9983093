#pragma once
// The wired link: the device's USB port seen as a serial port (38400 baud, 8 data bits).
// It opens the port, cuts the received bytes into lines and reports each line synchronously
// (a signal whose receivers live on the same thread, so the connection is direct), writes
// framed sentences, and closes in an orderly way. The port is driven by Qt's event loop on the
// user-interface thread, so a received line reaches the dispatcher before the next one is read,
// in arrival order. The link knows nothing of the window: it reports through its signals and
// the window tells it which reset flow runs.
#include "CrLfLineSplitter.h"
#include "DeviceLink.h"
#include "PortChoice.h"

#include <QSerialPort>
#include <QStringList>

class TUsbLink : public TDeviceLink {
    Q_OBJECT
public:
    explicit TUsbLink(QObject *parent = nullptr);
    ~TUsbLink() override;

    // The ports the system reports, by name, in its order.
    static QStringList PortList();
    // The same ports with what tells a USB one.
    static QList<TSerialPortEntry> Ports();
    // The device to open for an entry of the port box: a typed path ("/dev/pts/3") as is,
    // a listed port name by its system location.
    static QString DeviceNameFor(const QString &portText);

    // "COM1" until a port has been chosen; opening it fails on this platform, as intended.
    QString DeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString &name) { FDeviceName = name; }

    bool IsOpen() const override { return FPort.isOpen(); }
    // Set while the factory reset or the WiFi module reset drive the port themselves: an open
    // then starts neither the reader nor the read-out.
    void SetResetFlowOwnsPort(bool value) { FResetFlowOwnsPort = value; }
    // Set during the WiFi module reset: closing leaves the connection display alone.
    void SetWifiResetActive(bool value) { FWifiResetActive = value; }
    // Lines reported (LineReceived) since the link was created.
    qint64 LinesHandedOver() const { return FLinesHandedOver; }

    // Opens the device for exclusive use, clears both directions, applies the line settings
    // and runs the after-open step. False when the port cannot be opened.
    bool Open();
    // Why the last Open() failed, for the operator: the port, the system's reason and what to do.
    QString OpenFailure() const;
    // Starts reading (`RunUSBTask`); lines waiting in the port are read at once.
    void RunUSBTask();
    // Frames `body` ("$" body "*" checksum), appends CR LF and writes it; errors are dropped.
    void WriteSentence(const QString &body) override { TryWriteSentence(body); }
    // The same, for a caller that reports a sentence that did not go out (closed port, error).
    bool TryWriteSentence(const QString &body);
    // Orderly close: optional closing sentences, stop the reader, wait until the port closes.
    void DisconnectUSB(bool sendClosing);
    // Stops reading and closes the port at once, after the pending writes (the window closes).
    void Close() override;
    // Stops the reader ("Stop Thread.") and shows the disconnected state unless a WiFi reset runs.
    void USB_Terminate();

private:
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void ReaderPass();
    void EndReader();
    void ScheduleEnd();
    void LoseLink(const QString &reason);

    QSerialPort FPort;
    QString FDeviceName = QStringLiteral("COM1");
    QString FOpenError; // the system's reason of the last failed open
    TCrLfLineSplitter FSplitter;
    bool FReading = false;
    // Set before anything that may process events once the port is being closed: an error
    // the port reports again meanwhile must not start a second end.
    bool FEndScheduled = false;
    bool FInPass = false;
    bool FResetFlowOwnsPort = false;
    bool FWifiResetActive = false;
    qint64 FLinesHandedOver = 0;
};
