#pragma once
// "Wait N ms while processing events": a local event loop, so timers, replies and redraws go
// on while the caller waits. Used only where the flow must wait for something to happen.
#include <functional>

// Returns after `ms` milliseconds; events are processed meanwhile.
void WaitProcessingEvents(int ms);
// Returns as soon as `done` is true (checked after every event batch) or `timeoutMs` passed;
// the result is done().
bool WaitUntil(const std::function<bool()> &done, int timeoutMs);
