#include "NetworkDefaults.h"

#include <gtest/gtest.h>

TEST(NetworkDefaults, OutsideAddressesInNormalMode)
{
    const NetworkDefaults net(false, QString());
    EXPECT_EQ(net.WifiHost(), "192.168.16.254");
    EXPECT_EQ(net.WifiPort(), "8080");
    EXPECT_EQ(net.ModuleProbeTarget(), QHostAddress("192.168.16.255"));
    EXPECT_EQ(net.SubnetProbeTarget(QHostAddress("10.1.2.255")), QHostAddress("10.1.2.255"));
    EXPECT_EQ(net.SecondListenerAddress(), QHostAddress("192.168.16.100"));
    EXPECT_FALSE(net.TileUrl().isEmpty());
}

TEST(NetworkDefaults, LoopbackModeKeepsEverythingOnLoopback)
{
    const NetworkDefaults net(true, QString());
    EXPECT_EQ(net.WifiHost(), "127.0.0.1");
    EXPECT_EQ(net.WifiPort(), "8080");
    EXPECT_TRUE(net.ModuleProbeTarget().isLoopback());
    EXPECT_TRUE(net.SubnetProbeTarget(QHostAddress("10.1.2.255")).isLoopback());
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
