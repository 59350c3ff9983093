#include "ModuleDiscovery.h"

#include <QNetworkDatagram>

namespace {
// A socket may be taken away while its own readyRead runs (a listener to Found starting a new
// search): closed, its port is free at once; the object goes after the current event, or with
// its owner.
void Release(std::unique_ptr<QUdpSocket> &socket, QObject *owner)
{
    if (!socket)
        return;
    socket->disconnect();
    socket->close();
    socket->setParent(owner);
    socket.release()->deleteLater();
}
} // namespace

TModuleDiscovery::TModuleDiscovery(const NetworkDefaults &net, TTiming timing, QObject *parent)
    : QObject(parent), FNet(net), FTiming(timing), FScope(net, {})
{
    FSecondProbe.setSingleShot(true);
    FAnswerWindow.setSingleShot(true);
    connect(&FSecondProbe, &QTimer::timeout, this, &TModuleDiscovery::SendSecondProbe);
    connect(&FAnswerWindow, &QTimer::timeout, this, &TModuleDiscovery::EndSearch);
}

void TModuleDiscovery::FindIPwithUDP()
{
    EndSearch();
    FFoundIP.clear();
    FScope = TDiscoveryScope(FNet, FNet.Loopback() ? QList<QNetworkAddressEntry>()
                                                   : TDiscoveryScope::SystemNetworks());
    const QHostAddress local = FScope.LocalIP();
    FLocalIP = local.isNull() ? QString() : local.toString();

    BindFirstListener();
    const QHostAddress second = FNet.SecondListenerAddress();
    if (!second.isNull())
        FSecond = Listen(second, FNet.DiscoveryPort());
    if (FFirst) {
        for (const QHostAddress &target : FScope.ProbeTargets())
            FFirst->writeDatagram(QByteArray(TDiscoveryScope::ProbeText), target, FNet.DiscoveryPort());
    }
    FSecondProbe.start(FTiming.Interval(SecondProbeDelayMs));
}

std::unique_ptr<QUdpSocket> TModuleDiscovery::Listen(const QHostAddress &address, quint16 port)
{
    auto socket = std::make_unique<QUdpSocket>();
    // Shared: on Linux the second listener may bind the port of the first (on every address)
    // only when both allow it. A program holding the port without sharing still refuses it.
    if (!socket->bind(address, port, QAbstractSocket::ShareAddress))
        return nullptr;
    QUdpSocket *s = socket.get();
    connect(s, &QUdpSocket::readyRead, this, [this, s] { ReadAnswers(s); });
    return socket;
}

void TModuleDiscovery::BindFirstListener()
{
    const quint16 port = FNet.DiscoveryPort();
    FFirst = Listen(QHostAddress(QHostAddress::AnyIPv4), port);
    if (FFirst)
        return;
    // Below 1024 a port needs privileges on Linux, and another program may hold it: any free
    // port will do, the module answers to the port the probe came from.
    FFirst = Listen(QHostAddress(QHostAddress::AnyIPv4), 0);
    if (FFirst && !FFallbackLogged) {
        FFallbackLogged = true;
        emit Log(QStringLiteral("UDP port %1 not available, module search uses port %2.")
                     .arg(port)
                     .arg(FFirst->localPort()));
    }
}

void TModuleDiscovery::SendSecondProbe()
{
    if (FSecond)
        FSecond->writeDatagram(QByteArray(TDiscoveryScope::ProbeText), FNet.ModuleProbeTarget(),
                               FNet.DiscoveryPort());
    FAnswerWindow.start(FTiming.Interval(AnswerWindowMs));
}

void TModuleDiscovery::ReadAnswers(QUdpSocket *socket)
{
    // A listener to Found may end this search or start the next one: read on only while this
    // socket is still one of the search's.
    while ((socket == FFirst.get() || socket == FSecond.get()) && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram(MaxDatagramBytes);
        if (!FScope.IsAnswer(datagram.senderAddress(), datagram.data()))
            continue;
        FFoundIP = TDiscoveryScope::AsIPv4(datagram.senderAddress()).toString();
        emit Found(FFoundIP);
    }
}

void TModuleDiscovery::EndSearch()
{
    FSecondProbe.stop();
    FAnswerWindow.stop();
    Release(FFirst, this);
    Release(FSecond, this);
}
