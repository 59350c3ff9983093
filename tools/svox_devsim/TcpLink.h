#pragma once
// The "WiFi" side: a TCP server that serves one client at a time, several in a row. A newcomer
// is turned away while the current client talks; a client that has sent nothing for the idle
// time gives way to it, so a client that went quiet or vanished cannot hold the device for ever.
#include "LineLink.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace devsim {

class TcpLink : public LineLink {
    Q_OBJECT
public:
    explicit TcpLink(int idleMs, QObject *parent = nullptr);
    ~TcpLink() override;

    // Refuses any address but loopback unless `allowRemote`; port 0 picks a free port.
    bool Listen(const QHostAddress &address, quint16 port, bool allowRemote, QString *error);
    quint16 Port() const { return FServer.serverPort(); }
    bool HasClient() const { return FClient != nullptr; }

    QString Name() const override { return QStringLiteral("wifi"); }
    QString Address() const override;
    void SendLine(const QString &line) override;
    void Drop() override;

    // Output queued for a client that does not read; lines beyond it are dropped.
    static constexpr qint64 MaxPending = 256 * 1024;

private:
    void OnNewConnection();
    void Serve(QTcpSocket *s);
    void GiveWay();

    QTcpServer FServer;
    static constexpr int kGraceMs = 300;
    const int FIdleMs;

    QTcpSocket *FClient = nullptr; // owned by the server
    QString FPeer;                 // the client's address:port, for the notes
    QElapsedTimer FSinceInput;     // since the client last sent anything
    bool FGraceRunning = false;
    bool FGraceOver = false;
};

} // namespace devsim
