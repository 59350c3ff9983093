/*
 * Holds the loopback switch, an optional tile URL and an optional discovery port, and answers
 * every outside address from them. Each accessor returns the fixed module value normally and a
 * loopback value, or none, in loopback mode. FromEnvironment parses the environment once into that
 * state; the accessors only read it.
 */
#include "NetworkDefaults.h"

#include <QUrl>
#include <QtGlobal>
#include <algorithm>

namespace {
const char *const kWifiHost = "192.168.16.254";
const char *const kWifiPort = "8080";
const char *const kModuleBroadcast = "192.168.16.255";
const char *const kSecondListener = "192.168.16.100";
const char *const kTileServer = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
} // namespace

NetworkDefaults NetworkDefaults::FromEnvironment()
{
    const bool loopback = qEnvironmentVariable("SVOX_LOOPBACK") == QLatin1String("1");
    quint16 discoveryPort = 0;
    // The port override is read only in loopback mode; otherwise discoveryPort stays 0, and
    // DiscoveryPort returns the module's port.
    if (loopback) {
        // Digits only, 1 to 65535; anything else keeps the module's port.
        const QString text = qEnvironmentVariable("SVOX_DISCOVERY_PORT");
        // Limiting the text to five digits before toUInt keeps the value within uint. "70000"
        // passes these checks but fails the 65535 bound, and an empty text fails toUInt; either
        // way the port stays 0.
        bool ok =
            text.size() <= 5 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        const uint port = ok ? text.toUInt(&ok) : 0;
        if (ok && port <= 65535)
            discoveryPort = quint16(port);
    }
    return NetworkDefaults(loopback, qEnvironmentVariable("SVOX_TILE_URL"), discoveryPort);
}

NetworkDefaults::NetworkDefaults(bool loopback, const QString &tileUrlOverride, quint16 discoveryPort)
    : FLoopback(loopback), FTileUrlOverride(tileUrlOverride), FDiscoveryPort(discoveryPort)
{
}

QString NetworkDefaults::WifiHost() const
{
    return FLoopback ? QStringLiteral("127.0.0.1") : QString::fromLatin1(kWifiHost);
}

QString NetworkDefaults::WifiPort() const
{
    return QString::fromLatin1(kWifiPort);
}

quint16 NetworkDefaults::DiscoveryPort() const
{
    return FLoopback && FDiscoveryPort != 0 ? FDiscoveryPort : ModuleDiscoveryPort;
}

QList<QHostAddress> NetworkDefaults::SubnetProbeTargets(const QList<QHostAddress> &subnetBroadcasts) const
{
    if (FLoopback)
        return {QHostAddress(QHostAddress::LocalHost)};
    return subnetBroadcasts;
}

QHostAddress NetworkDefaults::ModuleProbeTarget() const
{
    return FLoopback ? QHostAddress(QHostAddress::LocalHost)
                     : QHostAddress(QString::fromLatin1(kModuleBroadcast));
}

QHostAddress NetworkDefaults::SecondListenerAddress() const
{
    return FLoopback ? QHostAddress() : QHostAddress(QString::fromLatin1(kSecondListener));
}

QString NetworkDefaults::TileUrl() const
{
    if (!FTileUrlOverride.isEmpty()) {
        const QUrl url(FTileUrlOverride);
        // Outside loopback mode any override is used as given. In loopback mode, an override with
        // a non-loopback or unparseable host yields empty, so no tiles are fetched.
        if (!FLoopback || (url.isValid() && IsLoopbackHost(url.host())))
            return FTileUrlOverride;
        return QString();
    }
    return FLoopback ? QString() : QString::fromLatin1(kTileServer);
}

bool NetworkDefaults::IsLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
