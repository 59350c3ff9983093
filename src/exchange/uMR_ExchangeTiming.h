#pragma once
// Every interval of the request sequencer and the line dispatcher goes through this struct, so
// tests can run time faster. Production uses the real values (Scale 1).
#include <cstdint>

// Intervals in milliseconds, as the device dialogue needs them.
namespace ExchangeInterval {
inline constexpr int32_t ReadOutFirst = 200;     // first step of each initial read-out phase
inline constexpr int32_t AfterSend = 2000;       // wait for a reply before resending
inline constexpr int32_t AfterReply = 50;        // next item once a reply completed one
inline constexpr int32_t SetToQuery = 100;       // between an item's set sentence and its query
inline constexpr int32_t PageReRead = 100;       // first step of a page re-read
inline constexpr int32_t FinishScan = 100;       // last tick after the WiFi reader ended
inline constexpr int32_t ConnSentence = 100;     // after each connection-time sentence
inline constexpr int32_t KeyRequest = 500;       // first step of a key request
inline constexpr int32_t CloseShort = 100;       // closing sentences: the usual pause
inline constexpr int32_t CloseLong = 200;        // closing sentences: before and after SWITCH
} // namespace ExchangeInterval

struct TExchangeTiming {
    double Scale = 1.0;

    // The interval to use for a real interval of `ms` milliseconds.
    int32_t Interval(int32_t ms) const;
    // Processes pending events once (user input excluded), then blocks the calling thread for
    // the scaled interval: the device needs the gap, and nothing may run in between.
    void Pause(int32_t ms) const;
    // Blocks the calling thread for the scaled interval without processing any event, so that
    // no other step (a sequencer tick, a display step) can write in between.
    void Block(int32_t ms) const;
};
