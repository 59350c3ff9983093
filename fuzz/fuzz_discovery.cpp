// A datagram on the module search's port, from any sender, with any networks on the PC: only a
// sender inside one of the PC's networks that is not the PC itself (nor its second listener)
// counts as the module, only loopback does in loopback mode, the probe text never does, and the
// address taken from an answer reads back as itself. The probes go to loopback alone in loopback
// mode and otherwise to the networks' broadcast addresses, each once.
#include "DiscoveryScope.h"
#include "ModuleDiscovery.h"

#include <QNetworkAddressEntry>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

quint32 Word(const uint8_t *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}
} // namespace

// Input: a flag byte (bit 0 loopback mode, bits 1-2 how the sender is written), 16 bytes of
// sender address, a network count, 5 bytes per network (address, prefix length), the datagram.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 18)
        return 0;
    const bool loopback = data[0] & 1;
    const int senderKind = (data[0] >> 1) & 3;
    const uint8_t *address = data + 1;
    const int count = data[17] % 4;
    size_t at = 18;
    if (size < at + size_t(count) * 5)
        return 0;
    QList<QNetworkAddressEntry> networks;
    for (int i = 0; i < count; ++i, at += 5) {
        QNetworkAddressEntry entry;
        entry.setIp(QHostAddress(Word(data + at)));
        entry.setPrefixLength(data[at + 4] % 40);
        networks << entry;
    }
    QHostAddress sender;
    switch (senderKind) {
    case 0: sender = QHostAddress(Word(address)); break;
    case 1: { // IPv4 written as IPv6 (::ffff:a.b.c.d)
        Q_IPV6ADDR mapped{};
        mapped[10] = mapped[11] = 0xff;
        std::memcpy(&mapped[12], address, 4);
        sender = QHostAddress(mapped);
        break;
    }
    case 2: sender = QHostAddress(address); break;
    default: // a host of the first network, or the PC itself
        sender = networks.isEmpty() ? QHostAddress(Word(address))
                                    : QHostAddress(networks[0].ip().toIPv4Address() ^ (address[0] & 3));
    }
    const QByteArray payload = QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(size - at))
                                   .left(TModuleDiscovery::MaxDatagramBytes);

    const NetworkDefaults net(loopback, QString());
    const TDiscoveryScope scope(net, networks);

    const QList<QHostAddress> probes = scope.ProbeTargets();
    if (loopback) {
        Check(probes == QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
    } else {
        for (const QHostAddress &probe : probes) {
            Check(probes.count(probe) == 1 && probe.protocol() == QAbstractSocket::IPv4Protocol);
            Check(std::any_of(networks.begin(), networks.end(), [&](const QNetworkAddressEntry &e) {
                const int prefix = e.prefixLength();
                return prefix > 0 && prefix <= 30 &&
                       probe.toIPv4Address() == (e.ip().toIPv4Address() | (0xFFFFFFFFu >> prefix));
            }));
        }
    }

    if (!scope.IsAnswer(sender, payload))
        return 0;
    Check(payload != TDiscoveryScope::ProbeText);
    const QHostAddress ip = TDiscoveryScope::AsIPv4(sender);
    Check(!ip.isNull() && QHostAddress(ip.toString()) == ip);
    if (loopback) {
        Check(ip.isLoopback());
        return 0;
    }
    Check(ip != net.SecondListenerAddress() && !ip.isLoopback());
    Check(std::none_of(networks.begin(), networks.end(),
                       [&](const QNetworkAddressEntry &e) { return TDiscoveryScope::AsIPv4(e.ip()) == ip; }));
    Check(std::any_of(networks.begin(), networks.end(), [&](const QNetworkAddressEntry &e) {
        return e.prefixLength() > 0 && ip.isInSubnet(e.ip(), e.prefixLength());
    }));
    return 0;
}
