// svox_ctl against the simulated transponder, over its pseudo-terminal and its TCP server: every
// command, refused values, a device that keeps its values, Ctrl+C during the read-out and
// during a save, two runs on one port, and the installation check with its report.
#include "ClassBScenario.h"
#include "DevSimProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The dialogue's intervals run ten times faster, as in the window's session tests.
constexpr auto kTimeScale = "0.1";
// Upper bound Finish waits for a run before killing it; RunCtl uses it for every one-shot run, so
// a hung tool costs at most a minute plus the three seconds after the kill.
constexpr int kRunMs = 60000;
// The device's own GNSS output (the simulator's default) and the one the tool sets while connected.
const QString kOwnGps = QStringLiteral("0,3,0,3,0,3,3,1");
// Unlike kOwnGps, this holds the sentence's name as well as its fields, because it is only looked
// for as a substring of received lines; LastGpsSet strips that name, so its results are compared
// with kOwnGps instead.
const QString kConnectionGps = QStringLiteral("PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2");

// QProcess and the Qt JSON and file classes are used from plain TEST bodies, so an application
// object has to exist; the static locals build it on the first call and make later calls do
// nothing. argc and argv are static because QCoreApplication keeps referring to them for as long
// as it lives.
void EnsureApp()
{
    static int argc = 1;
    static char name[] = "test_svox_ctl";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Result of one tool run: Exit is -1 when the process did not end normally (crashed or was killed
// after the timeout), otherwise its exit code; Out and Err hold everything it wrote, decoded as
// UTF-8.
struct TRun {
    int Exit = -1;
    QString Out;
    QString Err;
};

// svox_ctl as a child process.
class TCtl {
public:
    // The system environment plus loopback mode and the default time scale; `extra` is inserted
    // last, so a caller can override those two. TCheckRig::Scale, for example, replaces the 0.1
    // with 1/50 = 0.02.
    explicit TCtl(const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SVOX_LOOPBACK"), QStringLiteral("1"));
        env.insert(QStringLiteral("SVOX_CTL_TIME_SCALE"), QString::fromLatin1(kTimeScale));
        for (const QString &key : extra.keys())
            env.insert(key, extra.value(key));
        FProcess.setProcessEnvironment(env);
    }
    // The binary is found under SVOX_BINARY_DIR, which the test environment must set; without it
    // the path becomes "/tools/svox_ctl/svox_ctl".
    void Start(const QStringList &args)
    {
        FProcess.start(qEnvironmentVariable("SVOX_BINARY_DIR") + QStringLiteral("/tools/svox_ctl/svox_ctl"),
                       args);
        FProcess.waitForStarted(5000);
    }
    // If the run outlives `ms` it is killed and given three more seconds, so its exit status is
    // settled before it is read; a killed run then reports Exit -1.
    TRun Finish(int ms = kRunMs)
    {
        if (!FProcess.waitForFinished(ms)) {
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
        // Picks up whatever output arrived since the last WaitForOutput, so Out and Err hold the
        // whole run.
        Collect();
        return {FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1, FOut, FErr};
    }
    // Waits until standard output holds `text`.
    bool WaitForOutput(const QString &text, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!FOut.contains(text) && !deadline.hasExpired() && FProcess.state() == QProcess::Running) {
            FProcess.waitForReadyRead(50);
            Collect();
        }
        return FOut.contains(text);
    }
    // Used to deliver SIGINT or SIGTERM mid-run; the tests then expect exit status 128 plus the
    // signal number (0 for monitor).
    void Signal(int signo) { ::kill(pid_t(FProcess.processId()), signo); }

private:
    // Appends rather than replaces, so output read during WaitForOutput is not lost when Finish
    // collects the rest.
    void Collect()
    {
        FOut += QString::fromUtf8(FProcess.readAllStandardOutput());
        FErr += QString::fromUtf8(FProcess.readAllStandardError());
    }
    QProcess FProcess;
    QString FOut;
    QString FErr;
};

// One-shot helper: the run's environment, start and wait all in one call, for commands that need
// no signal or output polling.
TRun RunCtl(const QStringList &args, const QProcessEnvironment &extra = {})
{
    TCtl ctl(extra);
    ctl.Start(args);
    return ctl.Finish();
}

// Formats a run for gtest failure messages: exit status, then both streams in full.
std::string Shown(const TRun &r)
{
    return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3").arg(r.Exit).arg(r.Out, r.Err).toStdString();
}

// Polls the simulator's trace until `done` holds for the lines it received.
bool WaitForReceived(const TDevSimProcess &sim, const std::function<bool(const QStringList &)> &done,
                     int ms = 20000)
{
    // `done` is tested before the first 20 ms sleep, so a condition that already holds returns at
    // once; the trace is re-read on every poll while the simulator keeps running.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (done(sim.ReceivedLines()))
            return true;
        QThread::msleep(20);
    }
    return false;
}

// Substring match, so a line matches whatever checksum or prefix surrounds the text.
bool AnyContains(const QStringList &lines, const QString &text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(text); });
}

// The GNSS output the device was last told to use.
QString LastGpsSet(const QStringList &lines)
{
    // Scans from the end, so the latest GPSCONF set wins; it drops the checksum from '*' on and
    // then the "$PMRV,SET,GPSCONF," prefix by its length. "$PMRV,SET,GPSCONF,0,3,0,3,0,3,3,1*hh"
    // gives "0,3,0,3,0,3,3,1"; no such line gives an empty string.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->contains(QLatin1String("PMRV,SET,GPSCONF,")))
            return it->section(u'*', 0, 0).mid(int(qstrlen("$PMRV,SET,GPSCONF,")));
    return QString();
}

// The two links each SvoxCtl test runs over: the simulator's pseudo-terminal and its TCP server.
enum class TLink { Pty, Tcp };

// Each test gets a fresh temporary directory and simulator; GetParam picks which of the
// simulator's links the tool is pointed at.
class SvoxCtl : public ::testing::TestWithParam<TLink> {
protected:
    void SetUp() override { EnsureApp(); }
    // On a failed start the assertion aborts this helper and reports the simulator's own error
    // text.
    void StartSim(const QStringList &args = {}) { ASSERT_TRUE(sim.Start(args)) << sim.Error().toStdString(); }
    // Starts the simulator with `config` as its scenario's configuration.
    void StartSimWithConfig(const QJsonObject &config, const QStringList &args = {})
    {
        // The scenario file holds only {"config": config} and sits in the test's temporary
        // directory; the other arguments follow --scenario on the simulator's command line.
        QFile file(dir.filePath(QStringLiteral("scenario.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("config"), config}}).toJson());
        file.close();
        StartSim(QStringList{QStringLiteral("--scenario"), file.fileName()} + args);
    }
    // The arguments that point the tool at this test's simulator: its pty path, or its TCP port on
    // 127.0.0.1.
    QStringList Link() const
    {
        if (GetParam() == TLink::Pty)
            return {QStringLiteral("--port"), sim.PtyPath()};
        return {QStringLiteral("--host"), QStringLiteral("127.0.0.1:%1").arg(sim.TcpPort())};
    }
    // The simulator's received lines, after it ended (its trace is then complete).
    QStringList Received()
    {
        // Stops the simulator first, so it can take no further runs afterwards; tests call it only
        // once they are done with the device.
        sim.Stop();
        return sim.ReceivedLines();
    }

    QTemporaryDir dir;
    TDevSimProcess sim;
};

// Names each instance after its link, giving test names ending in /Pty and /Tcp.
INSTANTIATE_TEST_SUITE_P(Links, SvoxCtl, ::testing::Values(TLink::Pty, TLink::Tcp),
                         [](const auto &info) { return info.param == TLink::Pty ? "Pty" : "Tcp"; });

TEST_P(SvoxCtl, InfoAndReadShowTheDeviceAndEndWithTheClosingSentences)
{
    StartSim();
    const TRun info = RunCtl(Link() + QStringList{QStringLiteral("info")});
    ASSERT_EQ(info.Exit, 0) << Shown(info);
    // The padding after each label is part of the expected text, so the plain-text layout of info
    // is checked column for column.
    for (const char *line : {"model:    SVOX-B", "serial:   20240117", "firmware: 2.1.4", "hardware: 1.3",
                             "mmsi:     211234560", "name:     SIMULATED VESSEL", "callsign: DSIM7"})
        EXPECT_TRUE(info.Out.contains(QLatin1String(line))) << line << "\n" << Shown(info);
    // Not a terminal: no progress on standard error.
    EXPECT_TRUE(info.Err.isEmpty()) << Shown(info);

    // With --json, info prints one JSON object whose values are strings, the MMSI included.
    const TRun json = RunCtl(Link() + QStringList{QStringLiteral("--json"), QStringLiteral("info")});
    ASSERT_EQ(json.Exit, 0) << Shown(json);
    const QJsonObject object = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    EXPECT_EQ(object.value(QStringLiteral("mmsi")).toString(), QStringLiteral("211234560"));
    EXPECT_EQ(object.value(QStringLiteral("model")).toString(), QStringLiteral("SVOX-B"));

    const TRun read = RunCtl(Link() + QStringList{QStringLiteral("read")});
    ASSERT_EQ(read.Exit, 0) << Shown(read);
    // read prints one item=value per line; each expected line must match a whole line, not just a
    // substring.
    for (const char *line :
         {"name=SIMULATED VESSEL", "antenna=8,4,2,2", "type=37", "cpa.distance=926.00m", "cpa.time=10",
          "anchor.radius=40m", "silent=off", "NMEA1=1,0,0,0,1,1,0", "GPS=0,3,0,3,0,3,3,1"})
        EXPECT_TRUE(read.Out.split(u'\n').contains(QLatin1String(line))) << line << "\n" << Shown(read);

    const TRun copy = RunCtl(Link() + QStringList{QStringLiteral("--json"), QStringLiteral("read")});
    ASSERT_EQ(copy.Exit, 0) << Shown(copy);
    const QJsonObject root = QJsonDocument::fromJson(copy.Out.toUtf8()).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("SVOX_ProgTool configuration"));
    // The six SSD fields match the six comma-separated values stored for SSD, "DSIM7,SIMULATED
    // VESSEL,8,4,2,2".
    EXPECT_EQ(root.value(QStringLiteral("items")).toObject().value(QStringLiteral("SSD")).toArray().size(),
              6);

    // Each run restored the device's own GNSS output and stored it as it was.
    const QStringList lines = Received();
    EXPECT_TRUE(AnyContains(lines, kConnectionGps));
    EXPECT_EQ(LastGpsSet(lines), kOwnGps);
    EXPECT_EQ(sim.StoredItem("GPSCONF"), kOwnGps);
    EXPECT_TRUE(AnyContains(lines, QStringLiteral("PMRV,DEBUG,SWITCH,0")));
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("PMRV,SET,MMSI")));
}

TEST_P(SvoxCtl, SetWritesOnlyWhatChangedAndTheDeviceStoresIt)
{
    StartSim();
    // A mix of changed items plus type=37, which equals the device's current vessel type and so
    // should produce no write.
    const TRun set =
        RunCtl(Link() + QStringList{QStringLiteral("set"), QStringLiteral("name=Sea Breeze"),
                                    QStringLiteral("cpa.distance=500m"), QStringLiteral("anchor.radius=75"),
                                    QStringLiteral("silent=on"), QStringLiteral("type=37")});
    ASSERT_EQ(set.Exit, 0) << Shown(set);
    EXPECT_TRUE(set.Err.contains(QStringLiteral("Programming successful."))) << Shown(set);
    const QStringList lines = Received();
    // The name is stored in upper case: "Sea Breeze" becomes "SEA BREEZE", and the call sign and
    // antenna fields are kept.
    EXPECT_EQ(sim.StoredItem("SSD"), QStringLiteral("DSIM7,SEA BREEZE,8,4,2,2"));
    EXPECT_EQ(sim.StoredItem("CPA"), QStringLiteral("27,10,1,0"));
    // anchor.radius=75 has no unit, and the stored radius is still 75.
    EXPECT_EQ(sim.StoredItem("ANCHOR"), QStringLiteral("75,0,0"));
    EXPECT_EQ(sim.StoredItem("SM"), QStringLiteral("1,0"));
    // The vessel type was already 37, the MMSI is not the command's: neither is sent.
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("AIVSD")));
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("PMRV,SET,MMSI")));
    EXPECT_EQ(sim.StoredItem("GPSCONF"), kOwnGps);
    EXPECT_EQ(LastGpsSet(lines), kOwnGps);
}

// Every run pairs a valid cpa=on with one bad assignment, so exit 2 shows that one refused value
// stops the whole command, and the error text must name the item or rule concerned.
TEST_P(SvoxCtl, ARefusedValueSendsNothingAndNamesItsItemAndRule)
{
    StartSim();
    const std::pair<const char *, const char *> refused[] = {
        {"anchor.radius=12345", "at most four digits"},
        {"name=SEA,BREEZE", "name"},
        {"cpa.distance=far", "metres"},
        {"silent=maybe", "on or off"},
        {"NMEA1=7,0,0,0,1,1,0", "NMEA1"},
        {"mmsi=211000001", "--mmsi"},
        {"colour=red", "no such item"},
    };
    for (const auto &[assignment, named] : refused) {
        const TRun r = RunCtl(Link() + QStringList{QStringLiteral("set"), QStringLiteral("cpa=on"),
                                                   QString::fromLatin1(assignment)});
        EXPECT_EQ(r.Exit, 2) << assignment << "\n" << Shown(r);
        EXPECT_TRUE(r.Err.contains(QLatin1String(named))) << assignment << "\n" << Shown(r);
    }
    // --mmsi and --confirm-mmsi differ by one digit, which is a usage error as well.
    const TRun twice = RunCtl(
        Link() + QStringList{QStringLiteral("set"), QStringLiteral("--mmsi"), QStringLiteral("211000001"),
                             QStringLiteral("--confirm-mmsi"), QStringLiteral("211000002")});
    EXPECT_EQ(twice.Exit, 2) << Shown(twice);
    // The trace covers all eight runs above, so an empty trace proves that none of them sent
    // anything.
    EXPECT_TRUE(Received().isEmpty()) << "nothing may reach the device";
}

TEST_P(SvoxCtl, ADeviceThatKeepsItsValueFailsTheSaveNamingTheItem)
{
    // --ignore-set SSD has the simulator keep its SSD value whatever is set, so the save's check
    // finds the old data.
    StartSim({QStringLiteral("--ignore-set"), QStringLiteral("SSD")});
    const TRun set = RunCtl(Link() + QStringList{QStringLiteral("set"), QStringLiteral("name=OTHER NAME"),
                                                 QStringLiteral("anchor.radius=80")});
    // Exit 1 with the failing item named by its title; the anchor item, which did take its new
    // value, is not mentioned.
    EXPECT_EQ(set.Exit, 1) << Shown(set);
    EXPECT_TRUE(set.Err.contains(QStringLiteral("Vessel data and antenna position"))) << Shown(set);
    EXPECT_FALSE(set.Err.contains(QStringLiteral("Anchor alarm"))) << Shown(set);
    Received();
    EXPECT_EQ(sim.StoredItem("SSD"), QStringLiteral("DSIM7,SIMULATED VESSEL,8,4,2,2"));
}

// A device that leaves an item unanswered: what it reported is shown or kept, the item it did
// not report is named, and the run does not end as done.
TEST_P(SvoxCtl, AnItemTheDeviceDidNotReportIsNamedAndTheRunEndsWith1)
{
    // --ignore SSD leaves the SSD query unanswered, and all three commands below meet the same
    // gap.
    StartSim({QStringLiteral("--ignore"), QStringLiteral("SSD")});
    const QString path = dir.filePath(QStringLiteral("partial.json"));
    const QString named = QStringLiteral("did not report: Vessel data and antenna position");
    const TRun read = RunCtl(Link() + QStringList{QStringLiteral("read")});
    const TRun info = RunCtl(Link() + QStringList{QStringLiteral("info")});
    const TRun backup = RunCtl(Link() + QStringList{QStringLiteral("backup"), path});
    for (const TRun &run : {read, info, backup}) {
        EXPECT_EQ(run.Exit, 1) << Shown(run);
        EXPECT_TRUE(run.Err.contains(named)) << Shown(run);
    }
    // read still prints the items that were answered (the MMSI) and leaves out the missing one's
    // lines.
    EXPECT_TRUE(read.Out.contains(QStringLiteral("mmsi=211234560"))) << Shown(read);
    EXPECT_FALSE(read.Out.contains(QStringLiteral("name="))) << Shown(read);
    EXPECT_TRUE(info.Out.contains(QStringLiteral("211234560"))) << Shown(info);
    // backup still writes its file although the device left one item out.
    EXPECT_TRUE(QFile::exists(path));
}

TEST_P(SvoxCtl, AnAlarmHeldOnByTheHardwareSwitchIsNotSwitched)
{
    // The CPA configuration's fourth field set to 1 is the case under test, the hardware switch
    // holding the alarm; the first field starts at 50.
    StartSimWithConfig(QJsonObject{{QStringLiteral("CPA"), QJsonArray{50, 10, 0, 1}}});
    const TRun off = RunCtl(Link() + QStringList{QStringLiteral("set"), QStringLiteral("cpa=on")});
    EXPECT_EQ(off.Exit, 1) << Shown(off);
    EXPECT_TRUE(off.Err.contains(QStringLiteral("Hardware switch active!"))) << Shown(off);
    const TRun distance =
        RunCtl(Link() + QStringList{QStringLiteral("set"), QStringLiteral("cpa.distance=500")});
    EXPECT_EQ(distance.Exit, 0) << Shown(distance);
    const QStringList lines = Received();
    // Only one CPA set arrived across both runs: the refused cpa=on sent none and the distance
    // change sent one.
    EXPECT_EQ(lines.filter(QStringLiteral("PMRV,SET,CPA,")).size(), 1);
    // The distance change wrote only the first field; the trailing 0,1 stayed as configured.
    EXPECT_EQ(sim.StoredItem("CPA"), QStringLiteral("27,10,0,1"));
}

TEST_P(SvoxCtl, TheMmsiIsWrittenOnlyOnADeviceThatHasNone)
{
    StartSim();
    const QStringList mmsi = {QStringLiteral("set"), QStringLiteral("--mmsi"), QStringLiteral("211000001"),
                              QStringLiteral("--confirm-mmsi"), QStringLiteral("211000001")};
    // The default simulator already has MMSI 211234560, so the write is refused with exit 1 and
    // the existing number is shown.
    const TRun refused = RunCtl(Link() + mmsi);
    EXPECT_EQ(refused.Exit, 1) << Shown(refused);
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("211234560"))) << Shown(refused);
    EXPECT_FALSE(AnyContains(Received(), QStringLiteral("PMRV,SET,MMSI")));

    // The fixture's simulator is stopped, and a second one is started whose configuration has the
    // MMSI "000000000".
    TDevSimProcess fresh;
    sim.Stop();
    QFile file(dir.filePath(QStringLiteral("blank.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"config": {"MMSI": "000000000"}})");
    file.close();
    ASSERT_TRUE(fresh.Start({QStringLiteral("--scenario"), file.fileName()})) << fresh.Error().toStdString();
    // Built by hand because Link() points at the fixture's simulator, not at `fresh`.
    const QStringList link =
        GetParam() == TLink::Pty
            ? QStringList{QStringLiteral("--port"), fresh.PtyPath()}
            : QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1:%1").arg(fresh.TcpPort())};
    const TRun written = RunCtl(link + mmsi);
    EXPECT_EQ(written.Exit, 0) << Shown(written);
    // Stopped before its stored items are read, as Received does for the fixture's simulator.
    fresh.Stop();
    EXPECT_EQ(fresh.StoredItem("MMSI"), QStringLiteral("211000001"));
}

TEST_P(SvoxCtl, BackupAndRestoreBringBackTheCopyWithoutTheMmsi)
{
    StartSim();
    const QString path = dir.filePath(QStringLiteral("copy.json"));
    const TRun backup = RunCtl(Link() + QStringList{QStringLiteral("backup"), path});
    ASSERT_EQ(backup.Exit, 0) << Shown(backup);
    ASSERT_TRUE(QFile::exists(path));
    // The copy names another MMSI: shown, never written.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject items = root.value(QStringLiteral("items")).toObject();
    // The MMSI item is replaced in the copy's "items" object so the restore sees an MMSI that
    // differs from the device's.
    items.insert(QStringLiteral("MMSI"), QJsonArray{QStringLiteral("211999999")});
    root.insert(QStringLiteral("items"), items);
    // Truncation first, so the rewritten JSON replaces the file's content instead of being added
    // after it.
    file.resize(0);
    file.write(QJsonDocument(root).toJson());
    file.close();

    // Changes the name and anchor radius after the backup, so the copy now differs from the device
    // in SSD and ANCHOR.
    ASSERT_EQ(RunCtl(Link() + QStringList{QStringLiteral("set"), QStringLiteral("name=CHANGED"),
                                          QStringLiteral("anchor.radius=99")})
                  .Exit,
              0);
    // SSD sets counted before the dry run, so the next check shows the dry run sent none.
    const qsizetype setsBefore = sim.ReceivedLines().filter(QStringLiteral("$AISSD")).size();
    const TRun dry =
        RunCtl(Link() + QStringList{QStringLiteral("restore"), path, QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.Exit, 0) << Shown(dry);
    // The dry run lists each differing item with its name followed by " (", and marks the MMSI as
    // never written.
    EXPECT_TRUE(dry.Out.contains(QStringLiteral("SSD ("))) << Shown(dry);
    EXPECT_TRUE(dry.Out.contains(QStringLiteral("ANCHOR ("))) << Shown(dry);
    EXPECT_TRUE(dry.Out.contains(QStringLiteral("(never written)"))) << Shown(dry);
    EXPECT_EQ(sim.ReceivedLines().filter(QStringLiteral("$AISSD")).size(), setsBefore);

    const TRun restore =
        RunCtl(Link() + QStringList{QStringLiteral("--json"), QStringLiteral("restore"), path});
    ASSERT_EQ(restore.Exit, 0) << Shown(restore);
    // With --json, restore prints an array of the differences it found; three are expected here.
    const QJsonArray differences = QJsonDocument::fromJson(restore.Out.toUtf8()).array();
    EXPECT_EQ(differences.size(), 3) << Shown(restore);
    const QStringList lines = Received();
    // SSD and ANCHOR are back at the backup's values, while the MMSI keeps the device's own
    // number.
    EXPECT_EQ(sim.StoredItem("SSD"), QStringLiteral("DSIM7,SIMULATED VESSEL,8,4,2,2"));
    EXPECT_EQ(sim.StoredItem("ANCHOR"), QStringLiteral("40,0,0"));
    EXPECT_EQ(sim.StoredItem("MMSI"), QStringLiteral("211234560"));
    EXPECT_FALSE(AnyContains(lines, QStringLiteral("PMRV,SET,MMSI")));
    EXPECT_EQ(sim.StoredItem("GPSCONF"), kOwnGps);

    // A file that is not a copy is refused before anything is opened.
    QFile bad(dir.filePath(QStringLiteral("bad.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": \"something else\"}");
    bad.close();
    const TRun refused = RunCtl(Link() + QStringList{QStringLiteral("restore"), bad.fileName()});
    // A file whose "format" is not the copy format gives exit 2.
    EXPECT_EQ(refused.Exit, 2) << Shown(refused);
}

TEST_P(SvoxCtl, DiagSumsUpTheReports)
{
    // The demo scenario from the source tree, at simulator time scale 10, so diag's reports arrive
    // within the run.
    StartSim({QStringLiteral("--scenario"),
              qEnvironmentVariable("SVOX_SOURCE_DIR") + QStringLiteral("/resources/demo_scenario.json"),
              QStringLiteral("--time-scale"), QStringLiteral("10")});
    const TRun diag = RunCtl(Link() + QStringList{QStringLiteral("diag")});
    ASSERT_EQ(diag.Exit, 0) << Shown(diag);
    for (const char *row : {"lamps:", "supply:", "transmitter:", "vswr:", "errors:", "gnss fix:"})
        EXPECT_TRUE(diag.Out.contains(QLatin1String(row))) << row << "\n" << Shown(diag);
    // The supply row must show a reported value, not the "not reported" text.
    EXPECT_FALSE(diag.Out.contains(QStringLiteral("supply:       not reported"))) << Shown(diag);
    const TRun json = RunCtl(Link() + QStringList{QStringLiteral("--json"), QStringLiteral("diag")});
    ASSERT_EQ(json.Exit, 0) << Shown(json);
    const QJsonObject object = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    EXPECT_FALSE(object.value(QStringLiteral("supplyIdle")).toString().isEmpty()) << Shown(json);
    // In JSON, "supplyIdle" must be a non-empty string and "lamps" an array holding "OK".
    EXPECT_TRUE(object.value(QStringLiteral("lamps")).toArray().contains(QStringLiteral("OK")))
        << Shown(json);
}

TEST_P(SvoxCtl, MonitorPrintsTheLinesUntilCtrlC)
{
    StartSim();
    TCtl monitor;
    // --filter PMRV,VER restricts the printed lines, and --json prints one object per line.
    monitor.Start(Link() + QStringList{QStringLiteral("--json"), QStringLiteral("monitor"),
                                       QStringLiteral("--filter"), QStringLiteral("PMRV,VER")});
    // The read-out's last reply.
    ASSERT_TRUE(monitor.WaitForOutput(QStringLiteral("$PMRV,RES,SAIS")));
    // For monitor, Ctrl+C is the normal way out and gives exit 0, unlike read and set, which end
    // with 128 plus the signal.
    monitor.Signal(SIGINT);
    const TRun run = monitor.Finish();
    EXPECT_EQ(run.Exit, 0) << Shown(run);
    int replies = 0;
    for (const QString &line : run.Out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        ASSERT_FALSE(object.isEmpty()) << line.toStdString();
        const QString text = object.value(QStringLiteral("line")).toString();
        // Each printed "line" passes the filter: it starts with $PMRV or contains VER.
        EXPECT_TRUE(text.startsWith(QLatin1String("$PMRV")) || text.contains(QLatin1String("VER")))
            << line.toStdString();
        // Counts received lines that carry parsed records; more than three shows the read-out's
        // replies were decoded, not just echoed.
        if (object.value(QStringLiteral("dir")) == QStringLiteral("rx") &&
            !object.value(QStringLiteral("records")).toArray().isEmpty())
            ++replies;
    }
    EXPECT_GT(replies, 3) << Shown(run);
    // Even after Ctrl+C, the last GNSS output set is the device's own.
    EXPECT_EQ(LastGpsSet(Received()), kOwnGps);
}

// Ctrl+C while the device is being read out, and while a save is writing: the closing sentences
// go out, the device's own GNSS output comes back and is stored as it was.
TEST_P(SvoxCtl, CtrlCLeavesTheDevicesGnssOutputAsItWas)
{
    // --delay 150 slows the simulator's replies, so the signals below land while the work is still
    // in progress.
    StartSim({QStringLiteral("--delay"), QStringLiteral("150")});
    {
        TCtl read;
        read.Start(Link() + QStringList{QStringLiteral("read")});
        // Once the connection's GNSS output has arrived, the read-out has begun; that is the
        // moment for SIGINT.
        ASSERT_TRUE(
            WaitForReceived(sim, [](const QStringList &l) { return AnyContains(l, kConnectionGps); }));
        read.Signal(SIGINT);
        const TRun run = read.Finish();
        // Exit 128 + SIGINT (130 on Linux), and nothing is printed on standard output for the
        // read-out it interrupted.
        EXPECT_EQ(run.Exit, 128 + SIGINT) << Shown(run);
        EXPECT_TRUE(run.Out.isEmpty()) << Shown(run);
        // Checked on the live trace: the restore went out before the tool exited.
        EXPECT_EQ(LastGpsSet(sim.ReceivedLines()), kOwnGps);
    }
    {
        TCtl set;
        set.Start(Link() + QStringList{QStringLiteral("set"), QStringLiteral("name=HALF SAVED"),
                                       QStringLiteral("anchor.radius=77"), QStringLiteral("cpa.time=12")});
        // Waits for the first vessel-data sentence, so SIGTERM arrives while the save is writing.
        ASSERT_TRUE(WaitForReceived(
            sim, [](const QStringList &l) { return AnyContains(l, QStringLiteral("$AISSD")); }));
        set.Signal(SIGTERM);
        const TRun run = set.Finish();
        // 128 + SIGTERM (143 on Linux); the error text says the save did not complete and makes no
        // claim of success.
        EXPECT_EQ(run.Exit, 128 + SIGTERM) << Shown(run);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("did not complete"))) << Shown(run);
        EXPECT_FALSE(run.Err.contains(QStringLiteral("Programming successful"))) << Shown(run);
    }
    const QStringList lines = Received();
    EXPECT_EQ(LastGpsSet(lines), kOwnGps);
    EXPECT_EQ(sim.StoredItem("GPSCONF"), kOwnGps);
    // The very last line received is the closing sentence, so it was sent after the GNSS output
    // was restored.
    EXPECT_TRUE(lines.last().contains(QLatin1String("PMRV,DEBUG,SWITCH,0"))) << lines.last().toStdString();
}

TEST_P(SvoxCtl, NoConnectionOrALostLinkEndsWithStatus3)
{
    // --drop-on makes the simulator cut the link when it receives that query, partway through
    // info's read-out.
    StartSim({QStringLiteral("--drop-on"), QStringLiteral("$PMRV,GET,CPA")});
    const TRun lost = RunCtl(Link() + QStringList{QStringLiteral("info")});
    EXPECT_EQ(lost.Exit, 3) << Shown(lost);
    EXPECT_FALSE(lost.Err.isEmpty());
    // No connection at all: a pty path that does not exist, or TCP port 1 on loopback, where
    // nothing listens.
    const TRun none = RunCtl(
        GetParam() == TLink::Pty
            ? QStringList{QStringLiteral("--port"), dir.filePath(QStringLiteral("no-such-port")),
                          QStringLiteral("info")}
            : QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1:1"), QStringLiteral("info")});
    EXPECT_EQ(none.Exit, 3) << Shown(none);
    EXPECT_FALSE(none.Err.isEmpty());
}

TEST(SvoxCtlPort, ASecondRunOnTheSamePortIsRefusedWithTheReason)
{
    EnsureApp();
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    TCtl first;
    first.Start({QStringLiteral("--port"), sim.PtyPath(), QStringLiteral("monitor")});
    // Output starting with "rx " shows the first run holds the port and is receiving before the
    // second tries to open it.
    ASSERT_TRUE(first.WaitForOutput(QStringLiteral("rx ")));
    const TRun second = RunCtl({QStringLiteral("--port"), sim.PtyPath(), QStringLiteral("info")});
    EXPECT_EQ(second.Exit, 3) << Shown(second);
    // Exit 3, and the refusal names the port that is in use.
    EXPECT_TRUE(second.Err.contains(sim.PtyPath())) << Shown(second);
    first.Signal(SIGINT);
    EXPECT_EQ(first.Finish().Exit, 0);
}

// Not parameterised: discovery goes over UDP only.
TEST(SvoxCtlPorts, ListsTheWifiModuleThatAnswersOnLoopback)
{
    EnsureApp();
    TDevSimProcess sim;
    // The simulator started with HlkUdpArgs answers discovery; its UDP port reaches the tool
    // through SVOX_DISCOVERY_PORT.
    ASSERT_TRUE(sim.Start(TDevSimProcess::HlkUdpArgs())) << sim.Error().toStdString();
    QProcessEnvironment env;
    env.insert(QStringLiteral("SVOX_DISCOVERY_PORT"), QString::number(sim.UdpPort()));
    const TRun ports = RunCtl({QStringLiteral("--json"), QStringLiteral("ports")}, env);
    ASSERT_EQ(ports.Exit, 0) << Shown(ports);
    const QJsonObject object = QJsonDocument::fromJson(ports.Out.toUtf8()).object();
    // The discovered module is listed by its address under "wifi"; here that is exactly one entry,
    // 127.0.0.1.
    EXPECT_EQ(object.value(QStringLiteral("wifi")).toArray(), QJsonArray{QStringLiteral("127.0.0.1")})
        << Shown(ports);
}

TEST(SvoxCtlUsage, UsageErrorsHelpAndVersion)
{
    EnsureApp();
    // Usage errors exit 2: no arguments, an unknown command, and --port together with --host. None
    // of these needs a simulator.
    EXPECT_EQ(RunCtl({}).Exit, 2);
    EXPECT_EQ(RunCtl({QStringLiteral("frobnicate")}).Exit, 2);
    EXPECT_EQ(RunCtl({QStringLiteral("--port"), QStringLiteral("/dev/null"), QStringLiteral("--host"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("info")})
                  .Exit,
              2);
    // Loopback mode keeps every packet on this machine.
    const TRun remote =
        RunCtl({QStringLiteral("--host"), QStringLiteral("192.168.16.254"), QStringLiteral("info")});
    EXPECT_EQ(remote.Exit, 2) << Shown(remote);
    // A report that could not be written is refused before the watch.
    const TRun noFolder = RunCtl({QStringLiteral("check"), QStringLiteral("--report"),
                                  QStringLiteral("/nonexistent-folder/check.pdf")});
    EXPECT_EQ(noFolder.Exit, 2) << Shown(noFolder);
    EXPECT_TRUE(noFolder.Err.contains(QStringLiteral("nothing was sent"))) << Shown(noFolder);
    // --version prints the tool's name first and exits 0.
    const TRun version = RunCtl({QStringLiteral("--version")});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_TRUE(version.Out.startsWith(QStringLiteral("svox_ctl "))) << Shown(version);
    // Every command's --help exits 0 and begins with the usage line.
    for (const char *command :
         {"info", "read", "set", "backup", "restore", "diag", "monitor", "check", "ports"}) {
        const TRun help = RunCtl({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(help.Exit, 0) << command;
        EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: svox_ctl"))) << Shown(help);
    }
}

// The installation check against a simulated class B transponder over its USB link, time
// running 50 times faster in both (the 7-minute watch in under 9 s).
class TCheckRig {
public:
    // The simulator runs with --time-scale 50, and the tool gets 1/50 through Scale, so both
    // clocks run at the same speed.
    static constexpr int Speed = 50;

    // These tests are plain TEST bodies with no fixture, so the rig creates the application object
    // itself.
    TCheckRig() { EnsureApp(); }
    // The simulator, at anchor with the class B rule's spacings, with `fault`'s arguments.
    bool Start(const QStringList &fault = {})
    {
        QFile file(Dir.filePath(QStringLiteral("classb.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(kClassBAtAnchor) < 0)
            return false;
        file.close();
        return Sim.Start(QStringList{QStringLiteral("--scenario"), file.fileName(),
                                     QStringLiteral("--time-scale"), QString::number(Speed)} +
                         fault);
    }
    // The check always runs over the pseudo-terminal; `args` go after the command name.
    QStringList Check(const QStringList &args) const
    {
        return QStringList{QStringLiteral("--port"), Sim.PtyPath(), QStringLiteral("check")} + args;
    }
    static QProcessEnvironment Scale()
    {
        QProcessEnvironment env;
        // 1.0 / 50 gives "0.02", which replaces CtCtl's default 0.1 because `extra` is inserted
        // last.
        env.insert(QStringLiteral("SVOX_CTL_TIME_SCALE"), QString::number(1.0 / Speed));
        return env;
    }
    TRun Run(const QStringList &args) const { return RunCtl(Check(args), Scale()); }

    QTemporaryDir Dir;
    TDevSimProcess Sim;
};

// The ten check titles, in the order the checks are reported; the tests look them up in the report
// and in the plain-text result lines.
const char *const kCheckTitles[] = {"Identity (MMSI, name, call sign, ship type)",
                                    "Antenna position (A, B, C, D)",
                                    "Position, speed and course",
                                    "Position report rate",
                                    "Static data reports",
                                    "Transmitter",
                                    "VHF antenna (VSWR)",
                                    "Supply voltage",
                                    "GNSS reception",
                                    "Errors and warnings"};

TEST(SvoxCtlCheck, ACleanInstallationPassesEveryCheckAndTheReportHoldsTheVerdicts)
{
    TCheckRig rig;
    ASSERT_TRUE(rig.Start()) << rig.Sim.Error().toStdString();
    const QString html = rig.Dir.filePath(QStringLiteral("check.html"));
    const TRun run = rig.Run({QStringLiteral("--json"), QStringLiteral("--report"), html,
                              QStringLiteral("--installer"), QStringLiteral("J. Installer")});
    ASSERT_EQ(run.Exit, 0) << Shown(run);
    const QJsonObject result = QJsonDocument::fromJson(run.Out.toUtf8()).object();
    EXPECT_TRUE(result.value(QStringLiteral("passed")).toBool()) << Shown(run);
    const QJsonArray checks = result.value(QStringLiteral("checks")).toArray();
    // Exactly ten checks, one per entry in kCheckTitles.
    ASSERT_EQ(checks.size(), 10) << Shown(run);
    for (const QJsonValue &check : checks) {
        const QJsonObject c = check.toObject();
        EXPECT_EQ(c.value(QStringLiteral("verdict")).toString(), QStringLiteral("passed"))
            << c.value(QStringLiteral("id")).toString().toStdString() << ": "
            << c.value(QStringLiteral("finding")).toString().toStdString();
    }
    // The identity rests on the device's own transmissions.
    const QJsonObject identity = checks[0].toObject();
    EXPECT_EQ(identity.value(QStringLiteral("id")).toString(), QStringLiteral("Identity"));
    EXPECT_TRUE(identity.value(QStringLiteral("evidence"))
                    .toArray()
                    .first()
                    .toObject()
                    .value(QStringLiteral("sentence"))
                    .toString()
                    .startsWith(QStringLiteral("!AIVDO,")))
        << Shown(run);
    // It ended as soon as every check had its verdict.
    EXPECT_LT(result.value(QStringLiteral("elapsedSeconds")).toInt(), 7 * 60) << Shown(run);
    // Not a terminal: no count-down on standard error.
    EXPECT_FALSE(run.Err.contains(QStringLiteral(" left"))) << Shown(run);

    QFile report(html);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << Shown(run);
    const QString text = QString::fromUtf8(report.readAll());
    // The device from its version reply, the vessel from its configuration, every check passed.
    for (const char *part : {"SVOX-B", "20240117", "J. Installer", "MARIVO DEMO", "!AIVDO,1,1,,"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
    for (const char *title : kCheckTitles)
        EXPECT_TRUE(text.contains(QString::fromLatin1(title).toHtmlEscaped())) << title;
    EXPECT_TRUE(text.contains(QStringLiteral("10 passed, 0 failed, 0 not seen yet")));
    EXPECT_FALSE(text.contains(QStringLiteral("FAILED")));

    // The run ended as every run does: the device's own GNSS output back.
    rig.Sim.Stop();
    EXPECT_EQ(LastGpsSet(rig.Sim.ReceivedLines()), kOwnGps);
}

TEST(SvoxCtlCheck, AnInstallationFaultFailsItsCheckWithWhatToDo)
{
    // Each case names a --own-fault value and the checks it should fail; the rest must pass.
    const struct {
        const char *Fault;
        std::vector<const char *> Failed; // every other check passes
    } cases[] = {{"name", {"Identity (MMSI, name, call sign, ship type)"}},
                 {"antenna", {"VHF antenna (VSWR)", "Errors and warnings"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Fault);
        TCheckRig rig;
        ASSERT_TRUE(rig.Start({QStringLiteral("--own-fault"), QString::fromLatin1(c.Fault)}))
            << rig.Sim.Error().toStdString();
        const QString pdf = rig.Dir.filePath(QStringLiteral("check.pdf"));
        const TRun run = rig.Run({QStringLiteral("--report"), pdf});
        EXPECT_EQ(run.Exit, 1) << Shown(run);
        const QStringList lines = run.Out.split(u'\n');
        for (const char *title : kCheckTitles) {
            // Titles are compared by content with qstrcmp, not by pointer.
            const bool failed = std::find_if(c.Failed.begin(), c.Failed.end(), [&](const char *f) {
                                    return qstrcmp(f, title) == 0;
                                }) != c.Failed.end();
            // Each title must appear as a whole line followed by ": failed" or ": passed".
            EXPECT_TRUE(lines.contains(QString::fromLatin1(title) +
                                       (failed ? QStringLiteral(": failed") : QStringLiteral(": passed"))))
                << title << "\n"
                << Shown(run);
        }
        EXPECT_TRUE(run.Out.contains(QStringLiteral("  What to do: "))) << Shown(run);
        // The counts follow from the failing list: the name fault gives 9 passed and 1 failed, the
        // antenna fault 8 passed and 2 failed.
        EXPECT_TRUE(run.Out.contains(QStringLiteral("%1 passed, %2 failed, 0 not seen yet")
                                         .arg(10 - c.Failed.size())
                                         .arg(c.Failed.size())))
            << Shown(run);
        QFile report(pdf);
        ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << Shown(run);
        // A PDF report starts with "%PDF-", so the report path's .pdf extension produced a PDF.
        EXPECT_TRUE(report.read(5) == "%PDF-");
    }
}

// A watch shorter than the static data's 6 minutes leaves that check not seen: the run fails.
// Ctrl+C during a watch ends it as every run ends.
TEST(SvoxCtlCheck, NotSeenWithinTheTimeoutFailsAndCtrlCEndsTheWatchCleanly)
{
    TCheckRig rig;
    ASSERT_TRUE(rig.Start()) << rig.Sim.Error().toStdString();
    // A 30 s watch is shorter than the static data's interval, so that check stays not seen and
    // the run fails with exit 1.
    const TRun shortWatch = rig.Run({QStringLiteral("--timeout"), QStringLiteral("30s")});
    EXPECT_EQ(shortWatch.Exit, 1) << Shown(shortWatch);
    EXPECT_TRUE(shortWatch.Out.split(u'\n').contains(QStringLiteral("Static data reports: not seen yet")))
        << Shown(shortWatch);
    // The not-seen line shows how long was watched against the timeout, here 0:30 of 0:30.
    EXPECT_TRUE(shortWatch.Out.contains(QStringLiteral("not seen yet (watched 0:30 of 0:30)")))
        << Shown(shortWatch);

    // Same scaled environment as rig.Run, but through TCtl so the run can be signalled.
    TCtl watch(TCheckRig::Scale());
    watch.Start(rig.Check({}));
    ASSERT_TRUE(
        WaitForReceived(rig.Sim, [](const QStringList &l) { return AnyContains(l, kConnectionGps); }));
    // One real second is 50 seconds at this time scale, which puts the signal inside the watch.
    QThread::msleep(1000); // into the watch
    watch.Signal(SIGINT);
    const TRun interrupted = watch.Finish();
    // Exit 130, nothing on standard output, and the trace then shows the device's own GNSS output
    // set last.
    EXPECT_EQ(interrupted.Exit, 128 + SIGINT) << Shown(interrupted);
    EXPECT_TRUE(interrupted.Out.isEmpty()) << Shown(interrupted);
    rig.Sim.Stop();
    EXPECT_EQ(LastGpsSet(rig.Sim.ReceivedLines()), kOwnGps);
}

} // namespace
