// A hidapi library that plays the transponder's bootloader: it unframes what the updater
// writes, answers version, erase and program commands, and can be unplugged, made silent or
// slow, made to corrupt an answer or to hold an answer back, all under the test's control.
#include "fake_hidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A handle remembers the path and the generation of the device it opened. Unplugging and plugging
// the same path again gives a new generation, so an old handle never comes back to life. `error`
// is the text hid_error returns for this handle.
struct hid_device_ {
    std::string path;
    int generation = 0;
    std::wstring error;
};

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

// SOH opens a frame and EOT closes it. DLE goes before any of the three bytes when it appears
// inside the body, so that byte is taken literally.
constexpr unsigned char SOH = 0x01, EOT = 0x04, DLE = 0x10;
// Answers shorter than this are padded with zeros. Longer ones are left as they are.
constexpr size_t REPORT_SIZE = 64;
// This caps every blocking read and every held answer, so a test that would hang ends after 30
// seconds instead.
constexpr auto BLOCKING_LIMIT = std::chrono::seconds(30);

struct Device {
    std::string path;
    unsigned short vendor = 0, product = 0;
    std::wstring serial;
    // Taken from State::nextGeneration when the device is plugged. It never repeats within a run.
    int generation = 0;
};

// An input report on its way to the host: the answer to the `frame`-th frame with `command`
// (0 and 0 for raw input), readable from `ready` on.
struct Report {
    Bytes bytes;
    // Now plus the delay set for the command. A read can't take this report earlier.
    Clock::time_point ready;
    unsigned char command = 0;
    int frame = 0;
};

// One process-wide state guarded by `lock`. `changed` is notified whenever input, devices or the
// hold change, so a blocked read checks again.
struct State {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Device> devices;
    int nextGeneration = 1;
    std::set<hid_device *> handles;
    std::deque<Report> input;
    std::wstring globalError;
    // Frames received per command. The pre-increment in Receive numbers them from 1, so 0 in
    // holdFrame, lateFrame or the unplug settings never matches.
    std::map<unsigned char, int> frames;
    std::set<unsigned char> silent;
    std::vector<Bytes> programPayloads;
    int badFrames = 0;
    unsigned char major = 1, minor = 0;
    bool corruptVersion = false;
    int dropProgram = 0;
    int unplugAtProgram = 0;
    int unplugAfterAnswer = 0;
    // Reply is only called with commands 1 to 3, so the 0 left by reset never arms a hold.
    unsigned char holdCommand = 0;
    int holdFrame = 0;
    bool holdArmed = false;
    std::map<unsigned char, int> delayMs;
    int lateFrame = 0;
    // A kept-back answer is counted by fake_hid_pending_answers but can't be read until the next
    // program frame arrives.
    std::vector<Report> keptBack; // the late answer, until the next program frame arrives
    bool holding = false;
    bool failInit = false;
    bool failNonblocking = false;
    int initCalls = 0, exitCalls = 0;
    int enumerations = 0;
    // Stays -1 until hid_set_nonblocking succeeds. It is one value for all handles, not one per
    // handle.
    int nonblocking = -1;
    // Keyed by the report number, which is the first byte sent. A later report with the same
    // number replaces the earlier one.
    std::map<unsigned char, Bytes> featureReports;
};

State &S()
{
    // A function-local static, built on first use by whichever call comes first.
    static State state;
    return state;
}

// CRC-16/XMODEM, bit by bit: an independent check of the updater's table-driven one.
unsigned short Crc(const Bytes &bytes)
{
    unsigned short crc = 0;
    for (unsigned char b : bytes) {
        // Each byte goes into the high eight bits. Eight shifts follow, and polynomial 0x1021 is
        // applied whenever the top bit was set. The value starts at 0.
        crc ^= static_cast<unsigned short>(b << 8);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<unsigned short>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

Device *FindDevice(State &s, const std::string &path)
{
    for (Device &d : s.devices)
        if (d.path == path)
            return &d;
    return nullptr;
}

bool Alive(State &s, const hid_device *dev)
{
    // A handle is live only while a device with its path exists and has the same generation.
    const Device *d = FindDevice(s, dev->path);
    return d && d->generation == dev->generation;
}

void Remove(State &s, const std::string &path)
{
    s.devices.erase(
        std::remove_if(s.devices.begin(), s.devices.end(), [&](const Device &d) { return d.path == path; }),
        s.devices.end());
    // Wakes any read blocked on this device so it returns -1 at once.
    s.changed.notify_all();
}

// Appends the CRC of the body, low byte first, then stuffs body and CRC between SOH and EOT. For
// body {0x02}, the report is SOH, 02, CRC low, CRC high, EOT and zeros up to 64 bytes. A DLE goes
// before any CRC byte that happens to be 01, 04 or 10. Unlike what Unframe expects, there is no
// report-number byte in front.
Bytes Answer(Bytes body)
{
    const unsigned short crc = Crc(body);
    body.push_back(static_cast<unsigned char>(crc & 0xFF));
    body.push_back(static_cast<unsigned char>(crc >> 8));
    Bytes report{SOH};
    for (unsigned char b : body) {
        if (b == SOH || b == EOT || b == DLE)
            report.push_back(DLE);
        report.push_back(b);
    }
    report.push_back(EOT);
    if (report.size() < REPORT_SIZE)
        report.resize(REPORT_SIZE, 0);
    return report;
}

// Report number, SOH, stuffed body, EOT → the body without its CRC, or false.
bool Unframe(const unsigned char *data, size_t length, Bytes &body)
{
    // A written report must start with report number 0 and then SOH.
    if (length < 2 || data[0] != 0 || data[1] != SOH)
        return false;
    Bytes raw;
    size_t i = 2;
    for (; i < length && data[i] != EOT; ++i) {
        // A DLE as the very last byte has nothing to escape, so the frame is refused.
        if (data[i] == DLE && ++i >= length)
            return false;
        raw.push_back(data[i]);
    }
    // A frame without EOT is refused. So is one too short to hold a command and two CRC bytes.
    // Whatever follows EOT, such as padding, is ignored.
    if (i >= length || raw.size() < 3)
        return false;
    // The CRC arrives low byte first, the order Answer uses.
    const unsigned short got = static_cast<unsigned short>(raw[raw.size() - 2] | (raw[raw.size() - 1] << 8));
    raw.resize(raw.size() - 2);
    if (Crc(raw) != got)
        return false;
    body = raw;
    return true;
}

void Reply(State &s, unsigned char cmd, int frame, Bytes bytes)
{
    // operator[] yields 0 for a command without a set delay, so such answers are ready at once.
    Report report{std::move(bytes), Clock::now() + std::chrono::milliseconds(s.delayMs[cmd]), cmd, frame};
    // The late program answer waits in keptBack. Receive moves it to input when the next program
    // frame arrives.
    if (cmd == 0x03 && frame == s.lateFrame)
        s.keptBack.push_back(std::move(report));
    else
        s.input.push_back(std::move(report));
    // Arms when the chosen answer is given. The next read then blocks before taking anything, even
    // an answer queued earlier.
    if (cmd == s.holdCommand && frame == s.holdFrame)
        s.holdArmed = true;
}

void Receive(State &s, hid_device *dev, const Bytes &body)
{
    // Unframe guarantees at least one body byte. Every command is counted, including silent,
    // dropped and unknown ones.
    const unsigned char cmd = body[0];
    const int frame = ++s.frames[cmd];
    const bool answer = !s.silent.count(cmd);
    switch (cmd) {
    case 0x01:
        if (answer) {
            Bytes reply = Answer({0x01, s.major, s.minor});
            if (s.corruptVersion)
                reply[4] ^= 0x20; // a payload byte, after the CRC was made
            Reply(s, cmd, frame, reply);
        }
        break;
    case 0x02:
        if (answer)
            Reply(s, cmd, frame, Answer({0x02}));
        break;
    case 0x03: {
        // The payload is recorded first, so the frame that unplugs the device is still in the log.
        // `n` counts payloads since the last reset or clear_log.
        s.programPayloads.emplace_back(body.begin() + 1, body.end());
        const int n = static_cast<int>(s.programPayloads.size());
        if (n == s.unplugAtProgram) {
            Remove(s, dev->path);
            // An unplugged device answers nothing, and any kept-back answer stays where it is.
            break;
        }
        // A late answer still goes out before the answer to the frame that follows it.
        for (Report &late : s.keptBack)
            s.input.push_back(std::move(late));
        s.keptBack.clear();
        if (s.dropProgram > 0) {
            // A dropped frame is still counted, so later frame numbers include it.
            --s.dropProgram;
            break;
        }
        if (answer)
            Reply(s, cmd, n, Answer({0x03}));
        break;
    }
    default: break; // the jump leaves the bootloader: no answer
    }
}

// The caller holds the lock through `locked`. Every wait below releases it, so writes and controls
// can run meanwhile.
int ReadLocked(std::unique_lock<std::mutex> &locked, hid_device *dev, unsigned char *data, size_t length,
               int milliseconds)
{
    State &s = S();
    if (!Alive(s, dev)) {
        dev->error = L"Device disconnected";
        return -1;
    }
    if (s.holdArmed) {
        s.holding = true;
        s.changed.notify_all();
        // Blocks until fake_hid_release or an unplug, at most BLOCKING_LIMIT. holdArmed is cleared
        // even on timeout, so only one read is ever held. An unplug during the hold is caught by
        // the loop below.
        s.changed.wait_for(locked, BLOCKING_LIMIT, [&] { return !s.holdArmed || !Alive(s, dev); });
        s.holding = false;
        s.holdArmed = false;
    }
    // Answers leave in the order they were given: a slow one holds back those behind it.
    const auto deadline =
        Clock::now() + (milliseconds < 0 ? BLOCKING_LIMIT : std::chrono::milliseconds(milliseconds));
    for (;;) {
        if (!Alive(s, dev)) {
            dev->error = L"Device disconnected";
            return -1;
        }
        const auto now = Clock::now();
        if (!s.input.empty() && s.input.front().ready <= now)
            break;
        if (now >= deadline)
            return 0;
        // Sleeps until the deadline or the front report's ready time, whichever comes first. Only
        // the front is looked at, so a delayed answer holds back ready ones behind it. Every
        // wake-up, spurious or not, checks again.
        s.changed.wait_until(locked, s.input.empty() ? deadline : std::min(deadline, s.input.front().ready));
    }
    const Report report = s.input.front();
    s.input.pop_front();
    // A buffer shorter than the report gets only its first bytes. The rest is lost with the
    // report.
    const size_t n = std::min(length, report.bytes.size());
    std::memcpy(data, report.bytes.data(), n);
    // The unplug comes after the copy, so this read still succeeds and the next call on the handle
    // fails. Raw input has command 0 and never triggers it.
    if (report.command == 0x03 && report.frame == s.unplugAfterAnswer)
        Remove(s, dev->path);
    return static_cast<int>(n);
}

wchar_t *WideCopy(const std::wstring &text)
{
    // calloc zero-fills, which supplies the terminator. hid_free_enumeration releases the copy
    // with free.
    auto *copy = static_cast<wchar_t *>(std::calloc(text.size() + 1, sizeof(wchar_t)));
    std::wmemcpy(copy, text.c_str(), text.size());
    return copy;
}

int CopyString(const std::wstring &text, wchar_t *out, size_t maxlen)
{
    if (!out || maxlen == 0)
        return -1;
    // The text is cut to maxlen − 1 characters plus a terminator. The result is 0 even when it was
    // cut.
    const size_t n = std::min(text.size(), maxlen - 1);
    std::wmemcpy(out, text.c_str(), n);
    out[n] = L'\0';
    return 0;
}

} // namespace

extern "C" {

// ---- control ----

void fake_hid_reset(void)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // Handles, nextGeneration and globalError survive a reset. Handles still open stay counted but
    // are dead, because the devices are gone and generations keep rising.
    s.devices.clear();
    s.input.clear();
    s.keptBack.clear();
    s.frames.clear();
    s.silent.clear();
    s.programPayloads.clear();
    s.featureReports.clear();
    s.badFrames = 0;
    s.major = 1;
    s.minor = 0;
    s.corruptVersion = false;
    // Restores the "never" value of 0 for each frame-numbered setting.
    s.dropProgram = s.unplugAtProgram = s.unplugAfterAnswer = s.holdFrame = s.lateFrame = 0;
    s.holdCommand = 0;
    s.holdArmed = s.holding = false;
    s.delayMs.clear();
    s.failInit = false;
    s.failNonblocking = false;
    s.initCalls = s.exitCalls = 0;
    s.enumerations = 0;
    s.nonblocking = -1;
    s.changed.notify_all();
}

void fake_hid_plug(const char *path, unsigned short vendor, unsigned short product, const wchar_t *serial)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // A null serial becomes empty. Plugging the same path twice keeps two entries, and lookups by
    // path find the first one.
    s.devices.push_back({path, vendor, product, serial ? serial : L"", s.nextGeneration++});
}

void fake_hid_unplug(const char *path)
{
    std::lock_guard<std::mutex> g(S().lock);
    // Unplugging an unknown path changes nothing but still wakes waiting reads.
    Remove(S(), path);
}

void fake_hid_set_version(unsigned char major, unsigned char minor)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().major = major;
    S().minor = minor;
}

void fake_hid_set_silent(unsigned char command, int silent)
{
    std::lock_guard<std::mutex> g(S().lock);
    if (silent)
        S().silent.insert(command);
    else
        S().silent.erase(command);
}

void fake_hid_drop_program_answers(int count)
{
    std::lock_guard<std::mutex> g(S().lock);
    // Only program frames use this count. Receive takes one off per unanswered frame.
    S().dropProgram = count;
}

void fake_hid_corrupt_version(int corrupt)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().corruptVersion = corrupt != 0;
}

void fake_hid_unplug_at_program(int frame)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().unplugAtProgram = frame;
}

void fake_hid_unplug_after_answer(int frame)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().unplugAfterAnswer = frame;
}

void fake_hid_hold_answer(unsigned char command, int frame)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().holdCommand = command;
    S().holdFrame = frame;
}

void fake_hid_delay_answers(unsigned char command, int milliseconds)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().delayMs[command] = milliseconds;
}

void fake_hid_answer_late(int frame)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().lateFrame = frame;
}

int fake_hid_pending_answers(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    // Includes the kept-back late answer as well as the queue.
    return static_cast<int>(S().input.size() + S().keptBack.size());
}

int fake_hid_holding(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().holding ? 1 : 0;
}

void fake_hid_release(void)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    s.holdArmed = false;
    s.changed.notify_all();
}

void fake_hid_queue_input(const unsigned char *data, int size)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // Raw input carries command 0 and frame 0, so no hold, late or unplug setting applies to it.
    // It is ready at once but still waits behind any delayed answer in front of it.
    s.input.push_back({Bytes(data, data + size), Clock::now()});
    s.changed.notify_all();
}

void fake_hid_fail_init(int fail)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().failInit = fail != 0;
}

void fake_hid_fail_nonblocking(int fail)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().failNonblocking = fail != 0;
}

int fake_hid_frames(unsigned char command)
{
    std::lock_guard<std::mutex> g(S().lock);
    const auto it = S().frames.find(command);
    return it == S().frames.end() ? 0 : it->second;
}

int fake_hid_bad_frames(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().badFrames;
}

int fake_hid_program_payload(int index, unsigned char *out, int capacity)
{
    std::lock_guard<std::mutex> g(S().lock);
    const auto &payloads = S().programPayloads;
    if (index < 0 || index >= static_cast<int>(payloads.size()))
        return -1;
    const Bytes &p = payloads[static_cast<size_t>(index)];
    // A smaller capacity cuts the copy. The result is the number of bytes copied.
    const int n = std::min(capacity, static_cast<int>(p.size()));
    std::memcpy(out, p.data(), static_cast<size_t>(n));
    return n;
}

int fake_hid_open_handles(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return static_cast<int>(S().handles.size());
}

int fake_hid_init_calls(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().initCalls;
}

int fake_hid_exit_calls(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().exitCalls;
}

int fake_hid_enumerations(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().enumerations;
}

int fake_hid_nonblocking(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().nonblocking;
}

void fake_hid_clear_log(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    // Frame numbering restarts at 1, so frame numbers set for holds, late answers and unplugs
    // count from here on. Settings and queued answers stay.
    S().frames.clear();
    S().programPayloads.clear();
    S().badFrames = 0;
}

// ---- hidapi ----

int hid_init(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    // Counted even when it fails.
    ++S().initCalls;
    return S().failInit ? -1 : 0;
}

int hid_exit(void)
{
    std::lock_guard<std::mutex> g(S().lock);
    ++S().exitCalls;
    return 0;
}

struct hid_device_info *hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    ++s.enumerations;
    // The tail pointer keeps the list in plug order. The result is null when nothing matches.
    hid_device_info *head = nullptr, **tail = &head;
    for (const Device &d : s.devices) {
        // A zero vendor or product id matches any device.
        if ((vendor_id && d.vendor != vendor_id) || (product_id && d.product != product_id))
            continue;
        auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(d.path.c_str());
        info->vendor_id = d.vendor;
        info->product_id = d.product;
        info->serial_number = WideCopy(d.serial);
        info->release_number = 0x0102;
        info->manufacturer_string = WideCopy(L"SVOX");
        info->product_string = WideCopy(L"SVOX Bootloader");
        info->usage_page = 0xFF00;
        info->usage = 0x0001;
        *tail = info;
        tail = &info->next;
    }
    return head;
}

// Frees exactly what hid_enumerate allocated, with calloc, strdup and WideCopy.
void hid_free_enumeration(struct hid_device_info *devs)
{
    while (devs) {
        hid_device_info *next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

static hid_device *OpenLocked(State &s, const Device *d)
{
    if (!d) {
        s.globalError = L"No such device";
        return nullptr;
    }
    // The handle starts with the message "Success". It is registered so hid_close can tell it from
    // pointers this library never made.
    auto *dev = new hid_device{d->path, d->generation, L"Success"};
    s.handles.insert(dev);
    return dev;
}

hid_device *hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t *serial_number)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (const Device &d : s.devices)
        if (d.vendor == vendor_id && d.product == product_id && (!serial_number || d.serial == serial_number))
            return OpenLocked(s, &d);
    return OpenLocked(s, nullptr);
}

hid_device *hid_open_path(const char *path)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    return OpenLocked(s, FindDevice(s, path));
}

int hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (!Alive(s, dev)) {
        dev->error = L"Device disconnected";
        return -1;
    }
    Bytes body;
    // A broken frame is counted but still reported as fully written. Only fake_hid_bad_frames
    // shows it.
    if (Unframe(data, length, body))
        Receive(s, dev, body);
    else
        ++s.badFrames;
    // Wakes any read so it sees a new answer or an unplug.
    s.changed.notify_all();
    return static_cast<int>(length);
}

int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    std::unique_lock<std::mutex> locked(S().lock);
    return ReadLocked(locked, dev, data, length, milliseconds);
}

int hid_read(hid_device *dev, unsigned char *data, size_t length)
{
    std::unique_lock<std::mutex> locked(S().lock);
    // Only a successful hid_set_nonblocking(…, 1) makes this a single check. Otherwise it blocks
    // until an answer comes or the limit passes.
    return ReadLocked(locked, dev, data, length, S().nonblocking == 1 ? 0 : -1);
}

int hid_set_nonblocking(hid_device *dev, int nonblock)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // A dead handle fails here without setting an error message.
    if (!Alive(s, dev))
        return -1;
    if (s.failNonblocking) {
        dev->error = L"Operation not supported";
        return -1;
    }
    s.nonblocking = nonblock;
    return 0;
}

int hid_send_feature_report(hid_device *dev, const unsigned char *data, size_t length)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (!Alive(s, dev) || length == 0)
        return -1;
    // Report 0 is allowed here, unlike in hid_write.
    s.featureReports[data[0]] = Bytes(data, data + length);
    return static_cast<int>(length);
}

int hid_get_feature_report(hid_device *dev, unsigned char *data, size_t length)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (!Alive(s, dev) || length == 0)
        return -1;
    // data[0] selects which stored report is returned.
    const auto it = s.featureReports.find(data[0]);
    if (it == s.featureReports.end()) {
        dev->error = L"No such report";
        return -1;
    }
    const size_t n = std::min(length, it->second.size());
    std::memcpy(data, it->second.data(), n);
    return static_cast<int>(n);
}

void hid_close(hid_device *dev)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // Only handles made by OpenLocked are deleted, dead or not. An unknown pointer, or one closed
    // before, is ignored.
    if (s.handles.erase(dev))
        delete dev;
}

static int DeviceString(hid_device *dev, int index, wchar_t *string, size_t maxlen)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // Fails with -1 and leaves the old error message when the device is gone.
    const Device *d = Alive(s, dev) ? FindDevice(s, dev->path) : nullptr;
    if (!d)
        return -1;
    switch (index) {
    case 1: return CopyString(L"SVOX", string, maxlen);
    case 2: return CopyString(L"SVOX Bootloader", string, maxlen);
    case 3: return CopyString(d->serial, string, maxlen);
    default: dev->error = L"Invalid string index"; return -1;
    }
}

int hid_get_manufacturer_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    return DeviceString(dev, 1, string, maxlen);
}

int hid_get_product_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    return DeviceString(dev, 2, string, maxlen);
}

int hid_get_serial_number_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    return DeviceString(dev, 3, string, maxlen);
}

int hid_get_indexed_string(hid_device *dev, int string_index, wchar_t *string, size_t maxlen)
{
    return DeviceString(dev, string_index, string, maxlen);
}

const wchar_t *hid_error(hid_device *dev)
{
    State &s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // A null handle gives the message of the last failed open. The pointer stays valid until that
    // message changes.
    return dev ? dev->error.c_str() : s.globalError.c_str();
}

} // extern "C"
