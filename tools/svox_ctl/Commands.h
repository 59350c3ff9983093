#pragma once
// The commands of svox_ctl, one file each. A command checks its words before anything is
// opened, then, by default, has the device read out and does its work once connected, ending
// the run through the session.
#include "CtlArgs.h"

#include <QString>
#include <memory>

class TCtlSession;

class TCtlCommand {
public:
    virtual ~TCtlCommand() = default;
    // Empty, or why the command's words are refused (exit 2, nothing opened or sent).
    virtual QString Check() { return QString(); }
    // Starts the command: by default the device is read out and Connected follows.
    virtual void Start(TCtlSession &session);
    // The read-out has completed.
    virtual void Connected(TCtlSession &) {}
};

std::unique_ptr<TCtlCommand> MakeInfoCommand();
std::unique_ptr<TCtlCommand> MakeReadCommand();
std::unique_ptr<TCtlCommand> MakeSetCommand(const TCtlArgs &args);
std::unique_ptr<TCtlCommand> MakeBackupCommand(const TCtlArgs &args);
std::unique_ptr<TCtlCommand> MakeRestoreCommand(const TCtlArgs &args);
std::unique_ptr<TCtlCommand> MakeDiagCommand();
std::unique_ptr<TCtlCommand> MakeMonitorCommand(const TCtlArgs &args);
std::unique_ptr<TCtlCommand> MakeCheckCommand(const TCtlArgs &args);
std::unique_ptr<TCtlCommand> MakePortsCommand();

// The command the arguments name.
std::unique_ptr<TCtlCommand> MakeCtlCommand(const TCtlArgs &args);
