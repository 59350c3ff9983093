#pragma once
// Every interval and time-out of the updater, in one place. Production uses the real values;
// tests scale them down to run faster.
#include <QtGlobal>

enum class TUpdateInterval {
    DevicePoll,         // comparison of the HID device list (arrival and removal)
    SettleWait,         // pause between opening the bootloader and the first command
    DeviceAnswer,       // wait for the version and erase answers
    ProgramAnswer,      // usual answer time of a program line; answer waits read in windows of it
    ProgramAnswerLimit, // how late a program answer may come before its line is sent again
    ProgressTick,       // progress timer
};

// How often a program line is sent before the update gives up on it.
inline constexpr int PROGRAM_LINE_SENDS = 3;

class TUpdateTiming {
public:
    // Milliseconds of the interval at the current scale (at least 1).
    static int Ms(TUpdateInterval interval);
    // Percentage applied to every interval; 100 in production.
    static void SetScalePercent(int percent);
};
