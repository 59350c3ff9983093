/*
 * Answers loopback UDP probes: each pending datagram whose payload is exactly "HLK" and whose
 * sender is a loopback address gets Answer sent back to the sender's address and port, and Probed
 * then reports that sender.
 */
#include "HlkResponder.h"

#include <QNetworkDatagram>

namespace devsim {

namespace {
constexpr qint64 kMaxDatagram = 64; // a probe is three bytes; longer ones are no probe
}

HlkResponder::HlkResponder(QObject *parent) : QObject(parent)
{
    connect(&FSocket, &QUdpSocket::readyRead, this, &HlkResponder::OnReadyRead);
}

bool HlkResponder::Listen(quint16 port, QString *error)
{
    // DontShareAddress makes binding fail when the port is already bound elsewhere, instead of
    // splitting the probes between two sockets.
    if (!FSocket.bind(QHostAddress(QHostAddress::LocalHost), port, QAbstractSocket::DontShareAddress)) {
        *error = QStringLiteral("--hlk-udp: ") + FSocket.errorString();
        return false;
    }
    return true;
}

QString HlkResponder::Address() const
{
    return FSocket.localAddress().toString() + QLatin1Char(':') + QString::number(Port());
}

void HlkResponder::OnReadyRead()
{
    while (FSocket.hasPendingDatagrams()) {
        // At most kMaxDatagram bytes are read, so an oversized datagram cannot match the
        // three-byte probe.
        const QNetworkDatagram probe = FSocket.receiveDatagram(kMaxDatagram);
        if (probe.data() != "HLK" || !probe.senderAddress().isLoopback())
            continue;
        FSocket.writeDatagram(QByteArray(Answer), probe.senderAddress(), quint16(probe.senderPort()));
        emit Probed(probe.senderAddress().toString() + QLatin1Char(':') +
                    QString::number(probe.senderPort()));
    }
}

} // namespace devsim
