#pragma once
// Every interval of the request sequencer and the line dispatcher, waited through the TTiming
// value the main window hands them.
#include "Timing.h"

#include <cstdint>

// Intervals in milliseconds, as the device dialogue needs them.
namespace ExchangeInterval {
inline constexpr int32_t ReadOutFirst = 200; // first step of each initial read-out phase
inline constexpr int32_t AfterSend = 2000;   // wait for a reply before resending
inline constexpr int32_t AfterReply = 50;    // next item once a reply completed one
inline constexpr int32_t SetToQuery = 100;   // between an item's set sentence and its query
inline constexpr int32_t PageReRead = 100;   // first step of a page re-read
inline constexpr int32_t FinishScan = 100;   // last tick after the WiFi reader ended
inline constexpr int32_t ConnSentence = 100; // after each connection-time sentence
inline constexpr int32_t KeyRequest = 500;   // first step of a key request
inline constexpr int32_t CloseShort = 100;   // closing sentences: the usual pause
inline constexpr int32_t CloseLong = 200;    // closing sentences: before and after SWITCH
inline constexpr int32_t PortsSave = 2000;   // first step of a save that reconfigures the ports
} // namespace ExchangeInterval
