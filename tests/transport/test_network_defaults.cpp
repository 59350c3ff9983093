/*
 * Tests for NetworkDefaults, built either from a loopback flag, a tile URL override and an
 * optional discovery port, or from the environment through FromEnvironment. In normal mode the
 * tests expect fixed outside addresses and ports. In loopback mode every probe, host and tile
 * source must stay on the local machine. The environment tests write SVOX_LOOPBACK and
 * SVOX_DISCOVERY_PORT into the shared process environment, so each ends by setting SVOX_LOOPBACK
 * back to "1".
 */
#include "NetworkDefaults.h"

#include <gtest/gtest.h>

TEST(NetworkDefaults, OutsideAddressesInNormalMode)
{
    const NetworkDefaults net(false, QString());
    EXPECT_EQ(net.WifiHost(), "192.168.16.254");
    EXPECT_EQ(net.WifiPort(), "8080");
    EXPECT_EQ(net.ModuleProbeTarget(), QHostAddress("192.168.16.255"));
    const QList<QHostAddress> broadcasts = {QHostAddress("10.1.2.255"), QHostAddress("172.16.255.255")};
    // In normal mode the caller's broadcast list comes back unchanged, with its order kept.
    EXPECT_EQ(net.SubnetProbeTargets(broadcasts), broadcasts);
    EXPECT_EQ(net.DiscoveryPort(), 988);
    EXPECT_EQ(net.SecondListenerAddress(), QHostAddress("192.168.16.100"));
    // Only a non-empty URL is required here; its text is not pinned.
    EXPECT_FALSE(net.TileUrl().isEmpty());
}

TEST(NetworkDefaults, LoopbackModeKeepsEverythingOnLoopback)
{
    const NetworkDefaults net(true, QString());
    EXPECT_EQ(net.WifiHost(), "127.0.0.1");
    EXPECT_EQ(net.WifiPort(), "8080");
    EXPECT_TRUE(net.ModuleProbeTarget().isLoopback());
    // One probe to loopback, also when the PC has no network with a broadcast address.
    const QList<QHostAddress> loopbackOnly = {QHostAddress(QHostAddress::LocalHost)};
    EXPECT_EQ(net.SubnetProbeTargets({QHostAddress("10.1.2.255")}), loopbackOnly);
    EXPECT_EQ(net.SubnetProbeTargets({}), loopbackOnly);
    // Loopback mode has no second listener, shown by a null address.
    EXPECT_TRUE(net.SecondListenerAddress().isNull());
    EXPECT_TRUE(net.TileUrl().isEmpty());
}

TEST(NetworkDefaults, TileUrlOverrideOnlyOnLoopbackInLoopbackMode)
{
    struct Case {
        bool loopback;
        const char *url;
        bool used;
    };
    const Case cases[] = {
        {true, "http://127.0.0.1:8099/{z}/{x}/{y}.png", true},
        {true, "http://localhost:8099/{z}/{x}/{y}.png", true},
        {true, "http://[::1]:8099/{z}/{x}/{y}.png", true},
        {true, "http://tiles.example.org/{z}/{x}/{y}.png", false},
        {true, "http://10.0.0.1/{z}/{x}/{y}.png", false},
        {true, "not a url", false},
        {false, "http://tiles.example.org/{z}/{x}/{y}.png", true},
    };
    for (const Case &c : cases) {
        const NetworkDefaults net(c.loopback, QString::fromLatin1(c.url));
        EXPECT_EQ(net.TileUrl() == QLatin1String(c.url), c.used) << c.url;
        // A refused override leaves TileUrl empty; it does not fall back to the default URL.
        if (!c.used && c.loopback) {
            EXPECT_TRUE(net.TileUrl().isEmpty()) << c.url;
        }
    }
}

TEST(NetworkDefaults, EnvironmentSwitchesLoopbackMode)
{
    qputenv("SVOX_LOOPBACK", "1");
    EXPECT_TRUE(NetworkDefaults::FromEnvironment().Loopback());
    qputenv("SVOX_LOOPBACK", "0");
    EXPECT_FALSE(NetworkDefaults::FromEnvironment().Loopback());
    qputenv("SVOX_LOOPBACK", "1");
}

TEST(NetworkDefaults, DiscoveryPortIsReplacedInLoopbackModeOnly)
{
    struct Case {
        const char *loopback;
        const char *port; // SVOX_DISCOVERY_PORT
        quint16 expected;
    };
    // Only a plain decimal from 1 to 65535 replaces 988. Empty text, 0, 65536, a leading blank, a
    // trailing letter and a sign all keep 988. With SVOX_LOOPBACK "0" the variable is ignored.
    const Case cases[] = {
        {"1", "40988", 40988}, {"1", "", 988},      {"1", "0", 988},     {"1", "65536", 988},
        {"1", " 4098", 988},   {"1", "4098x", 988}, {"1", "-4098", 988}, {"0", "40988", 988},
    };
    for (const Case &c : cases) {
        qputenv("SVOX_LOOPBACK", c.loopback);
        qputenv("SVOX_DISCOVERY_PORT", c.port);
        EXPECT_EQ(NetworkDefaults::FromEnvironment().DiscoveryPort(), c.expected)
            << c.loopback << " " << c.port;
    }
    // A port passed to the constructor is also ignored outside loopback mode.
    EXPECT_EQ(NetworkDefaults(false, QString(), 40988).DiscoveryPort(), 988);
    // The port variable is removed so later FromEnvironment calls see the default.
    qunsetenv("SVOX_DISCOVERY_PORT");
    qputenv("SVOX_LOOPBACK", "1");
}
