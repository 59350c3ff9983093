#pragma once
// The exchanges of the update with the bootloader: one frame out, one answer report back.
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
};

// Writes `frame` and waits up to `timeoutMs` for one answer report (stored in `answer`).
TAnswer ExchangeFrame(THid &hid, const QByteArray &frame, int timeoutMs, QByteArray *answer = nullptr);

// Operator text for an exchange that failed.
QString AnswerFaultText(TAnswer answer);

struct TFlashResult {
    int LinesSent = 0;                    // lines acknowledged by the device, in file order
    QString Fault;        // why the run stopped at line LinesSent + 1; empty when it did not
    bool Aborted = false; // the window closed during the run
};

// Sends every line as one program frame and waits for its answer; a line without answer is
// sent again, PROGRAM_LINE_SENDS times in all. Every 200 lines and at the end the number of
// lines sent is handed to `publish`. Runs on a pool task; `abort` stops it between exchanges.
TFlashResult FlashRun(THid &hid, const QStringList &lines, const std::function<void(int)> &publish,
                      const std::atomic<bool> &abort);
