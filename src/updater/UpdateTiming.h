#pragma once
// Every interval and time-out of the updater, waited through the TTiming value the window
// hands in.
#include "Timing.h"

#include <cstdint>

// Intervals in milliseconds, as the bootloader needs them.
namespace UpdateInterval {
inline constexpr int32_t DevicePoll = 500; // comparison of the HID device list (arrival and removal)
inline constexpr int32_t SettleWait = 50;  // pause between opening the bootloader and the first command
// Wait for the version and erase answers: erasing the whole application flash takes the
// bootloader a few seconds at most.
inline constexpr int32_t DeviceAnswer = 5000;
// Usual answer time of a program line; answer waits read in windows of it.
inline constexpr int32_t ProgramAnswer = 200;
// How late a program answer may come before its line is sent again. Sending a line again
// while its answer is only late gives the device the line twice and leaves one answer too
// many, which would pass for the next line's.
inline constexpr int32_t ProgramAnswerLimit = 2000;
inline constexpr int32_t ProgressTick = 1000; // progress timer
} // namespace UpdateInterval

// How often a program line is sent before the update gives up on it.
inline constexpr int PROGRAM_LINE_SENDS = 3;
