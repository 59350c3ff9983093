/*
 * Filters the PC's interfaces down to IPv4 networks, derives the probe's broadcast targets from
 * them, and judges each received datagram by its sender. The constructor keeps only entries whose
 * address converts to IPv4 and is not loopback, and it stores the converted address. As a result,
 * ProbeTargets and IsAnswer compare plain IPv4 throughout. In loopback mode NetworkDefaults
 * replaces the targets, and IsAnswer accepts only loopback senders.
 */
#include "DiscoveryScope.h"

#include <QNetworkInterface>
#include <algorithm>

QList<QNetworkAddressEntry> TDiscoveryScope::SystemNetworks()
{
    QList<QNetworkAddressEntry> networks;
    const auto wanted =
        QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        if ((i.flags() & wanted) != wanted || i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        networks += i.addressEntries();
    }
    return networks;
}

TDiscoveryScope::TDiscoveryScope(const NetworkDefaults &net, QList<QNetworkAddressEntry> networks) : FNet(net)
{
    for (QNetworkAddressEntry &entry : networks) {
        const QHostAddress ip = AsIPv4(entry.ip());
        if (ip.isNull() || ip.isLoopback())
            continue;
        // Stores the plain IPv4 form, so an entry given in IPv6-mapped form compares equal to IPv4
        // senders.
        entry.setIp(ip);
        FNetworks += entry;
    }
}

QHostAddress TDiscoveryScope::AsIPv4(const QHostAddress &address)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : QHostAddress();
}

QHostAddress TDiscoveryScope::LocalIP() const
{
    if (FNet.Loopback())
        return QHostAddress(QHostAddress::LocalHost);
    return FNetworks.isEmpty() ? QHostAddress() : FNetworks.constFirst().ip();
}

QList<QHostAddress> TDiscoveryScope::ProbeTargets() const
{
    QList<QHostAddress> broadcasts;
    for (const QNetworkAddressEntry &entry : FNetworks) {
        // A /31 or /32 network has no broadcast address.
        const int prefix = entry.prefixLength();
        if (prefix <= 0 || prefix > 30)
            continue;
        // Sets every host bit: with prefix 24, 0xFFFFFFFF >> 24 is 0xFF, so the low byte becomes
        // 255.
        const QHostAddress b(entry.ip().toIPv4Address() | (0xFFFFFFFFu >> prefix));
        if (!broadcasts.contains(b))
            broadcasts += b;
    }
    return FNet.SubnetProbeTargets(broadcasts);
}

bool TDiscoveryScope::IsAnswer(const QHostAddress &sender, const QByteArray &payload) const
{
    if (payload == ProbeText)
        return false;
    const QHostAddress ip = AsIPv4(sender);
    if (ip.isNull())
        return false;
    if (FNet.Loopback())
        return ip.isLoopback();
    // Loopback is the PC itself, even where a network's range would take it in.
    if (ip.isLoopback() || ip == FNet.SecondListenerAddress())
        return false;
    const auto own = [&](const QNetworkAddressEntry &e) { return e.ip() == ip; };
    const auto inside = [&](const QNetworkAddressEntry &e) {
        return e.prefixLength() > 0 && ip.isInSubnet(e.ip(), e.prefixLength());
    };
    // A sender must not be one of the PC's own addresses, and it must lie inside at least one of
    // its networks.
    return std::none_of(FNetworks.begin(), FNetworks.end(), own) &&
           std::any_of(FNetworks.begin(), FNetworks.end(), inside);
}
