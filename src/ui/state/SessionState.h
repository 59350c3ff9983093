#pragma once
// What one session takes from the state file and what it leaves there. In loopback mode a
// session must reach no outside host, yet the file keeps the host that real sessions use: a test
// or a demo run must not cost the user the device's address.
#include "NetworkDefaults.h"
#include "StateFile.h"

class TSessionState {
public:
    // What is remembered without a file: no key, the device's WiFi address, in any mode.
    static TToolState Defaults();
    // In loopback mode a remembered outside host gives way to loopback (an empty one reaches
    // nobody and stays).
    static TToolState ForSession(const TToolState &remembered, const NetworkDefaults &net);
    // The fields the session ended with; in loopback mode the host is the session's only.
    static TToolState ToRemember(const TToolState &remembered, const TToolState &ended,
                                 const NetworkDefaults &net);
};
