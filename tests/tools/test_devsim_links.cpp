// The simulated device on its real transports: the pseudo-terminal, the TCP server, the fault
// options and the in-process thread runner.
#include "Simulator.h"
#include "SimulatorThread.h"
#include "uMR_NMEA_Codec.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace devsim;

namespace {

// Creates one QCoreApplication for the whole test binary on the first call; event processing,
// sockets and timers need it. argc and argv are static because QCoreApplication keeps referring to
// them for its lifetime.
void EnsureApp()
{
    static int argc = 1;
    static char name[] = "test_devsim_links";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Quiet set and the pseudo-terminal off; tests that want the terminal switch it back on.
Options Quiet()
{
    Options o;
    o.Quiet = true;
    o.Pty = false;
    return o;
}

// One sentence as it travels on the line: the checksummed body and a CRLF terminator, as Latin-1
// bytes.
QByteArray Framed(const QString &body)
{
    return (NMEA_BuildSentence(body) + QStringLiteral("\r\n")).toLatin1();
}

// A line-reading peer over any byte source; the simulator runs on this thread, so waiting
// means processing events.
class Peer {
public:
    // The reader is called repeatedly and must return at once, with an empty array when nothing
    // has arrived.
    explicit Peer(std::function<QByteArray()> read) : FRead(std::move(read)) {}

    // The first line starting with `prefix` within `ms`, or empty.
    QString WaitFor(const QString &prefix, int ms)
    {
        // Polls in 10 ms event slices until the deadline. Each slice lets the simulator on this
        // thread handle input and write its answers, and whatever arrived is then appended to the
        // buffer.
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            FBuffer += FRead();
            qsizetype end;
            // Splits off every complete CRLF line, while a partial line waits in the buffer for
            // the next read. Lines after a match also stay buffered for the next call.
            while ((end = FBuffer.indexOf("\r\n")) >= 0) {
                const QString line = QString::fromLatin1(FBuffer.left(end));
                FBuffer.remove(0, end + 2);
                // Every line is remembered, matched or not, so tests can later check that some
                // line never came.
                FSeen << line;
                if (line.startsWith(prefix))
                    return line;
            }
        }
        // An empty result therefore means that no matching line arrived within ms.
        return {};
    }
    const QStringList &Seen() const { return FSeen; }

private:
    std::function<QByteArray()> FRead;
    QByteArray FBuffer;
    QStringList FSeen;
};

// Socket is declared before Lines, so it exists when the reader lambda captures this. Because the
// lambda holds this, a TcpPeer must stay where it was built.
struct TcpPeer {
    QTcpSocket Socket;
    Peer Lines{[this] { return Socket.readAll(); }};

    bool Connect(quint16 port)
    {
        // Connects asynchronously and spins events for up to three seconds, since the listening
        // simulator runs on this thread too.
        Socket.connectToHost(QHostAddress::LocalHost, port);
        QDeadlineTimer deadline(3000);
        while (Socket.state() != QAbstractSocket::ConnectedState && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return Socket.state() == QAbstractSocket::ConnectedState;
    }
    void Send(const QString &body) { Socket.write(Framed(body)); }
    // True once the socket is unconnected, whichever side closed it.
    bool Closed(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (Socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return Socket.state() == QAbstractSocket::UnconnectedState;
    }
};

} // namespace

TEST(DevsimLinks, PseudoTerminalAnswersInRawModeBehindItsLink)
{
    EnsureApp();
    QTemporaryDir dir;
    Options o = Quiet();
    o.Pty = true;
    o.Tcp = false;
    // The simulator places a symbolic link to its pseudo-terminal at this path inside a temporary
    // directory.
    o.LinkPath = dir.filePath(QStringLiteral("ttySVOX"));
    Simulator sim(o);
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    EXPECT_EQ(QFileInfo(o.LinkPath).symLinkTarget(), sim.PtyPath());

    // Non-blocking, so the peer's reader returns at once when the terminal has nothing; O_NOCTTY
    // keeps the terminal from becoming this process's controlling terminal.
    const int fd = ::open(QFile::encodeName(o.LinkPath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    Peer peer([fd] {
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        return n > 0 ? QByteArray(buf, n) : QByteArray();
    });
    const QByteArray query = Framed(QStringLiteral("PMRV,GET,MMSI"));
    ASSERT_EQ(::write(fd, query.constData(), size_t(query.size())), query.size());
    // The expected line is the default MMSI reply with its checksum.
    EXPECT_EQ(peer.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 3000),
              QStringLiteral("$PMRV,RES,MMSI,211234560*5F"));
    // In raw mode the terminal does not echo input, so no line of the query may appear among those
    // read.
    for (const QString &l : peer.Seen())
        EXPECT_FALSE(l.startsWith(QStringLiteral("$PMRV,GET"))) << "echoed: " << qPrintable(l);
    ::close(fd);
}

// The link is removed on the way out only while it is the one the simulator made: a file put
// at its path, before the start or while it runs, is the user's and stays.
TEST(DevsimLinks, OnlyItsOwnLinkIsRemovedOnExit)
{
    EnsureApp();
    const struct {
        const char *name;
        bool fileBeforeStart;
        bool fileWhileRunning;
    } cases[] = {
        {"own link", false, false},
        {"file there before the start", true, false},
        {"link replaced by a file while running", false, true},
    };
    // Three cases: the simulator's own link; a file already at the path, which makes Start fail;
    // and the link swapped for a file while the simulator runs.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        Options o = Quiet();
        o.Pty = true;
        o.Tcp = false;
        o.LinkPath = dir.filePath(QStringLiteral("ttySVOX"));
        // Replaces whatever is at the path with a seven-byte regular file; a failing ASSERT here
        // only returns from the lambda.
        const auto putFile = [&] {
            QFile::remove(o.LinkPath);
            QFile file(o.LinkPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        };
        if (c.fileBeforeStart)
            putFile();
        {
            Simulator sim(o);
            QString error;
            const bool started = sim.Start(&error);
            EXPECT_EQ(started, !c.fileBeforeStart) << qPrintable(error);
            if (c.fileWhileRunning)
                putFile();
        }
        const QFileInfo after(o.LinkPath);
        if (c.fileBeforeStart || c.fileWhileRunning) {
            // The user's file survives with its seven bytes.
            EXPECT_TRUE(after.isFile() && !after.isSymLink());
            EXPECT_EQ(after.size(), 7);
        } else {
            EXPECT_FALSE(after.exists() || after.isSymLink());
        }
    }
}

// The program ends cleanly on SIGINT and SIGTERM, removing its link on the way.
TEST(DevsimLinks, SignalsEndTheProgramCleanly)
{
    // Runs the real program as a child process with only the pseudo-terminal transport, located
    // through SVOX_BINARY_DIR.
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("ttySVOX"));
        QProcess process;
        process.start(
            qEnvironmentVariable("SVOX_BINARY_DIR") + QStringLiteral("/tools/svox_devsim/svox_devsim"),
            {QStringLiteral("--no-tcp"), QStringLiteral("--quiet"), QStringLiteral("--link"), link});
        ASSERT_TRUE(process.waitForStarted());
        QByteArray out;
        // Waits up to ten seconds per read for the ready line, and the link must already exist
        // once it has been printed.
        while (!out.contains("ready\n") && process.waitForReadyRead(10000))
            out += process.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << out.constData();
        ASSERT_TRUE(QFileInfo(link).isSymLink());
        ASSERT_EQ(::kill(pid_t(process.processId()), sig), 0);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // Exit code 0 after a signal means the program handled the signal rather than being killed
        // by it.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        EXPECT_FALSE(QFileInfo(link).isSymLink());
    }
}

TEST(DevsimLinks, TcpServesOneClientAtATimeAndTheNextAfterIt)
{
    EnsureApp();
    Simulator sim(Quiet());
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    EXPECT_TRUE(sim.TcpAddress().startsWith(QStringLiteral("127.0.0.1:")));

    TcpPeer first, second, third;
    ASSERT_TRUE(first.Connect(sim.TcpPort()));
    first.Send(QStringLiteral("AIAIQ,VER"));
    EXPECT_FALSE(first.Lines.WaitFor(QStringLiteral("$AIVER"), 3000).isEmpty());

    // The second connection succeeds at the socket level and is then closed by the simulator while
    // the first client holds the device.
    second.Connect(sim.TcpPort()); // accepted by the kernel, turned away by the device
    EXPECT_TRUE(second.Closed(3000));
    // The first client is still served after the second was turned away.
    first.Send(QStringLiteral("PMRV,SET,MMSI,244123456"));
    first.Send(QStringLiteral("PMRV,GET,MMSI"));
    EXPECT_EQ(first.Lines.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 3000),
              QStringLiteral("$PMRV,RES,MMSI,244123456*5E"));

    // Once the first client has gone, the next one is accepted.
    first.Socket.disconnectFromHost();
    EXPECT_TRUE(first.Closed(3000));
    ASSERT_TRUE(third.Connect(sim.TcpPort()));
    third.Send(QStringLiteral("PMRV,GET,MMSI")); // unsaved values live on while the device runs
    EXPECT_EQ(third.Lines.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 3000),
              QStringLiteral("$PMRV,RES,MMSI,244123456*5E"));
}

// The WiFi module's answer to the tool's search: a short datagram back to the sender of "HLK",
// nothing for any other datagram.
TEST(DevsimLinks, HlkProbeIsAnsweredToItsSenderOnly)
{
    EnsureApp();
    Options o = Quiet();
    // Port 0 lets the system pick a free port; the real one is read back from UdpAddress.
    o.HlkUdpPort = 0;
    Simulator sim(o);
    QStringList probes;
    // Collects only the probe notes, to show that exactly one probe was logged.
    QObject::connect(&sim, &Simulator::Note, [&](const QString &note) {
        if (note.startsWith(QStringLiteral("hlk: ")))
            probes << note;
    });
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    ASSERT_TRUE(sim.UdpAddress().startsWith(QStringLiteral("127.0.0.1:"))) << qPrintable(sim.UdpAddress());
    const quint16 port = sim.UdpAddress().section(QLatin1Char(':'), -1).toUShort();

    QUdpSocket tool;
    ASSERT_TRUE(tool.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Loopback keeps the order: by the time the answer arrives, the others were read too.
    for (const char *payload : {"hello", "HLKX", "HLK"})
        tool.writeDatagram(QByteArray(payload), QHostAddress(QHostAddress::LocalHost), port);
    // Waits up to five seconds for the answer. Only the exact payload HLK gets one, and its note
    // names the tool socket's address and port.
    QDeadlineTimer deadline(5000);
    while (!tool.hasPendingDatagrams() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(tool.hasPendingDatagrams());
    EXPECT_EQ(tool.receiveDatagram().data(), QByteArray("SVOX-WIFI"));
    EXPECT_EQ(probes, QStringList{QStringLiteral("hlk: probe from 127.0.0.1:%1").arg(tool.localPort())});
}

// A client that has sent nothing for the idle time gives way to a newcomer, so a client that
// went quiet (or vanished without closing) cannot keep the device for ever.
TEST(DevsimLinks, IdleClientGivesWayToANewcomer)
{
    EnsureApp();
    Options o = Quiet();
    // A client that sends nothing for 0.3 s gives way to a newcomer.
    o.TcpIdleSeconds = 0.3;
    Simulator sim(o);
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);

    TcpPeer idle, newcomer;
    ASSERT_TRUE(idle.Connect(sim.TcpPort()));
    idle.Send(QStringLiteral("AIAIQ,VER"));
    QElapsedTimer quiet;
    quiet.start();
    ASSERT_FALSE(idle.Lines.WaitFor(QStringLiteral("$AIVER"), 3000).isEmpty());
    // The timer started at the send, so after 400 ms the client has been silent longer than the
    // 0.3 s idle time.
    while (!quiet.hasExpired(400)) // the idle time itself is what is waited for here
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // The newcomer is served, and the idle client is closed.
    ASSERT_TRUE(newcomer.Connect(sim.TcpPort()));
    newcomer.Send(QStringLiteral("PMRV,GET,MMSI"));
    EXPECT_FALSE(newcomer.Lines.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 3000).isEmpty());
    EXPECT_TRUE(idle.Closed(3000));
}

TEST(DevsimLinks, FaultOptionsMisbehaveAsAsked)
{
    EnsureApp();
    const QString mmsi = QStringLiteral("$PMRV,RES,MMSI");
    // Each case builds fresh options with one fault set, starts its own simulator and connects one
    // client; the simulator ends with its loop iteration.
    const struct {
        const char *name;
        std::function<void(Faults &)> set;
        std::function<void(TcpPeer &)> check;
    } cases[] = {
        {"answer only some items", [](Faults &f) { f.AnswerOnly = {QStringLiteral("MMSI")}; },
         [&](TcpPeer &p) {
             p.Send(QStringLiteral("PMRV,GET,GPSCONF"));
             p.Send(QStringLiteral("PMRV,GET,MMSI"));
             EXPECT_FALSE(p.Lines.WaitFor(mmsi, 3000).isEmpty());
             // Seen holds every line read, so the absence of the other reply is checked once the
             // expected one has arrived.
             EXPECT_FALSE(p.Lines.Seen().join(QLatin1Char(' ')).contains(QStringLiteral("RES,GPSCONF")));
         }},
        {"ignore items", [](Faults &f) { f.Ignore = {QStringLiteral("MMSI")}; },
         [&](TcpPeer &p) {
             p.Send(QStringLiteral("PMRV,GET,MMSI"));
             p.Send(QStringLiteral("PMRV,GET,CPA"));
             EXPECT_FALSE(p.Lines.WaitFor(QStringLiteral("$PMRV,RES,CPA"), 3000).isEmpty());
             EXPECT_FALSE(p.Lines.Seen().join(QLatin1Char(' ')).contains(QStringLiteral("RES,MMSI")));
         }},
        {"corrupt checksums", [](Faults &f) { f.CorruptEvery = 1; },
         [&](TcpPeer &p) {
             p.Send(QStringLiteral("PMRV,GET,MMSI"));
             const QString line = p.Lines.WaitFor(mmsi, 3000);
             ASSERT_FALSE(line.isEmpty());
             // The reply's checksum is spoiled, so NMEA_ChecksumOK must reject the line.
             EXPECT_FALSE(NMEA_ChecksumOK(line)) << qPrintable(line);
         }},
        {"drop after two lines", [](Faults &f) { f.DropAfter = 2; },
         [&](TcpPeer &p) {
             // The connection must close after the two queries are answered.
             p.Send(QStringLiteral("PMRV,GET,MMSI"));
             p.Send(QStringLiteral("PMRV,GET,CPA"));
             EXPECT_FALSE(p.Lines.WaitFor(QStringLiteral("$PMRV,RES,CPA"), 3000).isEmpty()); // answered first
             EXPECT_TRUE(p.Closed(3000));
         }},
        {"delay answers", [](Faults &f) { f.DelayMs = 1500; },
         [&](TcpPeer &p) {
             p.Send(QStringLiteral("PMRV,GET,MMSI"));
             // With a 1.5 s delay nothing arrives in the first 200 ms, and the answer must then
             // come within five seconds.
             EXPECT_TRUE(p.Lines.WaitFor(mmsi, 200).isEmpty());
             EXPECT_FALSE(p.Lines.WaitFor(mmsi, 5000).isEmpty());
         }},
        {"silent", [](Faults &f) { f.Silent = true; },
         [&](TcpPeer &p) {
             p.Send(QStringLiteral("PMRV,GET,MMSI"));
             // An empty prefix matches any line, so this checks that nothing at all arrives within
             // 1.5 s.
             EXPECT_TRUE(p.Lines.WaitFor(QString(), 1500).isEmpty());
         }},
        {"flood", [](Faults &f) { f.FloodRate = 500; },
         [&](TcpPeer &p) {
             // Without any query, the flood must deliver fifty unsolicited AIVDM lines, each
             // within three seconds.
             for (int i = 0; i < 50; ++i)
                 ASSERT_FALSE(p.Lines.WaitFor(QStringLiteral("!AIVDM"), 3000).isEmpty()) << i;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Options o = Quiet();
        c.set(o.Fault);
        Simulator sim(o);
        QString error;
        ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
        TcpPeer peer;
        ASSERT_TRUE(peer.Connect(sim.TcpPort()));
        c.check(peer);
    }
}

TEST(DevsimLinks, OverlongInputIsDiscardedAndTheNextLineServed)
{
    EnsureApp();
    Simulator sim(Quiet());
    QStringList notes;
    QObject::connect(&sim, &Simulator::Note, [&](const QString &n) { notes << n; });
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    TcpPeer peer;
    ASSERT_TRUE(peer.Connect(sim.TcpPort()));
    // 200000 bytes with no line end, then the end. The whole overlong line is thrown away and
    // noted, and the query after it must still be answered.
    peer.Socket.write(QByteArray(200000, 'A'));
    peer.Socket.write("\r\n");
    peer.Send(QStringLiteral("PMRV,GET,MMSI"));
    EXPECT_FALSE(peer.Lines.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 5000).isEmpty());
    EXPECT_TRUE(notes.contains(QStringLiteral("wifi: overlong line discarded")));
}

TEST(DevsimLinks, SavedSettingsSurviveARestartThroughTheStoreFile)
{
    EnsureApp();
    QTemporaryDir dir;
    Options o = Quiet();
    // A store file in a temporary directory keeps the saved settings between the two simulators.
    o.StorePath = dir.filePath(QStringLiteral("flash.json"));
    {
        Simulator sim(o);
        QString error;
        ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
        TcpPeer peer;
        ASSERT_TRUE(peer.Connect(sim.TcpPort()));
        peer.Send(QStringLiteral("PMRV,SET,MMSI,244123456"));
        peer.Send(QStringLiteral("PMRV,SET,SAVE"));
        // Waiting for the ANCHOR reply makes sure every line before it was handled before the
        // simulator is destroyed at the end of the scope.
        peer.Send(QStringLiteral("PMRV,SET,ANCHOR,99,1")); // not saved
        peer.Send(QStringLiteral("PMRV,GET,ANCHOR"));
        ASSERT_FALSE(peer.Lines.WaitFor(QStringLiteral("$PMRV,RES,ANCHOR"), 3000).isEmpty());
    }
    Simulator again(o);
    QString error;
    ASSERT_TRUE(again.Start(&error)) << qPrintable(error);
    // The second simulator reads the store file: the saved MMSI is back, while the unsaved radius
    // of 99 is not and the radius is 40.
    EXPECT_EQ(again.Dev().Config().Field(QStringLiteral("MMSI"), 0), QStringLiteral("244123456"));
    EXPECT_EQ(again.Dev().Config().Field(QStringLiteral("ANCHOR"), 0), QStringLiteral("40"));
}

TEST(DevsimLinks, OnlyLoopbackIsServedUnlessAllowedOutsideLoopbackMode)
{
    EnsureApp();
    // The test run must set SVOX_LOOPBACK to 1; in that mode a wildcard host is refused even with
    // AllowRemote.
    ASSERT_EQ(qgetenv("SVOX_LOOPBACK"), QByteArray("1"));
    for (bool allow : {false, true}) {
        Options o = Quiet();
        o.TcpHost = QStringLiteral("0.0.0.0");
        o.AllowRemote = allow; // never honoured in loopback mode
        Simulator sim(o);
        QString error;
        EXPECT_FALSE(sim.Start(&error));
        EXPECT_TRUE(error.contains(QStringLiteral("not a loopback address"))) << qPrintable(error);
    }
    // A port must be plain decimal digits, present after the colon and no more than 65535. The
    // other options take only their own kind of value, at least one transport must stay on, and an
    // unknown option fails.
    const struct {
        QStringList args;
        bool ok;
    } cases[] = {
        {{QStringLiteral("--tcp"), QStringLiteral("localhost:8080")}, true},
        {{QStringLiteral("--tcp"), QStringLiteral("[::1]:0")}, true},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1")}, false},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:70000")}, false},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:80.5")}, false},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:8e1")}, false},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:+80")}, false},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1: 80")}, false},
        {{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:")}, false},
        {{QStringLiteral("--drop-after"), QStringLiteral("2.5")}, false},
        {{QStringLiteral("--seed"), QStringLiteral("-1")}, false},
        {{QStringLiteral("--tcp-idle"), QStringLiteral("0")}, false},
        {{QStringLiteral("--tcp-idle"), QStringLiteral("2.5")}, true},
        {{QStringLiteral("--time-scale"), QStringLiteral("0")}, false},
        {{QStringLiteral("--delay"), QStringLiteral("soon")}, false},
        {{QStringLiteral("--no-pty"), QStringLiteral("--no-tcp")}, false},
        {{QStringLiteral("--bogus")}, false},
        {{QStringLiteral("--hlk-udp"), QStringLiteral("0")}, true},
        {{QStringLiteral("--hlk-udp"), QStringLiteral("70000")}, false},
        {{QStringLiteral("--answer-only"), QStringLiteral("mmsi, ssd"), QStringLiteral("--seed"),
          QStringLiteral("42")},
         true},
    };
    for (const auto &c : cases) {
        Options o;
        QString error, help;
        EXPECT_EQ(ParseCommandLine(QStringList{QStringLiteral("svox_devsim")} + c.args, o, &error, &help),
                  c.ok)
            << qPrintable(c.args.join(QLatin1Char(' '))) << " " << qPrintable(error);
    }
    Options o;
    QString error, help;
    // Its result is not needed; only the parsed list is checked, with names trimmed and
    // upper-cased.
    ParseCommandLine(
        {QStringLiteral("svox_devsim"), QStringLiteral("--answer-only"), QStringLiteral("mmsi, ssd")}, o,
        &error, &help);
    EXPECT_EQ(o.Fault.AnswerOnly, (QStringList{QStringLiteral("MMSI"), QStringLiteral("SSD")}));
    ASSERT_TRUE(ParseCommandLine(
        {QStringLiteral("svox_devsim"), QStringLiteral("--tcp"), QStringLiteral("[::1]:8080")}, o, &error,
        &help));
    // The brackets of an IPv6 address are removed from the host.
    EXPECT_EQ(o.TcpHost, QStringLiteral("::1"));
    EXPECT_EQ(o.TcpPort, 8080);
    // --help makes the parse return false while it fills the help text.
    EXPECT_FALSE(
        ParseCommandLine({QStringLiteral("svox_devsim"), QStringLiteral("--help")}, o, &error, &help));
    EXPECT_TRUE(help.contains(QStringLiteral("--drop-after")));
}

TEST(DevsimLinks, ThreadRunnerAnswersWhileTheCallerBlocks)
{
    EnsureApp();
    // SimulatorThread starts its own simulator from the same options, for callers that block.
    SimulatorThread runner(Quiet());
    QString error;
    ASSERT_TRUE(runner.Start(&error)) << qPrintable(error);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, runner.TcpPort());
    ASSERT_TRUE(s.waitForConnected(3000)); // blocking waits: only the simulator's own thread can answer
    s.write(Framed(QStringLiteral("PMRV,SET,SAIS,1")));
    s.write(Framed(QStringLiteral("PMRV,GET,SAIS,")));
    QByteArray got;
    QDeadlineTimer deadline(5000);
    // Reads until the SAIS reply appears, the deadline passes or a read wait times out; each wait
    // is given what is left of the five seconds.
    while (!got.contains("$PMRV,RES,SAIS,1*") && !deadline.hasExpired() &&
           s.waitForReadyRead(int(deadline.remainingTime())))
        got += s.readAll();
    EXPECT_TRUE(got.contains("$PMRV,RES,SAIS,1*"));
    bool unsaved = false;
    // Run passes the running simulator to the function, here to read whether SAIS is still
    // unsaved, since no SAVE was sent.
    runner.Run([&](Simulator &sim) { unsaved = sim.Dev().Config().Unsaved(QStringLiteral("SAIS")); });
    EXPECT_TRUE(unsaved);
}

// A factory reset with the right PIN restarts the device: the WiFi connection ends, the device
// hears nothing for a moment and then answers with its factory settings. A wrong PIN changes
// nothing and keeps the connection.
TEST(DevsimLinks, FactoryResetRestartsTheDevice)
{
    EnsureApp();
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("scenario.json"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The scenario sets the MMSI and fixes the factory PIN at 4711.
        f.write(R"({"config": {"MMSI": "244123456"}, "factory_pin": "4711"})");
    }
    Options o = Quiet();
    o.ScenarioFile = scenario;
    Simulator sim(o);
    QStringList notes;
    QObject::connect(&sim, &Simulator::Note, [&](const QString &n) { notes << n; });
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << qPrintable(error);
    // Polls the notes for up to five seconds, processing events between checks.
    const auto waitNote = [&](const QString &text) {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            for (const QString &n : std::as_const(notes))
                if (n.contains(text))
                    return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return false;
    };
    const QString ownMmsi = NMEA_BuildSentence(QStringLiteral("PMRV,RES,MMSI,244123456"));

    TcpPeer peer;
    ASSERT_TRUE(peer.Connect(sim.TcpPort()));
    // A key is requested before the factory resets are sent.
    peer.Send(QStringLiteral("PMRV,GET,KEY"));
    ASSERT_FALSE(peer.Lines.WaitFor(QStringLiteral("$PMRV,RES,KEY"), 3000).isEmpty());
    // A wrong PIN is only noted; the connection stays open and the MMSI is unchanged.
    peer.Send(QStringLiteral("PMRV,SET,FACTORY,1111"));
    EXPECT_TRUE(waitNote(QStringLiteral("wrong PIN 1111")));
    peer.Send(QStringLiteral("PMRV,GET,MMSI"));
    EXPECT_EQ(peer.Lines.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 3000), ownMmsi);

    peer.Send(QStringLiteral("PMRV,SET,FACTORY,4711"));
    // The right PIN restarts the device, which closes the connection.
    EXPECT_TRUE(peer.Closed(3000));
    TcpPeer next;
    ASSERT_TRUE(next.Connect(sim.TcpPort()));
    // A line that arrives during the restart is ignored and noted. After the restart note, queries
    // are answered with the factory MMSI.
    next.Send(QStringLiteral("PMRV,GET,MMSI"));
    EXPECT_TRUE(waitNote(QStringLiteral("restarting, line ignored")));
    ASSERT_TRUE(waitNote(QStringLiteral("restarted with the factory settings")));
    next.Send(QStringLiteral("PMRV,GET,MMSI"));
    EXPECT_EQ(next.Lines.WaitFor(QStringLiteral("$PMRV,RES,MMSI"), 3000),
              NMEA_BuildSentence(QStringLiteral("PMRV,RES,MMSI,211234560")));
    // Seen covers every line the new client read, so the scenario's MMSI never reached it.
    EXPECT_FALSE(next.Lines.Seen().contains(ownMmsi));
}
