#pragma once
// Control of the fake hidapi library: a stand-in for the system's hidapi that behaves like
// the transponder's bootloader. Tests link it and point SVOX_HIDAPI_LIBRARY at the same file,
// so the library the updater loads is the one these functions steer.
#include <cstddef>
#include <wchar.h>

extern "C" {

// Forgets every device, answer, counter and mode.
void fake_hid_reset(void);
// A device appears (strings: serial number, manufacturer, product) or disappears; open
// handles of an unplugged device fail every later call with -1.
void fake_hid_plug(const char *path, unsigned short vendor, unsigned short product, const wchar_t *serial);
void fake_hid_unplug(const char *path);

// Bootloader behaviour.
void fake_hid_set_version(unsigned char major, unsigned char minor);
// Commands (0x01 version, 0x02 erase, 0x03 program) the device receives but never answers.
void fake_hid_set_silent(unsigned char command, int silent);
// The next `count` program frames are received but not answered.
void fake_hid_drop_program_answers(int count);
// The version answer carries a wrong CRC.
void fake_hid_corrupt_version(int corrupt);
// The device is unplugged when it receives its `frame`-th program frame (1-based, 0 = never).
void fake_hid_unplug_at_program(int frame);
// The device is unplugged right after the answer to its `frame`-th program frame was read.
void fake_hid_unplug_after_answer(int frame);
// The read that fetches the answer to the `frame`-th frame with `command` (1-based, 0 = none)
// blocks until released.
void fake_hid_hold_answer(unsigned char command, int frame);
int fake_hid_holding(void);
void fake_hid_release(void);
// Answers to `command` can be read `milliseconds` after the frame arrived, not at once.
void fake_hid_delay_answers(unsigned char command, int milliseconds);
// The answer to the `frame`-th program frame comes only when the next program frame arrives,
// just before that frame's own answer: an answer later than any wait of the updater.
void fake_hid_answer_late(int frame);
// Answers given but not read yet, counting one kept back by fake_hid_answer_late.
int fake_hid_pending_answers(void);

// Raw input reports, delivered by the next reads.
void fake_hid_queue_input(const unsigned char *data, int size);
// hid_init answers -1 while set.
void fake_hid_fail_init(int fail);
// hid_set_nonblocking answers -1 while set.
void fake_hid_fail_nonblocking(int fail);

// What the device saw.
int fake_hid_frames(unsigned char command); // frames received with that command
int fake_hid_bad_frames(void);              // frames with broken framing or CRC
int fake_hid_program_payload(int index, unsigned char *out, int capacity); // -1 when none
int fake_hid_open_handles(void);
int fake_hid_init_calls(void);
int fake_hid_exit_calls(void);
int fake_hid_enumerations(void); // hid_enumerate calls: device searches and list comparisons
int fake_hid_nonblocking(void);  // last hid_set_nonblocking value, -1 none
// Forgets what the device saw (frame counts, program payloads), keeping devices and handles.
void fake_hid_clear_log(void);
}
