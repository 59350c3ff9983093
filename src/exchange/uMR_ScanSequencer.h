#pragma once
// The request sequencer of the main window. The device answers one query at a time and does
// not acknowledge set sentences, so the sequencer works through a set of pending items, one per
// step of Timer_Scan: it sends the item's query (during a save first its set sentence), waits
// for the reply handler to mark the item done, resends an unanswered item twice and gives up
// after the third send. It runs the three-phase read-out after a connection is made, the
// re-read of a page and every save. It writes on the selected link and reports to the window
// through TExchangeWindow. Everything here runs on the user-interface thread.
#include "SentenceLink.h"
#include "uMR_ExchangeIntf.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ExchangeTiming.h"
#include "uMR_ExchangeWindow.h"
#include "uMR_NMEA_Codec.h"

#include <QObject>
#include <QTimer>
#include <cstdint>

class TSVOX_Setting;

// State of the sequencer (ScanProc).
struct TScanProc {
    TReqSet Job;                     // items still pending in the current job
    TScanReq Item = TScanReq::START; // the item being worked on
    TReqSet ItemSet;                 // {Item}, used to drop it when given up
    int32_t Trials = 0;              // sends of the current item so far
    bool Finished = false;           // the job has ended; its completion has run
    bool Saving = false;             // each send is preceded by the set sentence
    bool Success = false;            // nothing given up (but REQ_NDFILT), no read-back differed
    TReqSet Kept;                    // items of a save whose read-back showed the device's old value
    bool InitialScan = true;         // the first complete read-out has not finished yet
};

// Operator messages of the job completions.
namespace ScanText {
inline constexpr auto NotResponding = "Marivo is not responding!\r\nPlease try another port";
inline constexpr auto LimitedInfo =
    "No or limited information!\r\n[AIS ship list only.]\r\nFor full function set Output 1 to "
    "38400 baud via USB & Notebook.";
inline constexpr auto NoResponse =
    "No Response. Please check WIFI connection, host and port. Then try again.";
inline constexpr auto ProgOK = "Programming successful.";
inline constexpr auto ProgFail = "FAIL: Programming failed!";
inline constexpr auto KeptValues = "The device kept its own values of: ";
inline constexpr auto NoLink = "No connection to the device.";
inline constexpr auto LinkLost = "Connection lost: ";
inline constexpr auto Phase1 = "1. Requesting \"General Configuration\" ...";
inline constexpr auto Phase2 = "2. Requesting \"Static Data\" ...";
inline constexpr auto Phase3 = "3. Requesting \"Interface Settings\" ...";
} // namespace ScanText

// The three closing sequences: the USB link's, the WiFi link's and the main window's.
enum class TClosingSequence { UsbLink, WiFiLink, Window };

class TScanSequencer : public QObject {
    Q_OBJECT
public:
    // The give-up limit: an item is dropped after this many sends without reply.
    static constexpr int32_t MaxTrials = 3;
    // TabQueue outside the initial read-out.
    static constexpr int32_t TabQueueConnected = 4;

    TScanSequencer(ISentenceLink &link, TExchangeWindow &window, TSVOX_Setting &settings, TTiming timing = {},
                   QObject *parent = nullptr);

    TScanProc &ScanProc() { return FScanProc; }
    const TScanProc &ScanProc() const { return FScanProc; }
    // 1, 2 or 3 during the phases of the initial read-out, 4 once connected, 0 at start.
    int32_t TabQueue() const { return FTabQueue; }
    QTimer &Timer_Scan() { return FTimer_Scan; }

    // Frames and sends the item's query; nothing for items without one.
    void SendRequest(TScanReq item);
    // Builds the item's set sentence from the settings model and sends it. False when the item
    // has no set sentence or the model holds text that cannot travel in one (nothing is sent).
    bool SendSetting(TScanReq item);

    // Restores the device's stored GNSS output, stores it and switches its reports off, each
    // sentence followed by its pause. The connection-time sentences changed them.
    void SendClosingSentences(TClosingSequence which);
    // The GNSS output the device is switched to while the tool is connected.
    static QString ConnectionGpsSentence();

    // Common start of every job; `firstInterval` is the real interval in ms.
    void StartJob(TReqSet job, bool saving, int32_t firstInterval);
    // A save trigger: locks navigation (SetBusy), then starts the saving job. Without an
    // open link nothing starts: the save fails at once and the pages show the device's values.
    void StartSave(TReqSet job, int32_t firstInterval);

    // The three phases of the initial read-out.
    void RequestGeneralConfig();
    void RequestStaticData();
    void RequestInterfaceSettings();
    // The WiFi reader has ended: the job ends at the next tick without a message.
    void FinishInitialScan();
    // Re-reads the items of the page shown; nothing while the initial read-out runs.
    void RequestPageData(TPagePos page);
    // The window entered the connected state: TabQueue 4, InitialScan cleared.
    void EnterConnectedState();
    // The link failed under a job: the job ends without completion and no later tick or reply
    // can finish it (no read-out phase follows, no "Connected", no success). A save that was
    // running is reported as failed with `reason`; true when that report was made.
    bool EndSession(const QString &reason);

    // A reply completed the item (removing it twice is harmless). The GNSS output's reply also
    // tells the store step what the device's own output is.
    void CompleteItem(TScanReq item)
    {
        FScanProc.Job.Exclude(item);
        if (item == TScanReq::REQ_GPS)
            FOwnGpsKnown = true;
    }
    // Asks for the next item at once (50 ms).
    void Kick();

    // One step of the sequencer.
    void Timer_ScanTimer();

private:
    void Restart(int32_t realInterval);
    void SendNextItem();
    void RunCompletion();
    // The store command of a save. The device stores every setting in use, so its own GNSS
    // output goes back first and the tool's connection-time output follows the store.
    void StoreSettings();
    // The device's own GNSS output (the reply kept in the model), a plain wait, the store command.
    // Before the device reported its output in this session the model holds none of its own:
    // then only the store command goes out (the output was not changed either).
    void StoreWithOwnGps();
    void ReportSaveFailure(const QString &detail);
    // The items whose read-back differed, by their labels, for the failure report.
    QString KeptText() const;

    ISentenceLink &FLink;
    TExchangeWindow &FWindow;
    TSVOX_Setting &FSettings;
    TTiming FTiming;
    TScanProc FScanProc;
    int32_t FTabQueue = 0;
    QTimer FTimer_Scan;
    bool FInTick = false;
    bool FOwnGpsKnown = false;
};
