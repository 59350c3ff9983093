#pragma once
// The WiFi module's answer to the tool's search: every "HLK" datagram that reaches its UDP port
// on 127.0.0.1 gets a short datagram back, to the port it came from. Loopback only.
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

namespace devsim {

class HlkResponder : public QObject {
    Q_OBJECT
public:
    static constexpr char Answer[] = "SVOX-WIFI";

    explicit HlkResponder(QObject *parent = nullptr);

    // Binds 127.0.0.1:port (0: a free port) without sharing it.
    bool Listen(quint16 port, QString *error);
    quint16 Port() const { return FSocket.localPort(); }
    QString Address() const;

signals:
    // A probe that was answered: its sender as address:port.
    void Probed(const QString &from);

private:
    void OnReadyRead();

    QUdpSocket FSocket;
};

} // namespace devsim
