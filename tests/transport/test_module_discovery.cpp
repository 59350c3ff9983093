// The WiFi module search on 127.0.0.1 against the simulated module, a test socket and silence;
// and the rules that pick the probe targets and the believable senders from the PC's networks.
#include "DevSimProcess.h"
#include "DiscoveryScope.h"
#include "ModuleDiscovery.h"
#include "QtPrinters.h"

#include <QCoreApplication>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// The 2.2 s of a search take about 220 ms.
constexpr double kScale = 0.1;

QNetworkAddressEntry Network(const char *ip, int prefix)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(ip)));
    entry.setPrefixLength(prefix);
    return entry;
}

// A UDP port of 127.0.0.1 that was free a moment ago.
quint16 FreeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

// One search object in loopback mode on `port`, what it reported, and a peer on 127.0.0.1
// that plays another host.
struct SearchRun {
    // `searchPort` 0: a free one, chosen once the peer has its own.
    explicit SearchRun(quint16 searchPort = 0)
        : port(searchPort ? searchPort : FreeUdpPort()),
          discovery(NetworkDefaults(true, QString(), port), TTiming{kScale})
    {
        QObject::connect(&discovery, &TModuleDiscovery::Found, [this](const QString &ip) { found << ip; });
        QObject::connect(&discovery, &TModuleDiscovery::Log, [this](const QString &line) { log << line; });
    }
    // Starts a search, has the peer send `payload` to it unless null, and waits for its end.
    bool Search(const QByteArray &payload = QByteArray())
    {
        discovery.FindIPwithUDP();
        if (!payload.isNull())
            peer.writeDatagram(payload, QHostAddress(QHostAddress::LocalHost), port);
        return QTest::qWaitFor([&] { return !discovery.Searching(); }, 10000);
    }

    QUdpSocket peer;
    bool peerBound = peer.bind(QHostAddress(QHostAddress::LocalHost), 0);
    quint16 port;
    TModuleDiscovery discovery;
    QStringList found;
    QStringList log;
};

} // namespace

TEST(DiscoveryScope, ProbeTargetsAndLocalAddressFromThePCsNetworks)
{
    const NetworkDefaults outside(false, QString());
    const TDiscoveryScope scope(outside, {Network("fe80::7", 64), Network("127.0.0.1", 8),
                                          Network("10.0.0.7", 24), Network("172.16.5.9", 16),
                                          Network("10.0.0.8", 24), Network("192.168.7.1", 32)});
    EXPECT_EQ(scope.LocalIP(), QHostAddress("10.0.0.7"));
    // One probe per broadcast address; a /32 network has none.
    EXPECT_EQ(scope.ProbeTargets(),
              (QList<QHostAddress>{QHostAddress("10.0.0.255"), QHostAddress("172.16.255.255")}));
    EXPECT_TRUE(TDiscoveryScope(outside, {}).LocalIP().isNull());
    EXPECT_TRUE(TDiscoveryScope(outside, {}).ProbeTargets().isEmpty());

    // Loopback mode: one probe to 127.0.0.1, whatever networks the PC has.
    const TDiscoveryScope loopback(NetworkDefaults(true, QString()), {Network("10.0.0.7", 24)});
    EXPECT_EQ(loopback.LocalIP(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(loopback.ProbeTargets(), QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
}

TEST(DiscoveryScope, OnlyOtherHostsOfThePCsNetworksAnswer)
{
    const QList<QNetworkAddressEntry> networks = {Network("10.0.0.7", 24), Network("192.168.16.20", 24)};
    const TDiscoveryScope outside(NetworkDefaults(false, QString()), networks);
    const TDiscoveryScope loopback(NetworkDefaults(true, QString()), networks);
    // A network so wide that its range takes in the loopback addresses.
    const TDiscoveryScope wide(NetworkDefaults(false, QString()), {Network("64.0.0.1", 1)});
    struct Case {
        const TDiscoveryScope &scope;
        const char *sender;
        QByteArray payload;
        bool answer;
    };
    const Case cases[] = {
        {outside, "10.0.0.254", "ANSWER", true},
        {outside, "::ffff:10.0.0.254", "ANSWER", true},
        {outside, "192.168.16.254", "", true},
        {outside, "10.0.0.7", "ANSWER", false},       // the PC itself
        {outside, "192.168.16.20", "ANSWER", false},  // the PC itself, on its other network
        {outside, "192.168.16.100", "ANSWER", false}, // the second listener's address
        {outside, "10.0.1.5", "ANSWER", false},       // outside the PC's networks
        {outside, "127.0.0.1", "ANSWER", false},
        {outside, "fe80::5", "ANSWER", false},
        {outside, "10.0.0.254", "HLK", false}, // a probe: another tool searching
        {wide, "100.1.2.3", "ANSWER", true},
        {wide, "127.0.2.1", "ANSWER", false}, // the PC itself
        {loopback, "127.0.0.1", "ANSWER", true},
        {loopback, "127.0.0.1", "HLK", false}, // the tool's own echo
        {loopback, "10.0.0.254", "ANSWER", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.scope.IsAnswer(QHostAddress(QString::fromLatin1(c.sender)), c.payload), c.answer)
            << c.sender << " " << c.payload.constData() << (&c.scope == &loopback ? " (loopback)" : "");
}

TEST(ModuleSearch, SimulatedModuleIsFoundFromTheFallbackPort)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start(TDevSimProcess::HlkUdpArgs())) << sim.Error().toStdString();
    ASSERT_NE(sim.UdpPort(), 0);
    // The simulator holds the search's port, as a program without privileges finds 988 closed.
    SearchRun run(sim.UdpPort());
    for (int search = 1; search <= 2; ++search) {
        run.found.clear();
        ASSERT_TRUE(run.Search());
        EXPECT_EQ(run.found, QStringList{"127.0.0.1"}) << "search " << search;
        EXPECT_EQ(run.discovery.FoundIP(), "127.0.0.1");
        EXPECT_EQ(run.discovery.LocalIP(), "127.0.0.1");
    }
    // The fallback is told once; each search sent one probe.
    ASSERT_EQ(run.log.size(), 1) << run.log.join(" | ").toStdString();
    EXPECT_TRUE(run.log[0].contains(QString::number(sim.UdpPort()))) << run.log[0].toStdString();
    sim.Stop();
    EXPECT_EQ(sim.Notes().filter("hlk: probe from 127.0.0.1:").size(), 2)
        << sim.Notes().join(" | ").toStdString();
}

TEST(ModuleSearch, ProbesAreNoAnswersAndSilenceLeavesFoundIPEmpty)
{
    SearchRun run;
    ASSERT_TRUE(run.peerBound);
    // Only the tool's own probe comes back, then also another tool's.
    ASSERT_TRUE(run.Search());
    ASSERT_TRUE(run.Search("HLK"));
    EXPECT_TRUE(run.found.isEmpty()) << run.found.join(" | ").toStdString();
    EXPECT_TRUE(run.discovery.FoundIP().isEmpty());
    // An answer, then a search that hears none: the earlier address does not stay.
    ASSERT_TRUE(run.Search("ANSWER"));
    EXPECT_EQ(run.found, QStringList{"127.0.0.1"});
    ASSERT_TRUE(run.Search());
    EXPECT_TRUE(run.discovery.FoundIP().isEmpty());
    EXPECT_EQ(run.found.size(), 1);
    // The port was free: no fallback.
    EXPECT_TRUE(run.log.isEmpty()) << run.log.join(" | ").toStdString();
}

TEST(ModuleSearch, ASearchStartedWhileOneRunsTakesOverItsPort)
{
    SearchRun run;
    run.discovery.FindIPwithUDP();
    ASSERT_TRUE(run.discovery.Searching());
    // The second search binds the same port, so the first one has let go of it.
    ASSERT_TRUE(run.Search("ANSWER"));
    EXPECT_TRUE(run.log.isEmpty()) << run.log.join(" | ").toStdString();
    EXPECT_EQ(run.found, QStringList{"127.0.0.1"});
    // Ended, the search holds no port.
    QUdpSocket after;
    EXPECT_TRUE(after.bind(QHostAddress(QHostAddress::AnyIPv4), run.port, QAbstractSocket::DontShareAddress));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
