#pragma once
// Every wait of the tool and the updater, in its two kinds. Which kind a step uses is part of
// what the device and the operator see: a blocking wait keeps every other step of the thread
// out (the device needs its gap and nothing may write in between), a wait processing events
// lets timers, replies and redraws go on.
#include <QEventLoop>
#include <functional>

// Runs the events pending now, once, and returns.
void ProcessPendingEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
// Blocks the calling thread for `ms` milliseconds; none of its events run meanwhile.
void BlockFor(int ms);
// Returns after `ms` milliseconds; events are processed meanwhile (a local event loop).
void WaitProcessingEvents(int ms);
// Returns as soon as `done` is true (checked after every event batch) or `boundMs` passed,
// processing events meanwhile; the result is done().
bool WaitUntil(const std::function<bool()> &done, int boundMs);
