#pragma once
// A pseudo-terminal for a simulated device: the device reads and writes the master, the tool
// opens the slave by its path as its serial port. Shared by svox_devsim's "USB" link and the
// tests' serial device.
#include <QString>

namespace devsim {

class PtyPair {
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Opens a new pair: the master non-blocking, the terminal raw (no echo of the tool's own
    // sentences, no line editing, no CR/LF translation) at 38400 baud. A terminal that a serial
    // port's lock file still names is passed over. False, with the step that failed and the
    // system's reason in `error`, leaves nothing open.
    bool Open(QString *error);
    void Close();

    bool IsOpen() const { return FMaster >= 0; }
    int Master() const { return FMaster; }
    // The slave of the last pair opened; it stays known after Close().
    QString SlavePath() const { return FSlavePath; }

private:
    bool OpenOnce(QString *error);

    int FMaster = -1;
    int FSlave = -1; // held open so the master never sees a hang-up while no client is there
    QString FSlavePath;
};

} // namespace devsim
