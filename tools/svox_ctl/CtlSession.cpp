/*
 * Runs one svox_ctl invocation over a windowless device session. Connect opens the chosen link and
 * waits for the read-out, Save writes a job and hands its outcome to a callback, and End settles
 * the exit code once. The session's signals feed shared state. Replies fill the device copy and
 * the per-item record map, and information texts become a read-out failure, a save's outcome or a
 * note. State changes either start the command or end the run. Callbacks and Finish are queued
 * through AtTop and run only when the outermost event loop is about to wait.
 */
#include "CtlSession.h"

#include "CtlOutput.h"
#include "uMR_ScanSequencer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace {

// Operator texts break lines with "\r\n"; a terminal wants "\n".
QString Lines(QString text)
{
    // "A\r\nB\r\n" becomes "A\nB"; outer blanks are trimmed too.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed();
}

bool IsReadOutFailure(const QString &text)
{
    // These texts must match exactly. Each one marks a failed read-out, held back until the
    // connection state decides the outcome.
    for (const char *failure : {ScanText::NotResponding, ScanText::LimitedInfo, ScanText::NoResponse})
        if (text == QLatin1String(failure))
            return true;
    return false;
}

} // namespace

TCtlSession::TCtlSession(const TCtlArgs &args, TCtlOutput &out, TTiming timing, QObject *parent)
    : QObject(parent), FArgs(args), FOut(out), FTiming(timing)
{
    TDeviceSessionOptions options;
    options.Timing = timing;
    // No pages: the session takes every reply and keeps the model at the device's values, so a
    // save of one field sends the device's own values in the item's other fields.
    options.Windowless = true;
    // FSettings is declared before FSession, so it already exists when the session is built on it.
    FSession = std::make_unique<TDeviceSession>(FSettings, options);
    TDeviceSession &s = *FSession;
    connect(&s, &TDeviceSession::ConnectionStateChanged, this, &TCtlSession::OnState);
    connect(&s, &TDeviceSession::InformationRequested, this, &TCtlSession::OnInformation);
    connect(&s, &TDeviceSession::ReplyDecoded, this, &TCtlSession::OnReply);
    // The last status line is kept as the reason shown if the link closes before the read-out
    // completes.
    connect(&s, &TDeviceSession::StatusLine, this, [this](const QString &line) {
        FLastStatus = line;
        FOut.Progress(line);
    });
    connect(&s, &TDeviceSession::StatusText, this, [this](const QString &text) { FOut.ProgressText(text); });
    connect(&s, &TDeviceSession::SessionLost, this, [this](const QString &message, bool) {
        End(CtlExit::NoLink, QStringLiteral("the link was lost: ") + Lines(message));
    });
    // Each time the main loop is about to wait, the queued AtTop actions run.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TCtlSession::RunAtTop);
}

TCtlSession::~TCtlSession() = default;

void TCtlSession::Connect(std::function<void()> connected)
{
    FConnected = std::move(connected);
    TDeviceSession &s = *FSession;
    // The read-out's third phase runs while the connection page is shown.
    s.SetCurrentPage({TMainPage::Connection, 0});
    if (!FArgs.Port.isEmpty()) {
        s.SelectLink(TLinkChoice::Usb);
        s.SetUsbPort(FArgs.Port);
        // A port that cannot be opened ends the run at once. The return after this block skips the
        // WiFi path whether or not the port opened.
        if (!s.ConnectUsb())
            End(CtlExit::NoLink, QStringLiteral("cannot open the serial port: ") + Lines(s.OpenFailure()));
        return;
    }
    const NetworkDefaults net = NetworkDefaults::FromEnvironment();
    const QString host = FArgs.Host.isEmpty() ? net.WifiHost() : FArgs.Host;
    // An empty host or a port of 0 takes the environment's default.
    const quint16 port = FArgs.TcpPort != 0 ? FArgs.TcpPort : net.WifiPort().toUShort();
    // Loopback mode keeps every packet on this machine, whatever the command line says.
    if (net.Loopback() && !NetworkDefaults::IsLoopbackHost(host)) {
        // Refused with exit 2 before any packet is sent.
        End(CtlExit::Usage,
            QStringLiteral("--host %1: only loopback hosts in loopback mode (SVOX_LOOPBACK=1)").arg(host));
        return;
    }
    s.SelectLink(TLinkChoice::WiFi);
    s.ConnectWiFi(host, port);
}

void TCtlSession::Save(TReqSet job, std::function<void(bool, const QString &)> done)
{
    FSaveDone = std::move(done);
    FSaving = true;
    // The outcome arrives later as an information text, which OnInformation passes to done.
    FSession->StartSave(job, ConfigBackup::FirstSaveInterval(job));
}

void TCtlSession::OnState(TConnectionState state)
{
    // Once an end has been asked for, state changes are ignored, so the first reason stands.
    if (FEndCode >= 0)
        return;
    // The first connected state on an open link completes the read-out. A failure text seen before
    // it turns this into a no-link end instead.
    if (state == TConnectionState::csConnected && !FReadOut && FSession->SelectedLinkOpen()) {
        if (!FReadOutProblem.isEmpty()) {
            End(CtlExit::NoLink,
                QStringLiteral("the device did not answer the read-out: ") + FReadOutProblem);
            return;
        }
        FReadOut = true;
        // The command starts from the top of the loop rather than from inside this signal.
        if (FConnected)
            AtTop(FConnected);
    } else if (state == TConnectionState::csDisconnected) {
        QString reason = !FReadOutProblem.isEmpty() ? FReadOutProblem : FLastStatus;
        End(CtlExit::NoLink, (FReadOut ? QStringLiteral("the link was closed: ")
                                       : QStringLiteral("no connection to the device: ")) +
                                 reason);
    }
}

void TCtlSession::OnInformation(const QString &text)
{
    if (FSaving) {
        FSaving = false;
        // The save succeeded only when the text is exactly ProgOK. A ProgFail text has that prefix
        // cut, leaving just the reason.
        const bool saved = text == QLatin1String(ScanText::ProgOK);
        QString detail = Lines(text);
        if (detail.startsWith(QLatin1String(ScanText::ProgFail)))
            detail = detail.mid(qsizetype(qstrlen(ScanText::ProgFail))).trimmed();
        // A lost link ends the run through SessionLost.
        if (detail.startsWith(QLatin1String(ScanText::LinkLost)) || FEndCode >= 0)
            return;
        // The callback is moved into a local before it runs, so a Save started inside it can store
        // its own.
        if (auto done = std::move(FSaveDone))
            done(saved, detail);
        return;
    }
    // Before the read-out completes, failure texts are held for OnState instead of printed. Other
    // texts become notes, which --quiet hides.
    if (!FReadOut && IsReadOutFailure(text)) {
        FReadOutProblem = Lines(text);
        return;
    }
    FOut.Note(Lines(text));
}

void TCtlSession::OnReply(const TReplyValue &reply)
{
    ConfigBackup::TakeReply(FDevice, reply);
    if (const auto *ver = std::get_if<TNMEA_VER>(&reply.Record))
        FHardware = ver->HWver;
    // A later reply of the same item overwrites the earlier one, so a pointer from LastReply then
    // sees the new record.
    if (const std::optional<TScanReq> item = NMEA_ReplyItem(reply.NTyp))
        FReplies[*item] = reply.Record;
}

const TReplyRecord *TCtlSession::LastReply(TScanReq item) const
{
    const auto reply = FReplies.find(item);
    return reply == FReplies.end() ? nullptr : &reply->second;
}

void TCtlSession::AtTop(std::function<void()> action)
{
    FAtTop.push_back(std::move(action));
    // The loop may be idle: make it pass its top once more.
    QAbstractEventDispatcher::instance()->wakeUp();
}

void TCtlSession::RunAtTop()
{
    // Only the program's own loop: a wait of the links (closing a port) runs a nested one.
    if (FInTop || FAtTop.empty() || QThread::currentThread()->loopLevel() != 1)
        return;
    // Stops a second pass from starting while these actions run.
    FInTop = true;
    std::vector<std::function<void()>> actions;
    // The queue is swapped out first, so actions queued by these ones wait for the next pass,
    // which AtTop's wakeUp brings on.
    actions.swap(FAtTop);
    for (const auto &action : actions)
        action();
    FInTop = false;
}

void TCtlSession::End(int code, const QString &message)
{
    if (FEndCode >= 0)
        return;
    FEndCode = code;
    FEndMessage = message;
    // Finish runs from the top of the loop, so closing never starts inside a sequencer step.
    AtTop([this] { Finish(); });
}

void TCtlSession::EndReported(const QString &missing)
{
    if (missing.isEmpty())
        End(CtlExit::Done);
    else
        End(CtlExit::Refused, QString::fromLatin1(ConfigBackup::NotReportedText) + missing);
}

void TCtlSession::Interrupt(int signo)
{
    // The monitor runs until stopped, so a signal is its normal end, with exit 0.
    if (FStopIsNormalEnd) {
        End(CtlExit::Done);
        return;
    }
    QString message = QStringLiteral("interrupted by signal %1").arg(signo);
    if (FSaving)
        message += QStringLiteral(" during the save: it did not complete and the device's values were not "
                                  "confirmed (svox_ctl read shows what it holds)");
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    End(CtlExit::Signalled + signo, message);
}

void TCtlSession::Finish()
{
    // The program ends as the window closes: the closing sentences, then the link closed.
    FSession->Close();
    // A message with exit 0 is printed as a note, which --quiet hides; with any other code it is
    // printed as an error.
    if (!FEndMessage.isEmpty()) {
        if (FEndCode == CtlExit::Done)
            FOut.Note(FEndMessage);
        else
            FOut.Error(FEndMessage);
    }
    QCoreApplication::exit(FEndCode);
}
