#pragma once
// The exchanges of the update with the bootloader: one frame out, one answer report back.
// Their waits run at the pace of the `timing` they are handed.
#include "Timing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class THid;

enum class TAnswer {
    anAnswered,    // a report arrived in time
    anSilent,      // no report within the time-out
    anDeviceError, // the device refused the write or the read (unplugged, closed)
    anAborted,     // the window is closing
};

// Waits up to `limitMs` (already scaled) for one answer report (stored in `answer`). The wait
// is read in windows of the usual program answer time, and `abort` is looked at between them.
TAnswer AwaitAnswer(THid &hid, const TTiming &timing, int limitMs, const std::atomic<bool> &abort,
                    QByteArray *answer = nullptr);

// Writes `frame`, unless the window is closing, then waits for its answer as AwaitAnswer does.
TAnswer ExchangeFrame(THid &hid, const TTiming &timing, const QByteArray &frame, int limitMs,
                      const std::atomic<bool> &abort, QByteArray *answer = nullptr);

// Operator text for an exchange that failed.
QString AnswerFaultText(TAnswer answer);

struct TFlashResult {
    int LinesSent = 0;    // lines acknowledged by the device, each by an answer of its own
    QString Fault;        // why the run stopped at line LinesSent + 1; empty when it did not
    bool Aborted = false; // the window closed during the run
};

// Sends every line as one program frame and waits for its answer, however late, up to the
// program answer limit; only then is the line sent again, PROGRAM_LINE_SENDS times in all.
// Answers still due to those extra sends are collected before the next line goes out, so
// that none passes for the next line's answer. Every 200 lines and at the end the number
// of lines acknowledged is handed to `publish`. Runs on a pool task; `abort` stops it.
TFlashResult FlashRun(THid &hid, const TTiming &timing, const QStringList &lines,
                      const std::function<void(int)> &publish, const std::atomic<bool> &abort);
