/*
 * Joins the simulated device to its links. Start loads the scenario and any stored settings into
 * the Device, builds Reports, and opens the pseudo-terminal, TCP and WiFi-module UDP links. It
 * then starts the periodic clock and the flood timer, or a ReplayPlayer in their place. Each
 * received line goes through OnLine, which applies the fault options, passes the line to
 * Device::Handle and delivers the replies. Unsolicited output from Reports goes through Emit,
 * which filters it per link by the device's output settings. Every outgoing line passes Send,
 * where silence and checksum corruption apply. While FReboot runs, incoming lines and periodic
 * output are dropped.
 */
#include "Simulator.h"

#include "HlkResponder.h"
#include "Nmea.h"
#include "PtyLink.h"
#include "Replay.h"
#include "TcpLink.h"

#include <QFile>
#include <QHostAddress>
#include <QSaveFile>
#include <nlohmann/json.hpp>

namespace devsim {

namespace {

// Interval of the flood timer; at FloodRate 3 each step adds 0.06 lines to the debt in Flood.
constexpr int kFloodStepMs = 20;
// How long the device takes to restart after a factory reset (at time scale 1).
constexpr double kRebootMs = 1000;

// GPSCONF and AIS_CONF fields that hold the USB and WiFi outputs.
struct Route {
    // Field index in GPSCONF and AIS_CONF respectively.
    int gps;
    int ais;
};
Route RouteOf(const QString &link)
{
    // Any link name other than "usb" is routed through the WiFi fields.
    return link == QLatin1String("usb") ? Route{3, 3} : Route{5, 4};
}

} // namespace

Simulator::Simulator(Options options, QObject *parent) : QObject(parent), FOptions(std::move(options))
{
    // The timers are only connected here; Start decides whether they run.
    connect(&FClock, &QTimer::timeout, this, &Simulator::Tick);
    connect(&FFloodTimer, &QTimer::timeout, this, &Simulator::Flood);
    FReboot.setSingleShot(true);
    connect(&FReboot, &QTimer::timeout, this,
            [this] { AddNote(QStringLiteral("restarted with the factory settings")); });
}

Simulator::~Simulator()
{
    // The links go first: nothing they do on the way out may reach a half-destroyed device.
    delete FPty;
    // Deleting a child removes it from this object's children, so the QObject destructor does not
    // delete it a second time.
    delete FTcp;
    delete FHlk;
}

bool Simulator::Start(QString *error)
{
    // The log is opened first so that every later step can write notes to it.
    if (!FLog.Open(FOptions.Trace, FOptions.TraceFile, FOptions.Quiet, error))
        return false;
    Scenario scenario;
    FDevice = std::make_unique<Device>(FOptions.Seed);
    try {
        if (!FOptions.ScenarioFile.isEmpty())
            scenario = LoadScenario(FOptions.ScenarioFile);
        // Scenario settings load first and the store file loads over them, so saved settings win.
        FDevice->Config().LoadJson(scenario.Config, true);
        if (!FOptions.StorePath.isEmpty() && QFile::exists(FOptions.StorePath)) {
            QFile f(FOptions.StorePath);
            if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
                throw std::runtime_error("cannot read the store file");
            const auto stored = nlohmann::json::parse(f.readAll().toStdString(), nullptr, false);
            if (stored.is_discarded())
                throw std::runtime_error("the store file is not valid JSON");
            FDevice->Config().LoadJson(stored, true);
        }
    } catch (const std::exception &e) {
        *error = QString::fromStdString(e.what());
        return false;
    }
    // Diag and the pin must be taken before the scenario is moved into Reports.
    FDevice->Diag() = scenario.Diag;
    FDevice->SetFixedPin(scenario.FactoryPin);
    FReports = std::make_unique<Reports>(*FDevice, std::move(scenario), FOptions.Seed, FOptions.Fault.Own);

    if (FOptions.Pty) {
        FPty = new PtyLink(this);
        if (!FPty->Open(FOptions.LinkPath, error))
            return false;
        Attach(FPty);
    }
    if (FOptions.Tcp) {
        QString host = FOptions.TcpHost;
        // QHostAddress takes only numeric addresses, so the name is replaced by the loopback
        // address.
        if (host == QLatin1String("localhost"))
            host = QStringLiteral("127.0.0.1");
        // In loopback mode nothing may listen beyond this machine, whatever the options say.
        const bool remote = FOptions.AllowRemote && qgetenv("SVOX_LOOPBACK") != "1";
        FTcp = new TcpLink(int(FOptions.TcpIdleSeconds * 1000), this);
        if (!FTcp->Listen(QHostAddress(host), FOptions.TcpPort, remote, error))
            return false;
        Attach(FTcp);
    }
    if (FOptions.HlkUdpPort >= 0) {
        FHlk = new HlkResponder(this);
        if (!FHlk->Listen(quint16(FOptions.HlkUdpPort), error))
            return false;
        connect(FHlk, &HlkResponder::Probed, this,
                [this](const QString &from) { AddNote(QStringLiteral("hlk: probe from ") + from); });
    }
    // In replay mode neither the clock nor the flood timer starts: all output comes from the
    // player, and OnLine hands every received line to it.
    if (!FOptions.ReplayFile.isEmpty())
        return StartReplay(error);
    // The interval is 1000/TimeScale ms: scale 4 gives 250 ms, and scale 2000 gives 0.5, which
    // truncates to 0 and is raised to 1.
    FClock.start(qMax(1, int(1000.0 / FOptions.TimeScale)));
    if (FOptions.Fault.FloodRate > 0)
        FFloodTimer.start(kFloodStepMs);
    AddNote(QStringLiteral("started, seed %1%2")
                .arg(FOptions.Seed)
                .arg(FOptions.ScenarioFile.isEmpty()
                         ? QString()
                         : QStringLiteral(", scenario ") + FOptions.ScenarioFile));
    return true;
}

QString Simulator::PtyPath() const
{
    return FPty ? FPty->Address() : QString();
}
QString Simulator::TcpAddress() const
{
    return FTcp ? FTcp->Address() : QString();
}
quint16 Simulator::TcpPort() const
{
    return FTcp ? FTcp->Port() : 0;
}
QString Simulator::UdpAddress() const
{
    return FHlk ? FHlk->Address() : QString();
}

void Simulator::Attach(LineLink *link)
{
    connect(link, &LineLink::LineReceived, this, [this, link](const QString &l) { OnLine(link, l); });
    connect(link, &LineLink::ConnectionChanged, this, [this, link](const QString &what, bool fresh) {
        // A new connection resets its drop counter and burst flag, so each connection gets its own
        // burst and its own count.
        if (fresh) {
            FReceivedOnConnection.remove(link);
            FBurstSent.remove(link);
        }
        AddNote(what);
    });
    connect(link, &LineLink::Overlong, this,
            [this, link] { AddNote(link->Name() + QStringLiteral(": overlong line discarded")); });
}

bool Simulator::StartReplay(QString *error)
{
    ReplayScript script;
    if (!LoadReplay(FOptions.ReplayFile, script, error))
        return false;
    AddNote(QStringLiteral("replaying %1: %2 queries, %3 unsolicited lines, %4 record lines skipped")
                .arg(FOptions.ReplayFile)
                .arg(script.Queries.size())
                .arg(script.Unsolicited.size())
                .arg(script.Skipped));
    const auto broadcast = [this](const QString &line) {
        for (LineLink *link : {static_cast<LineLink *>(FPty), static_cast<LineLink *>(FTcp)})
            if (link && (link != FTcp || FTcp->HasClient()))
                Send(link, line);
    };
    FReplay = new ReplayPlayer(
        std::move(script), [this](LineLink *link, const QString &line) { Send(link, line); }, broadcast,
        this);
    return true;
}

void Simulator::AddNote(const QString &text)
{
    FLog.Note(text);
    emit Note(text);
}

// Returns the item a set sentence would change: the third field of PMRV,SET, or SSD or VSD for
// those sentences; empty for any other or unparsable line.
QString Simulator::SetItemOf(const QString &line)
{
    const std::optional<QStringList> f = ParseLine(line);
    if (!f)
        return QString();
    if (f->size() >= 3 && f->at(0) == QLatin1String("PMRV") && f->at(1) == QLatin1String("SET"))
        return f->at(2);
    if (f->at(0) == QLatin1String("AISSD"))
        return QStringLiteral("SSD");
    if (f->at(0) == QLatin1String("AIVSD"))
        return QStringLiteral("VSD");
    return QString();
}

bool Simulator::Answers(const QString &item) const
{
    const Faults &f = FOptions.Fault;
    // Ignore wins over AnswerOnly, and an empty AnswerOnly admits every item.
    return !f.Ignore.contains(item) && (f.AnswerOnly.isEmpty() || f.AnswerOnly.contains(item));
}

void Simulator::OnLine(LineLink *link, const QString &line)
{
    FLog.Line(link->Name(), QLatin1Char('<'), line);
    emit LineReceived(link->Name(), line);
    if (FReplay) {
        if (!FReplay->Answer(link, line))
            AddNote(link->Name() + QStringLiteral(": not in the recording, no answer"));
        return;
    }
    // During a restart a line gets no reply and never reaches the device.
    if (FReboot.isActive()) {
        AddNote(link->Name() + QStringLiteral(": restarting, line ignored"));
        return;
    }
    // The burst goes out before the reply to the first line on the connection.
    if (FOptions.Fault.Burst > 0 && !FBurstSent.contains(link)) {
        FBurstSent.insert(link);
        AddNote(link->Name() + QStringLiteral(": sending a burst of %1 AIS lines").arg(FOptions.Fault.Burst));
        for (const Output &o : FReports->Flood(FOptions.Fault.Burst))
            Send(link, o.Line);
    }
    const QString setItem = SetItemOf(line);
    // An ignored set sentence never reaches the device and gets no reply, so a later read-back
    // shows the old value.
    if (!setItem.isEmpty() && FOptions.Fault.IgnoreSet.contains(setItem)) {
        AddNote(link->Name() + QStringLiteral(": ignoring the set sentence of ") + setItem);
        return;
    }
    Device::Outcome outcome = FDevice->Handle(line);
    for (const QString &n : outcome.notes)
        AddNote(link->Name() + QStringLiteral(": ") + n);
    if (outcome.reboots) {
        // A restart ends the WiFi module's connection; the USB terminal stays where it is, as a
        // device node would come back under its name.
        AddNote(QStringLiteral("restarting"));
        if (FTcp)
            FTcp->Drop();
        FReboot.start(qMax(1, int(kRebootMs / FOptions.TimeScale)));
    }
    // Storing after Handle writes the settings as the command left them.
    if (outcome.item == QLatin1String("SAVE") || outcome.item == QLatin1String("FACTORY"))
        Store();
    // Suppression is noted only when there was something to answer.
    if (!outcome.replies.isEmpty() && !Answers(outcome.item)) {
        AddNote(link->Name() + QStringLiteral(": not answering ") + outcome.item);
        outcome.replies.clear();
    }
    const int limit = FOptions.Fault.DropAfter;
    const bool counted = FOptions.Fault.DropOn.isEmpty() || line.startsWith(FOptions.Fault.DropOn);
    // Short-circuiting means the counter only grows when DropAfter is on and the line counts. With
    // DropAfter 3, the third counted line still gets its replies, and then the connection is
    // dropped.
    const bool drop = limit > 0 && counted && ++FReceivedOnConnection[link] >= limit;
    if (drop)
        FReceivedOnConnection.remove(link);
    // The replies are copied into the closure because outcome is gone by the time a delayed
    // delivery runs.
    const auto deliver = [this, link, replies = outcome.replies, drop] {
        for (const QString &r : replies)
            Send(link, r);
        if (drop) {
            AddNote(link->Name() + QStringLiteral(": dropping the connection"));
            link->Drop();
        }
    };
    // The delay holds back the replies and the hang-up together.
    if (FOptions.Fault.DelayMs > 0)
        QTimer::singleShot(FOptions.Fault.DelayMs, this, deliver);
    else
        deliver();
}

void Simulator::Send(LineLink *link, const QString &line)
{
    // A silenced device does not count, log or signal anything either.
    if (FOptions.Fault.Silent)
        return;
    QString out = line;
    const int every = FOptions.Fault.CorruptEvery;
    // FSentCount only grows while corruption is on; with every 3, the 3rd, 6th, 9th and later
    // lines sent carry the wrong checksum.
    if (every > 0 && ++FSentCount % every == 0)
        out = CorruptChecksum(line);
    FLog.Line(link->Name(), QLatin1Char('>'), out);
    emit LineSent(link->Name(), out);
    link->SendLine(out);
}

bool Simulator::Carries(const LineLink *link, const Output &out) const
{
    // The TCP link carries no unsolicited output at all unless the device's WiFi NMEA output is
    // enabled.
    if (link == FTcp && !FDevice->WifiNmea())
        return false;
    const ConfigStore &c = FDevice->Config();
    const Route r = RouteOf(link->Name());
    switch (out.Kind) {
    case OutputKind::Status:
    case OutputKind::Alarm: return true;
    case OutputKind::Gnss:
        // 1 RMC only, 2 RMC with GLL, GGA, GSA, GSV, 3 everything.
        return c.Int(QStringLiteral("GPSCONF"), r.gps) >= out.Level;
    case OutputKind::Ais: return c.Flag(QStringLiteral("AIS_CONF"), r.ais);
    }
    return false;
}

// Nothing goes out while the device restarts. Each link gets the whole list in order,
// pseudo-terminal first, and the TCP link only when it has a client.
void Simulator::Emit(const std::vector<Output> &outputs)
{
    if (FReboot.isActive())
        return;
    for (LineLink *link : {static_cast<LineLink *>(FPty), static_cast<LineLink *>(FTcp)}) {
        if (!link || (link == FTcp && !FTcp->HasClient()))
            continue;
        for (const Output &o : outputs)
            if (Carries(link, o))
                Send(link, o.Line);
    }
}

void Simulator::Tick()
{
    Emit(FReports->Tick());
}

void Simulator::Flood()
{
    // The fraction left over carries into the next step: at rate 10 each step adds 0.2, so one
    // line goes out every fifth step.
    FFloodDebt += FOptions.Fault.FloodRate * kFloodStepMs / 1000.0;
    const int n = int(FFloodDebt);
    if (n == 0)
        return;
    FFloodDebt -= n;
    Emit(FReports->Flood(n));
}

void Simulator::Store()
{
    if (FOptions.StorePath.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the store only on commit, so a failed
    // open, write or commit leaves the old file in place and ends at the note below.
    QSaveFile f(FOptions.StorePath);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::fromStdString(FDevice->Config().ToJson(true).dump(2)));
        if (f.commit())
            return;
    }
    AddNote(QStringLiteral("cannot write the store file ") + FOptions.StorePath);
}

} // namespace devsim
