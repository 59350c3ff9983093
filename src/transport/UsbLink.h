#pragma once
// The wired link: the device's USB port seen as a serial port (38400 baud, 8 data bits).
// It opens the port, cuts the received bytes into lines and hands each line synchronously to
// the window, writes framed sentences, and closes in an orderly way. The port is driven by
// Qt's event loop on the user-interface thread, so a received line reaches the dispatcher
// before the next one is read, in arrival order.
#include "CrLfLineSplitter.h"

#include <QObject>
#include <QSerialPort>
#include <QStringList>

// What the link needs from the main window.
class IUsbLinkHost {
public:
    virtual ~IUsbLinkHost() = default;
    // One line in the connection log, and scrolling the log to its end.
    virtual void UsbLog(const QString &text) = 0;
    virtual void UsbScrollLog() = 0;
    // True while the factory reset or the WiFi module reset drive the port themselves: an
    // open then starts neither the reader nor the read-out.
    virtual bool UsbOpenedByResetFlow() const = 0;
    // True during the WiFi module reset: closing leaves the connection display alone.
    virtual bool UsbWifiResetActive() const = 0;
    // The port has been opened for a connection: start the read-out.
    virtual void UsbStartReadout() = 0;
    // One received line (without CR LF, never empty), handed over synchronously.
    virtual void UsbLineReceived(const QString &line) = 0;
    // The link has gone: show the disconnected state.
    virtual void UsbDisconnected() = 0;
    // The port failed (device unplugged, cable pulled): it is closed already; end what runs on
    // it and show the disconnected state. `reason` is the system's text.
    virtual void UsbLinkLost(const QString &reason) = 0;
    // The closing sentences (GPS output, store, reports off) with their pauses.
    virtual void UsbSendClosingSequence() = 0;
};

class TUsbLink : public QObject {
    Q_OBJECT
public:
    explicit TUsbLink(IUsbLinkHost &host, QObject *parent = nullptr);
    ~TUsbLink() override;

    // The ports the system reports, by name, in its order.
    static QStringList PortList();
    // The device to open for an entry of the port box: a typed path ("/dev/pts/3") as is,
    // a listed port name by its system location.
    static QString DeviceNameFor(const QString &portText);

    // "COM1" until a port has been chosen; opening it fails on this platform, as intended.
    QString DeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString &name) { FDeviceName = name; }

    bool IsOpen() const { return FPort.isOpen(); }
    // Lines handed to the window since the link was created.
    qint64 LinesHandedOver() const { return FLinesHandedOver; }

    // Opens the device for exclusive use, clears both directions, applies the line settings
    // and runs the after-open step. False when the port cannot be opened.
    bool Open();
    // Starts reading (`RunUSBTask`); lines waiting in the port are read at once.
    void RunUSBTask();
    // Frames `body` ("$" body "*" checksum), appends CR LF and writes it; errors are dropped.
    void WriteSentence(const QString &body);
    // Orderly close: optional closing sentences, stop the reader, wait until the port closes.
    void DisconnectUSB(bool sendClosing);
    // Stops reading and closes the port at once, after the pending writes (the window closes).
    void Close();
    // Stops the reader ("Stop Thread.") and shows the disconnected state unless a WiFi reset runs.
    void USB_Terminate();

private:
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void ReaderPass();
    void EndReader();
    void ScheduleEnd();
    void LoseLink(const QString &reason);

    IUsbLinkHost &FHost;
    QSerialPort FPort;
    QString FDeviceName = QStringLiteral("COM1");
    TCrLfLineSplitter FSplitter;
    bool FReading = false;
    // Set before anything that may process events once the port is being closed: an error
    // the port reports again meanwhile must not start a second end.
    bool FEndScheduled = false;
    bool FInPass = false;
    qint64 FLinesHandedOver = 0;
};
