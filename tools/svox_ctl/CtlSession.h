#pragma once
// One run of svox_ctl against the device: the device session without a window, opened on the
// link the command line names, read out as the window reads it, and ended as the window ends
// a connection (the closing sentences restore the device's own GNSS output, store and switch
// its reports off). Everything runs on the main thread's event loop. The session's steps
// process events in their pauses, so whatever a command starts and the program's end run
// from the top of the loop, never from inside a sequencer step or between two sentences.
#include "ConfigBackup.h"
#include "CtlArgs.h"
#include "DeviceSession.h"
#include "Unit_SVOX.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCtlOutput;

// Exit status of svox_ctl.
namespace CtlExit {
inline constexpr int Done = 0;
inline constexpr int Refused = 1;     // the device refused or read back another value; a file unusable
inline constexpr int NotPassed = 1;   // check: a check failed or was not seen within the watch
inline constexpr int Usage = 2;       // usage, or a value that breaks its rule (nothing sent)
inline constexpr int NoLink = 3;      // no connection, or the link was lost
inline constexpr int Signalled = 128; // plus the signal's number
} // namespace CtlExit

class TCtlSession : public QObject {
    Q_OBJECT
public:
    TCtlSession(const TCtlArgs &args, TCtlOutput &out, TTiming timing, QObject *parent = nullptr);
    ~TCtlSession() override;

    TDeviceSession &Session() { return *FSession; }
    TSVOX_Setting &Settings() { return FSettings; }
    TCtlOutput &Out() { return FOut; }
    const TCtlArgs &Args() const { return FArgs; }
    // Every interval of the run (tests run time faster).
    const TTiming &Timing() const { return FTiming; }
    // The device as read so far: identity and item values, in a configuration copy's form.
    const TConfigBackup &Device() const { return FDevice; }
    // The version reply's hardware version, which a copy does not keep.
    QString HardwareVersion() const { return FHardware; }
    // The device's last reply of `item` (read-only fields included); nullptr before one came.
    const TReplyRecord *LastReply(TScanReq item) const;

    // Opens the link and reads the device out; `connected` runs once the read-out completed.
    void Connect(std::function<void()> connected);
    // Writes `job` from the settings model, each item's set sentence followed by its read-back,
    // then the store command. `done` gets the outcome: saved, or not, with the reason (the items
    // whose read-back showed another value are named). Not called when the link is lost or the
    // program ends first.
    void Save(TReqSet job, std::function<void(bool saved, const QString &detail)> done);
    // Runs `action` from the top of the event loop.
    void AtTop(std::function<void()> action);
    // Ends the program with `code` from the top of the event loop: the closing sentences on an
    // open link, the link closed, then `message` (an error unless code is 0). The first end
    // asked for wins.
    void End(int code, const QString &message = {});
    // Ends as done when `missing` is empty, else with 1 naming the items the device did not
    // report (their labels, as ConfigBackup::NotReported gives them).
    void EndReported(const QString &missing);
    // SIGINT or SIGTERM arrived: the run ends with 128 + its number, or with 0 when the command
    // runs until stopped (the monitor).
    void Interrupt(int signo);
    void SetStopIsNormalEnd(bool value) { FStopIsNormalEnd = value; }
    // The run's end was asked for: a command's last steps print nothing more.
    bool Ending() const { return FEndCode >= 0; }

private:
    void OnState(TConnectionState state);
    void OnInformation(const QString &text);
    void OnReply(const TReplyValue &reply);
    void RunAtTop();
    void Finish();

    TCtlArgs FArgs;
    TCtlOutput &FOut;
    TTiming FTiming;
    TSVOX_Setting FSettings;
    std::unique_ptr<TDeviceSession> FSession;
    TConfigBackup FDevice;
    QString FHardware;
    std::map<TScanReq, TReplyRecord> FReplies;
    std::function<void()> FConnected;
    std::function<void(bool, const QString &)> FSaveDone;
    std::vector<std::function<void()>> FAtTop;
    QString FLastStatus;     // the connection log's last line: why a connect failed
    QString FReadOutProblem; // the read-out's failure message
    bool FReadOut = false;   // the read-out completed
    bool FSaving = false;
    bool FStopIsNormalEnd = false;
    bool FInTop = false;
    int FEndCode = -1;
    QString FEndMessage;
};
