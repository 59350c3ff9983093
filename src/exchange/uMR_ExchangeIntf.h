#pragma once
// The window's pages and connection states as the request sequencer and the line dispatcher
// know them, and the task bodies the device session hands the dispatcher. Neither class needs a
// display: the tests fill these with their own values.
#include <QString>
#include <cstdint>
#include <functional>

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

// Task bodies of the handlers that live with the status, GNSS, sent-data pages and the target
// store; the device session fills them (the store's from the store, the others from the window). The dispatcher runs them on the shared pool inside its eight
// task slots. Each runs on a pool thread, classifies and decodes the line itself and queues its
// own display step; it must catch its own errors. An empty one is skipped: its lines are dropped.
struct TLineTasks {
    using TBody = std::function<void(const QString &line)>;
    TBody RunDiagTask;
    TBody RunGPSTask;
    TBody RunSentTask;
    TBody RunReceivedTask_Single;
    TBody RunReceivedTask_Multi;
};
