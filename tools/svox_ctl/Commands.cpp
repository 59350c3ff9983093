/*
 * Maps the parsed command kind to its command object, and gives each command a default start that
 * opens the session and hands control to Connected.
 */
#include "Commands.h"

#include "CtlSession.h"

void TCtlCommand::Start(TCtlSession &session)
{
    // Connected runs only from the session's callback, so a command's work waits until Connect
    // calls back.
    session.Connect([this, &session] { Connected(session); });
}

std::unique_ptr<TCtlCommand> MakeCtlCommand(const TCtlArgs &args)
{
    switch (args.Command) {
    case TCtlCommandKind::Info: return MakeInfoCommand();
    case TCtlCommandKind::Read: return MakeReadCommand();
    case TCtlCommandKind::Set: return MakeSetCommand(args);
    case TCtlCommandKind::Backup: return MakeBackupCommand(args);
    case TCtlCommandKind::Restore: return MakeRestoreCommand(args);
    case TCtlCommandKind::Diag: return MakeDiagCommand();
    case TCtlCommandKind::Monitor: return MakeMonitorCommand(args);
    case TCtlCommandKind::Check: return MakeCheckCommand(args);
    case TCtlCommandKind::Ports: return MakePortsCommand();
    }
    // Reached only for a kind that no case names; the caller then gets null.
    return nullptr;
}
