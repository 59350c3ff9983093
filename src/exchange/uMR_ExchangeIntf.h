#pragma once
// What the request sequencer and the line dispatcher need from the main window. The window
// implements these small interfaces and wires them in; the tests use fakes, so neither class
// needs a display.
#include <QString>
#include <cstdint>

struct TReplyValue;

// Connection display state of the main window.
enum class TConnectionState { csDisconnected, csConnecting, csConnected };

// Indices of the main window's page control (TabControl_Main). The dispatcher picks handlers
// by these numbers.
enum class TMainPage : int32_t {
    Start = 0,
    Connection = 1,
    BaseInput = 2,
    Setup = 3,
    Diagnostics = 4,
    Messenger = 5,
    Admin = 6
};

// Sub-page indices of "Advanced Settings" (TabControl_Setup).
enum class TSetupPage : int32_t {
    Interfaces = 0,
    Transmitter = 1,
    CPA = 2,
    Anchor = 3,
    Flash = 4,
    WiFi = 5,
    FactoryReset = 6
};

// Sub-page indices of "Diagnostics" (TabControl_Diagnostics).
enum class TDiagPage : int32_t { Status = 0, GNSS = 1, SentData = 2, ReceivedData = 3, Radar = 4 };

// The page shown: the main page and, for Setup and Diagnostics, the index of their sub-page
// (TSetupPage or TDiagPage as a number; ignored for the other pages).
struct TPagePos {
    TMainPage Main = TMainPage::Start;
    int32_t Sub = 0;
};

// The selected link (USB serial port or WiFi TCP connection).
class ISentenceLink {
public:
    virtual ~ISentenceLink() = default;
    // Frames the body ("$" + body + "*hh") and writes it on the selected link with its line end.
    // Nothing is sent when the selected link is not open; write errors are swallowed. The line
    // must leave at once (flush): the callers pause the thread between sentences.
    virtual void SendSentence(const QString &body) = 0;
    // True when USB is the selected link, false for WiFi.
    virtual bool UsbSelected() const = 0;
    // True when the selected link is open (serial port open, TCP client connected).
    virtual bool SelectedLinkOpen() const = 0;
};

// The frame of the main window: connection display, busy lock, popup and connection logs.
class IExchangeWindow {
public:
    virtual ~IExchangeWindow() = default;
    virtual void ShowConnectionState(TConnectionState state) = 0;
    virtual void SetBusy(bool busy) = 0;
    // The information popup (Popup_InformationError) with this text; "\r\n" breaks the line.
    virtual void ShowInformation(const QString &text) = 0;
    // Appends a line to the connection log memo Memo_Connection_Status.
    virtual void AppendConnectionStatus(const QString &line) = 0;
    // Appends text to the end of the connection log's last line (the progress dots "...").
    virtual void AppendConnectionStatusText(const QString &text) = 0;
    // Appends a line to the terminal memo Memo_Connection_Terminal.
    virtual void AppendConnectionTerminal(const QString &line) = 0;
    // The USB link's connect handler; false closes the port without the closing sentences.
    virtual void HandleConnectUSB(bool connect) = 0;
    virtual TPagePos CurrentPage() const = 0;
    // The initial read-out has completed (set by ShowConnectionState(csConnected)).
    virtual bool PRVX_Connected() const = 0;
    // A save did not reach the device: the pages show the device's own values again, never
    // the unsaved entries as if the device held them.
    virtual void ShowDeviceValues() = 0;
};

// The display step of the configuration replies: called on the user-interface thread with
// each decoded reply (its type and record); it shows the record on its page and keeps it in the
// window's device state (syInterf_SVOX) where the page does so. The dispatcher itself stores a
// KEY reply in the settings model's Key (with an empty PIN) beforehand, marks the request item
// done, restarts the sequencer afterwards and, during a save, compares the read-back of the
// basic setup items with the settings model; so the sink need not touch the sequencer at all.
class IDisplaySink {
public:
    virtual ~IDisplaySink() = default;
    virtual void ShowReply(const TReplyValue &reply) = 0;
};

// Task bodies of the handlers that live with the status, GNSS, sent-data pages and the target
// store. The dispatcher runs them on the shared pool inside its eight task slots. Each runs on
// a pool thread, classifies and decodes the line itself and queues its own display step; it
// must catch its own errors.
class ILineTasks {
public:
    virtual ~ILineTasks() = default;
    virtual void RunDiagTask(const QString &line) = 0;
    virtual void RunGPSTask(const QString &line) = 0;
    virtual void RunSentTask(const QString &line) = 0;
    virtual void RunReceivedTask_Single(const QString &line) = 0;
    virtual void RunReceivedTask_Multi(const QString &line) = 0;
};
