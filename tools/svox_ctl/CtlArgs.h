#pragma once
// The command line of svox_ctl: where the device is, how to print, the command and its words.
// Only parsing and the help texts; nothing here opens or sends anything.
#include "CheckRun.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class TCtlCommandKind { Info, Read, Set, Backup, Restore, Diag, Monitor, Check, Ports };

struct TCtlArgs {
    QString Port;        // --port: the serial device; empty for the WiFi link
    QString Host;        // --host without its port; empty: the WiFi module's default host
    quint16 TcpPort = 0; // 0: the WiFi module's default port
    bool Json = false;
    bool Quiet = false;
    TCtlCommandKind Command = TCtlCommandKind::Info;
    QStringList Words;   // the command's own arguments: ITEM=VALUE pairs, a file
    bool DryRun = false; // restore: print the differences only
    QString Mmsi;        // set: --mmsi and --confirm-mmsi, empty when not given
    QString ConfirmMmsi;
    QStringList Filter; // monitor: the sentence types to print, upper case; empty for all
    // check: the longest watch in seconds, the report file (.pdf or .html, empty for none) and
    // the report's installer and vessel (empty: the vessel's name, a line to fill in by hand).
    int32_t CheckSeconds = TCheckRun::DefaultWatchSeconds;
    QString Report;
    QString Installer;
    QString Vessel;
};

// What the command line asks for: a run, a help text to print (exit 0), or a usage error
// (exit 2) with the text that explains it.
struct TCtlParse {
    std::optional<TCtlArgs> Args;
    QString Help;
    QString Error;
};

namespace CtlArgs {
// `arguments` without the program's name.
TCtlParse Parse(const QStringList &arguments);
// The overview of every command, as --help prints it.
QString Usage();
} // namespace CtlArgs
