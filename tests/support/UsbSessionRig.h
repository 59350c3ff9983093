#pragma once
// The main window of a session test: built on a state file in a folder of its own with its
// timing scaled, shown, and connected over a serial port (the simulator's pseudo-terminal or
// a scripted device) the way an operator connects.
#include "MainFormProbe.h"
#include "Unit_Main.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

class TUsbSessionRig {
public:
    // A new window with every interval scaled by `scale`, shown. The state file a window closed
    // before left stays for the new one.
    void Open(double scale);
    // Shows the Connection page, picks `port` and presses the connect switch, without waiting.
    void StartConnect(const QString &port);
    // Waits until the window reports the connection; a failure carries the connection log.
    testing::AssertionResult WaitConnected();
    // StartConnect, then WaitConnected.
    testing::AssertionResult Connect(const QString &port);
    // Waits until the sequencer has ended its current read-out or re-read. The limits of both
    // waits only end a test that would hang; they leave room for a sanitizer build.
    bool WaitIdle();
    // Closes the window (its closing sentences go out) and lets it go, so that nothing of it
    // outlives the device it talked to.
    void Close();

    TMainForm &Window() const { return FProgram->Window(); }
    TProgram &Program() const { return *FProgram; }
    TMainFormProbe &Probe() const { return *FProbe; }
    QString FilePath(const QString &name) const { return FDir.filePath(name); }
    QString Log() const;

    // The window's part of type T named `name`; a missing one is a broken test.
    template <class T>
    T *Find(const char *name) const
    {
        T *part = Window().findChild<T *>(QString::fromLatin1(name));
        if (!part)
            throw std::logic_error(std::string("no ") + name);
        return part;
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TProgram> FProgram;
    std::unique_ptr<TMainFormProbe> FProbe;
};
