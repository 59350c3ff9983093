#pragma once
// The wireless link: a TCP client to the device's WiFi module, which bridges TCP to the
// device's NMEA stream. Driven by Qt's event loop on the user-interface thread, so neither a
// connect nor a read ever blocks the window: the connect runs in the background with its own
// time-out, and a timer stands in for the read time-out, handing the dispatcher an empty line
// after every stretch of silence. Text is 7-bit both ways; lines end with LF (a CR before it
// is dropped) and are bounded.
#include "DeviceLink.h"
#include "LfLineReader.h"

#include <QTcpSocket>
#include <QTimer>

class TTcpLink : public TDeviceLink {
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 3000;
    static constexpr int ReadTimeoutMs = 2000;
    static constexpr qsizetype MaxLineBytes = 16384;

    // `loopbackOnly`: hosts other than loopback are refused without a packet sent.
    explicit TTcpLink(bool loopbackOnly, QObject *parent = nullptr);
    ~TTcpLink() override;

    bool IsOpen() const override;
    // Connecting or connected: the connect switch shows on.
    bool IsBusy() const { return FConnecting || IsOpen(); }
    void WriteSentence(const QString &body) override;
    void Close() override;

    // Starts connecting to host:port and returns at once. On success the link logs
    // "Open WiFi-Port." and "Thread started." and asks for the read-out; on failure it logs
    // "Exception while connecting: " with the reason and reports LinkDisconnected.
    void Connect(const QString &host, quint16 port);
    // Orderly close: optional closing sentences, stop reading, wait until the socket closes.
    void DisconnectWiFi(bool sendClosing);
    // Stops reading ("Stop Thread.") and shows the disconnected state.
    void WIFI_Terminate();

private:
    void OnConnected();
    void OnConnectTimeout();
    void OnError(QAbstractSocket::SocketError error);
    void OnReadyRead();
    void OnReadTimeout();
    void ReaderPass();
    void FailConnect(const QString &reason);
    void FailRead(const QString &reason);
    void EndReader();

    QTcpSocket FSocket;
    QTimer FConnectTimer;
    QTimer FReadTimer;
    TLfLineReader FLines{MaxLineBytes};
    bool FLoopbackOnly;
    bool FConnecting = false;
    bool FReading = false;
    bool FInPass = false;
};
