#pragma once
// Every interval and time-out of the tool and the updater is given in real milliseconds and
// goes through the TTiming value its owner was handed, so tests can run time faster.
// Production uses the real values (Scale 1).
#include <cstdint>

struct TTiming {
    double Scale = 1.0;

    // The interval to use for a real interval of `ms` milliseconds. A real wait stays one of
    // at least 1 ms (a timer of 0 would fire on every pass of the event loop); none stays 0.
    int32_t Interval(int32_t ms) const;
    // Blocks the calling thread for the scaled interval without processing any event, so that
    // no other step (a sequencer tick, a display step) can write in between.
    void Block(int32_t ms) const;
    // Processes pending events once (user input excluded), then blocks like Block: the device
    // needs the gap, and nothing may run in between.
    void Pause(int32_t ms) const;
};
