#pragma once
// The one place for every outside address of the tool. In loopback mode (SVOX_LOOPBACK=1 in
// the environment) each of them becomes loopback, so tests, CI and the demo never send a
// packet beyond 127.0.0.1.
#include <QHostAddress>
#include <QList>
#include <QString>

class NetworkDefaults {
public:
    // Reads SVOX_LOOPBACK and SVOX_TILE_URL from the environment, and in loopback mode
    // SVOX_DISCOVERY_PORT.
    static NetworkDefaults FromEnvironment();
    // `discoveryPort` replaces the module's port in loopback mode only (0: keep it).
    NetworkDefaults(bool loopback, const QString &tileUrlOverride, quint16 discoveryPort = 0);

    bool Loopback() const { return FLoopback; }

    // Default WiFi host and port of the device's WiFi module.
    QString WifiHost() const;
    QString WifiPort() const;

    // Module discovery: UDP port, and where the "HLK" probes go. `subnetBroadcasts` are the
    // broadcast addresses of the PC's own networks; in loopback mode the one probe goes to
    // 127.0.0.1 instead, and the port may be another one, so that a test's simulated module
    // and the tool need no privileged port.
    static constexpr quint16 ModuleDiscoveryPort = 988;
    quint16 DiscoveryPort() const;
    QList<QHostAddress> SubnetProbeTargets(const QList<QHostAddress> &subnetBroadcasts) const;
    QHostAddress ModuleProbeTarget() const;
    // The second listener's fixed local address; null in loopback mode (no second listener).
    QHostAddress SecondListenerAddress() const;

    // Map tiles, "{z}/{x}/{y}" placeholders. Empty means: download no tiles. In loopback mode
    // only a SVOX_TILE_URL whose host is loopback is used.
    QString TileUrl() const;

    // True for 127.0.0.0/8, ::1 and "localhost".
    static bool IsLoopbackHost(const QString &host);

private:
    bool FLoopback;
    QString FTileUrlOverride;
    quint16 FDiscoveryPort;
};
