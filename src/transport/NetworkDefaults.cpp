#include "NetworkDefaults.h"

#include <QUrl>
#include <QtGlobal>

namespace {
const char *const kWifiHost = "192.168.16.254";
const char *const kWifiPort = "8080";
const char *const kModuleBroadcast = "192.168.16.255";
const char *const kSecondListener = "192.168.16.100";
const char *const kTileServer = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
} // namespace

NetworkDefaults NetworkDefaults::FromEnvironment()
{
    return NetworkDefaults(qEnvironmentVariable("SVOX_LOOPBACK") == QLatin1String("1"),
                           qEnvironmentVariable("SVOX_TILE_URL"));
}

NetworkDefaults::NetworkDefaults(bool loopback, const QString &tileUrlOverride)
    : FLoopback(loopback), FTileUrlOverride(tileUrlOverride)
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

QHostAddress NetworkDefaults::SubnetProbeTarget(const QHostAddress &subnetBroadcast) const
{
    return FLoopback ? QHostAddress(QHostAddress::LocalHost) : subnetBroadcast;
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
