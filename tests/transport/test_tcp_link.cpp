// The WiFi link against a TCP server on 127.0.0.1 played by the test.
#include "LinkJournal.h"
#include "QtPrinters.h"
#include "TcpLink.h"
#include "uMR_NMEA_Codec.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class TcpLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        host.Attach(link);
    }
    // Connects the link and takes the server's end of the connection.
    void ConnectAndAccept()
    {
        link.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.journal.contains("readout"); }, 5000))
            << host.journal.join('|').toStdString();
        ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(5000));
        device.reset(server.nextPendingConnection());
        ASSERT_TRUE(device);
        host.journal.clear();
    }
    void Send(const QByteArray &bytes)
    {
        device->write(bytes);
        device->flush();
    }
    // What the server received, once `bytes` bytes are there.
    QByteArray Received(qsizetype bytes)
    {
        QByteArray got;
        QTest::qWaitFor(
            [&] {
                got += device->readAll();
                return got.size() >= bytes;
            },
            3000);
        return got;
    }
    bool WaitJournal(const QString &entry)
    {
        return QTest::qWaitFor([&] { return host.journal.contains(entry); }, 5000);
    }

    QTcpServer server;
    std::unique_ptr<QTcpSocket> device;
    TLinkJournal host;
    TTcpLink link{true};
};

} // namespace

TEST_F(TcpLinkTest, ConnectReturnsAtOnceThenOpensAndAsksForTheReadout)
{
    link.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    // The connect runs in the background: nothing is open or logged yet.
    EXPECT_TRUE(link.IsBusy());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(host.journal.isEmpty());
    ASSERT_TRUE(WaitJournal("readout"));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(host.journal, (QStringList{"log:Open WiFi-Port.", "log:Thread started.", "readout"}));
}

TEST_F(TcpLinkTest, ConnectFailuresAreLoggedAndEndDisconnected)
{
    QTcpServer closed; // a port that was free a moment ago: nothing listens there
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 deadPort = closed.serverPort();
    closed.close();
    struct Case {
        QString host;
        quint16 port;
        QString reason; // contained in the logged text
    };
    const Case cases[] = {
        {"127.0.0.1", deadPort, "refused"},
        // Loopback mode: an outside host is refused before any packet leaves.
        {"192.0.2.1", 8080, "Only loopback hosts in loopback mode."},
        // Blanks are a host name, not an empty field; no such host in loopback mode.
        {" ", 8080, "Only loopback hosts in loopback mode."},
    };
    for (const Case &c : cases) {
        host.journal.clear();
        link.Connect(c.host, c.port);
        ASSERT_TRUE(WaitJournal("disconnected")) << c.host.toStdString();
        ASSERT_EQ(host.journal.size(), 2) << host.journal.join('|').toStdString();
        EXPECT_TRUE(host.journal[0].startsWith("log:Exception while connecting: "));
        EXPECT_TRUE(host.journal[0].contains(c.reason, Qt::CaseInsensitive)) << host.journal[0].toStdString();
        EXPECT_FALSE(link.IsBusy());
    }
}

TEST_F(TcpLinkTest, ConnectToAServerThatNeverAcceptsTimesOut)
{
    // A listening socket whose accept queue is full: the kernel drops further connection
    // requests, so the link's own time-out has to end the attempt.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), len), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
    const quint16 port = ntohs(addr.sin_port);
    QTcpSocket filler; // takes the one place in the queue
    filler.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(filler.waitForConnected(3000));

    link.Connect(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.journal.contains("disconnected"); }, 10000));
    EXPECT_EQ(host.journal,
              (QStringList{"log:Exception while connecting: Connect timed out.", "disconnected"}));
    EXPECT_FALSE(link.IsBusy());
    ::close(fd);
}

TEST_F(TcpLinkTest, SilenceHandsOverEmptyLinesAndAHalfSentenceWaitsForItsEnd)
{
    ConnectAndAccept();
    Send("$AIAIQ,VE");
    // The read time-out passes without a complete line: the dispatcher gets an empty one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.lines.isEmpty(); }, 5000));
    EXPECT_EQ(host.lines, QStringList{QString()});
    Send("R*3C\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 2; }, 5000));
    EXPECT_EQ(host.lines[1], "$AIAIQ,VER*3C");
    EXPECT_TRUE(link.IsOpen());
}

TEST_F(TcpLinkTest, LinesEndAtLfInSevenBitText)
{
    ConnectAndAccept();
    // CR before LF dropped, a lone CR kept, bytes above 127 as "?", an empty line handed over.
    Send("A\xC3\xA9"
         "B\r\nC\rD\n\n$E*00\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 4; }, 3000))
        << host.lines.join('|').toStdString();
    EXPECT_EQ(host.lines, (QStringList{"A??B", "C\rD", "", "$E*00"}));
}

TEST_F(TcpLinkTest, ALineOfTheBoundPassesOneByteMoreEndsTheLink)
{
    ConnectAndAccept();
    Send(QByteArray(TTcpLink::MaxLineBytes, 'x') + "\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.lines.size() == 1; }, 3000));
    EXPECT_EQ(host.lines[0].size(), TTcpLink::MaxLineBytes);
    // Without its LF, across several reads.
    Send(QByteArray(TTcpLink::MaxLineBytes / 2, 'y'));
    Send(QByteArray(TTcpLink::MaxLineBytes / 2 + 1, 'y'));
    ASSERT_TRUE(WaitJournal("lost")) << host.journal.join('|').toStdString();
    EXPECT_EQ(host.lines.size(), 1);
    EXPECT_TRUE(host.journal[0].startsWith("log:EThread: "));
    EXPECT_EQ(host.journal.mid(1), (QStringList{"log:Stop Thread.", "disconnected", "lost"}));
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(TcpLinkTest, WritesFramedSevenBitLines)
{
    ConnectAndAccept();
    link.WriteSentence("PMRV,GET,MMSI");
    const QByteArray expected = (NMEA_BuildSentence("PMRV,GET,MMSI") + "\r\n").toLatin1();
    EXPECT_EQ(Received(expected.size()), expected);
    link.WriteSentence(QString::fromUtf8("PMRV,SET,NAME,\xC3\x84X"));
    const QByteArray line = Received(1);
    EXPECT_TRUE(line.startsWith("$PMRV,SET,NAME,?X*")) << line.toStdString();
}

TEST_F(TcpLinkTest, DisconnectSendsTheClosingLinesThenStopsAndCloses)
{
    ConnectAndAccept();
    host.closing = [&] {
        link.WriteSentence("PMRV,SET,SAVE");
        link.WriteSentence("PMRV,DEBUG,SWITCH,0");
    };
    link.DisconnectWiFi(true);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(host.journal, (QStringList{"closing", "log:Stop Thread.", "disconnected", "log:Port closed.",
                                         "disconnected"}));
    const QByteArray expected =
        (NMEA_BuildSentence("PMRV,SET,SAVE") + "\r\n" + NMEA_BuildSentence("PMRV,DEBUG,SWITCH,0") + "\r\n")
            .toLatin1();
    EXPECT_EQ(Received(expected.size()), expected);
    // The server sees the connection end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return device->state() == QAbstractSocket::UnconnectedState; }, 3000));
    // No empty lines from a stopped reader.
    host.lines.clear();
    QTest::qWait(TTcpLink::ReadTimeoutMs + 500); // fixed: nothing may arrive in it
    EXPECT_TRUE(host.lines.isEmpty());
}

TEST_F(TcpLinkTest, AServerThatClosesEndsTheSession)
{
    ConnectAndAccept();
    device->disconnectFromHost();
    ASSERT_TRUE(WaitJournal("lost")) << host.journal.join('|').toStdString();
    ASSERT_FALSE(host.journal.isEmpty());
    EXPECT_TRUE(host.journal[0].startsWith("log:EThread: "));
    EXPECT_EQ(host.journal.mid(1), (QStringList{"log:Stop Thread.", "disconnected", "lost"}));
    EXPECT_FALSE(host.lostReason.isEmpty());
    EXPECT_FALSE(link.IsOpen());
    // A second connect works after the loss.
    ConnectAndAccept();
    EXPECT_TRUE(link.IsOpen());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
