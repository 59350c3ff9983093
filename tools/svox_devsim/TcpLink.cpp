#include "TcpLink.h"

#include <QTimer>
#include <utility>

namespace devsim {

namespace {

QString PeerOf(const QTcpSocket *s)
{
    return s->peerAddress().toString() + QLatin1Char(':') + QString::number(s->peerPort());
}

} // namespace

TcpLink::TcpLink(int idleMs, QObject *parent) : LineLink(parent), FIdleMs(idleMs)
{
    connect(&FServer, &QTcpServer::newConnection, this, &TcpLink::OnNewConnection);
}

TcpLink::~TcpLink()
{
    // The server deletes its sockets after this object is gone: they must not call back.
    for (QTcpSocket *s : FServer.findChildren<QTcpSocket *>())
        s->disconnect(this);
}

bool TcpLink::Listen(const QHostAddress &address, quint16 port, bool allowRemote, QString *error)
{
    if (address.isNull()) {
        *error = QStringLiteral("not an address");
        return false;
    }
    if (!address.isLoopback() && !allowRemote) {
        *error = QStringLiteral("%1 is not a loopback address (use --allow-remote)").arg(address.toString());
        return false;
    }
    if (!FServer.listen(address, port)) {
        *error = FServer.errorString();
        return false;
    }
    return true;
}

QString TcpLink::Address() const
{
    const QHostAddress a = FServer.serverAddress();
    const QString host = a.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + a.toString() + QLatin1Char(']')
                             : a.toString();
    return host + QLatin1Char(':') + QString::number(FServer.serverPort());
}

void TcpLink::OnNewConnection()
{
    while (FServer.hasPendingConnections()) {
        if (FClient && FSinceInput.hasExpired(FIdleMs))
            GiveWay();
        if (FClient && !FGraceOver) {
            // A client that just closed may not have been noticed yet: give its end a moment
            // before a newcomer is turned away.
            if (!FGraceRunning) {
                FGraceRunning = true;
                QTimer::singleShot(kGraceMs, this, [this] {
                    FGraceRunning = false;
                    FGraceOver = true;
                    OnNewConnection();
                });
            }
            return;
        }
        QTcpSocket *s = FServer.nextPendingConnection();
        if (FClient) {
            // The device's WiFi module serves one client; the others are turned away.
            emit ConnectionChanged(QStringLiteral("wifi refused %1: busy").arg(PeerOf(s)), false);
            s->abort();
            s->deleteLater();
            continue;
        }
        Serve(s);
    }
    FGraceOver = false;
}

void TcpLink::Serve(QTcpSocket *s)
{
    FClient = s;
    FPeer = PeerOf(s);
    FSinceInput.start();
    ResetInput();
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
        FSinceInput.start();
        Feed(s->readAll());
    });
    connect(s, &QTcpSocket::disconnected, this, [this, s, peer = FPeer] {
        if (FClient == s)
            FClient = nullptr;
        s->deleteLater();
        emit ConnectionChanged(QStringLiteral("wifi client %1 gone").arg(peer), FClient == nullptr);
        if (FServer.hasPendingConnections())
            OnNewConnection();
    });
    emit ConnectionChanged(QStringLiteral("wifi client %1 connected").arg(FPeer), true);
}

void TcpLink::GiveWay()
{
    QTcpSocket *s = std::exchange(FClient, nullptr);
    s->disconnect(this); // its end is handled here, not by its own disconnected handler
    s->abort();
    s->deleteLater();
    emit ConnectionChanged(QStringLiteral("wifi client %1 idle, gives way to a newcomer").arg(FPeer), true);
}

void TcpLink::SendLine(const QString &line)
{
    if (!FClient || FClient->bytesToWrite() > MaxPending)
        return;
    FClient->write(line.toLatin1() + "\r\n");
}

void TcpLink::Drop()
{
    // What was already written still goes out; nothing after it does.
    if (QTcpSocket *s = FClient) {
        FClient = nullptr;
        s->disconnectFromHost();
    }
}

} // namespace devsim
