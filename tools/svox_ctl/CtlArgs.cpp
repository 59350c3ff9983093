/*
 * Turns svox_ctl's argument list into a TCtlArgs, a help text or a usage error, and holds the help
 * texts. Parse walks the words once. It takes value options through OptionValue, the flags, the
 * command's name (looked up in kCommands) and then the command's own words. The collected option
 * values are checked after the walk by ParseHost, ParseFilter, ParseTimeout and ParseReport in a
 * fixed order, and the first error found is the one reported. Each row's help text gets the
 * connection options appended by HelpOf, and for `set` the item list too.
 */
#include "CtlArgs.h"

#include "ItemValues.h"

#include <QRegularExpression>

namespace {

// One command as the command line names it: the name typed, the kind Parse stores, how many plain
// words may follow it, and its --help text.
struct TCommandRow {
    const char *Name;
    TCtlCommandKind Kind;
    int MinWords;
    int MaxWords; // -1: any number
    const char *Help;
};

// Names are matched exactly and with case. MinWords and MaxWords are enforced after the walk, so
// `backup` with no FILE or with two fails with "wrong number of arguments". Only `set`'s text
// carries %ITEMS%.
const TCommandRow kCommands[] = {
    {"info", TCtlCommandKind::Info, 0, 0,
     "Usage: svox_ctl [CONNECTION] [--json] [--quiet] info\n"
     "Reads the device out and prints who it is: model, serial number, firmware and hardware\n"
     "version, MMSI, ship name and call sign (one JSON object with --json).\n"},
    {"read", TCtlCommandKind::Read, 0, 0,
     "Usage: svox_ctl [CONNECTION] [--json] [--quiet] read\n"
     "Reads the device out and prints its whole configuration as ITEM=VALUE lines that `set`\n"
     "takes back; with --json the configuration copy that `backup` writes.\n"},
    {"set", TCtlCommandKind::Set, 0, -1,
     "Usage: svox_ctl [CONNECTION] [--quiet] set ITEM=VALUE... [--mmsi N --confirm-mmsi N]\n"
     "Writes the items, as a page's Save does: each changed item's set sentence, its read-back,\n"
     "then the store command. Every value is checked before anything is sent; items the device\n"
     "already holds are not written. Items (see `svox_ctl read` for the device's values):\n"
     "%ITEMS%"
     "  --mmsi N --confirm-mmsi N   the vessel's MMSI, typed twice; written only on a device\n"
     "                              that has none (000000000)\n"},
    {"backup", TCtlCommandKind::Backup, 1, 1,
     "Usage: svox_ctl [CONNECTION] [--quiet] backup FILE\n"
     "Reads the device out and saves its configuration to FILE, in the format of the\n"
     "window's Backup.\n"},
    {"restore", TCtlCommandKind::Restore, 1, 1,
     "Usage: svox_ctl [CONNECTION] [--json] [--quiet] restore FILE [--dry-run]\n"
     "Reads the device out, prints the items of FILE whose values differ and writes those\n"
     "(never the MMSI), followed by the store command. --dry-run only prints them.\n"},
    {"diag", TCtlCommandKind::Diag, 0, 0,
     "Usage: svox_ctl [CONNECTION] [--json] [--quiet] diag\n"
     "Reads the device out, listens to its reports for a few seconds and prints the lamps, the\n"
     "supply voltages, the transmitter, antenna and VSWR verdicts, the active errors and\n"
     "warnings and the GNSS fix.\n"},
    {"monitor", TCtlCommandKind::Monitor, 0, 0,
     "Usage: svox_ctl [CONNECTION] [--json] [--quiet] monitor [--filter TYPES]\n"
     "Prints every line received (\"rx\") and sent (\"tx\") as it comes, until Ctrl+C; with\n"
     "--json one decoded JSON object per line. TYPES: sentence formatters separated by commas,\n"
     "such as RMC,VDM,ALR or PMRV.\n"},
    {"check", TCtlCommandKind::Check, 0, 0,
     "Usage: svox_ctl [CONNECTION] [--json] [--quiet] check [--timeout TIME] [--report FILE]\n"
     "                [--installer NAME] [--vessel NAME]\n"
     "Reads the device out and runs the installation check of the window's Diagnostics / Check\n"
     "tab: it watches the device's own transmissions, status and GNSS reports until every check\n"
     "has its verdict, at most TIME, then prints each check with its verdict (passed, failed,\n"
     "not seen yet), what was found, what to do and the received sentences it relied on (one\n"
     "JSON object with --json). On a terminal, standard error shows the time left and the checks\n"
     "not seen yet.\n"
     "  --timeout TIME    the longest watch: seconds, Ns or Nm (default 7m; both parts of the\n"
     "                    static data come every 6 minutes)\n"
     "  --report FILE     writes the owner's report: PDF or HTML by the name's end (.pdf, .html)\n"
     "  --installer NAME  the report's installer (empty: a line to fill in by hand)\n"
     "  --vessel NAME     the report's vessel (default: the ship's name)\n"
     "Ctrl+C ends the watch as it ends every command, without verdicts.\n"
     "Exit status: 0 every check passed; 1 a check failed or was not seen within TIME, or the\n"
     "report could not be written; 2, 3 and 130 as for every command (svox_ctl --help).\n"},
    {"ports", TCtlCommandKind::Ports, 0, 0,
     "Usage: svox_ctl [--json] ports\n"
     "Lists the serial ports that may be the device (USB serial ports) and the WiFi modules\n"
     "that answer the search (only 127.0.0.1 in loopback mode).\n"},
};

// Appended to every command's help and to the general usage text.
const QString kConnectionHelp = QStringLiteral(
    "CONNECTION: --port PATH (the device's USB serial port) or --host HOST[:PORT] (its WiFi\n"
    "module); without either, the WiFi module's default address (127.0.0.1 with SVOX_LOOPBACK=1).\n");

// Linear search over the table; a name not listed gives nullptr, which Parse reports as an unknown
// command.
const TCommandRow *FindCommand(const QString &name)
{
    for (const TCommandRow &row : kCommands)
        if (name == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

// "--name=value" or "--name value": the value, or nothing when the option is not `name`.
std::optional<QString> OptionValue(const QStringList &args, qsizetype &i, const char *name, QString *error)
{
    const QString option = QLatin1String(name);
    const QString &arg = args[i];
    // "--port=/dev/ttyUSB0" yields "/dev/ttyUSB0" and leaves i alone; "--port /dev/ttyUSB0" yields
    // the next word and advances i past it, so the caller's loop skips that word.
    if (arg.startsWith(option + u'='))
        return arg.mid(option.size() + 1);
    if (arg != option)
        return std::nullopt;
    // The option was the last word: the error is set and an empty but present value is returned,
    // so the caller counts the word as taken and its loop stops on the error.
    if (i + 1 >= args.size()) {
        *error = option + QStringLiteral(" needs a value");
        return QString();
    }
    return args[++i];
}

QString ParseHost(const QString &text, TCtlArgs &args)
{
    const qsizetype colon = text.lastIndexOf(u':');
    args.Host = colon < 0 ? text : text.left(colon);
    if (colon >= 0) {
        bool ok = false;
        const uint port = text.mid(colon + 1).toUInt(&ok);
        // "host:" fails here as well, since an empty port does not convert.
        if (!ok || port == 0 || port > 65535)
            return QStringLiteral("--host: the port must be a number from 1 to 65535");
        args.TcpPort = quint16(port);
    }
    // The port is already split off, so the 253-character limit and the refusal of whitespace or a
    // slash apply to the host alone.
    if (args.Host.size() > 253 || args.Host.contains(QRegularExpression(QStringLiteral("[\\s/]"))))
        return QStringLiteral("--host: not a host name or address");
    return QString();
}

QString ParseFilter(const QString &text, TCtlArgs &args)
{
    static const QRegularExpression kType(QStringLiteral("^[A-Z0-9]{2,6}$"));
    // Case-insensitive and comma-separated: "rmc, vdm,,PMRV" gives RMC, VDM and PMRV. Empty parts
    // are skipped and each part is trimmed before the check, so the stored types carry no spaces.
    // An error echoes at most 16 characters of the refused part.
    for (const QString &type : text.toUpper().split(u',', Qt::SkipEmptyParts)) {
        if (!kType.match(type.trimmed()).hasMatch())
            return QStringLiteral("--filter: \"%1\" is not a sentence type such as RMC or PMRV")
                .arg(type.left(16));
        args.Filter << type.trimmed();
    }
    // Only commas, e.g. --filter ",", leaves the list empty. An empty Filter would mean every
    // type, so it is refused.
    if (args.Filter.isEmpty())
        return QStringLiteral("--filter: no sentence type given");
    return QString();
}

// "90", "90s" or "7m": the check's longest watch in seconds (1 s to 24 h).
QString ParseTimeout(const QString &text, TCtlArgs &args)
{
    // Up to five digits with an optional s or m. Five digits keep the product within int32 even in
    // minutes (99999m = 5999940 s) before the range test.
    static const QRegularExpression kTime(QStringLiteral("^(\\d{1,5})([sm]?)$"));
    const QRegularExpressionMatch m = kTime.match(text.trimmed());
    // "7m" gives 7 * 60 = 420 s, and "90" or "90s" give 90. Text that does not match gives 0,
    // which the range test refuses just as it refuses "0".
    const int32_t seconds = m.hasMatch() ? m.captured(1).toInt() * (m.captured(2) == u"m" ? 60 : 1) : 0;
    // The upper bound is 86400 s: "1440m" passes, "1441m" does not.
    if (seconds < 1 || seconds > 24 * 3600)
        return QStringLiteral("--timeout: seconds or minutes such as 90, 90s or 7m (1 s to 24 h)");
    args.CheckSeconds = seconds;
    return QString();
}

// The check's report file and the names written into it.
QString ParseReport(const std::optional<QString> &report, const std::optional<QString> &installer,
                    const std::optional<QString> &vessel, TCtlArgs &args)
{
    // Runs on every parse; with all three options absent it returns no error.
    if (report) {
        const QString lower = report->toLower();
        // The end is compared in lower case, so "Report.PDF" passes; the stored name keeps its own
        // case.
        if (!lower.endsWith(QLatin1String(".pdf")) && !lower.endsWith(QLatin1String(".html")))
            return QStringLiteral("--report: the file's name must end in .pdf or .html");
        args.Report = *report;
    } else if (installer || vessel) {
        return QStringLiteral("--installer and --vessel name the report's fields: give --report FILE too");
    }
    // The Check tab's fields take 80 characters; a name is one line.
    static const QRegularExpression kControl(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    // The same rules apply to both names; target is where the trimmed name is stored.
    for (const auto &[option, value, target] : {std::tuple{"--installer", &installer, &args.Installer},
                                                std::tuple{"--vessel", &vessel, &args.Vessel}}) {
        if (!*value)
            continue;
        // The length is measured before trimming, so outer spaces count toward the 80. Any control
        // character, tab and line end included, is refused. An empty name passes and is stored
        // empty.
        if ((*value)->size() > 80 || (*value)->contains(kControl))
            return QStringLiteral("%1: one line of at most 80 characters").arg(QLatin1String(option));
        *target = (*value)->trimmed();
    }
    return QString();
}

// A command's help: its usage, the connection options and, for `set`, the items it takes.
QString HelpOf(const TCommandRow &command)
{
    // For every command but set the replace finds nothing and changes nothing.
    return QString::fromLatin1(command.Help).replace(QLatin1String("%ITEMS%"), ItemValues::Help()) +
           kConnectionHelp;
}

} // namespace

namespace CtlArgs {

// Printed for --help when no command was named, and after a usage error that came before any
// command name.
QString Usage()
{
    QString text = QStringLiteral(
        "Usage: svox_ctl [--port PATH | --host HOST[:PORT]] [--json] [--quiet] COMMAND [ARGS]\n"
        "Speaks to the transponder as the configuration tool's window does: reads it out, runs\n"
        "the command, and sends the closing sentences that restore its own GNSS output.\n"
        "Commands:\n"
        "  info                      model, serial, firmware, hardware, MMSI, name, call sign\n"
        "  read                      the whole configuration\n"
        "  set ITEM=VALUE...         writes items (svox_ctl set --help lists them)\n"
        "  backup FILE               saves the configuration to a file\n"
        "  restore FILE [--dry-run]  writes what differs from a file (never the MMSI)\n"
        "  diag                      lamps, supply, verdicts, errors and warnings, GNSS fix\n"
        "  monitor [--filter TYPES]  the lines received and sent, as they come\n"
        "  check [--report FILE]     the installation check: verdicts, advice, report\n"
        "  ports                     serial ports and WiFi modules that may be the device\n"
        "Options:\n"
        "  --json     data as JSON      --quiet   no progress and notes on standard error\n"
        "  --help     this text (COMMAND --help: the command's)   --version  the version\n");
    text += kConnectionHelp;
    text += QStringLiteral(
        "Exit status: 0 done; 1 the device refused, read back another value or did not report an\n"
        "item, a file could not be used or a check did not pass; 2 usage or a value that breaks\n"
        "its rule (nothing sent); 3 no connection or the link was lost; 130 or 143 ended by SIGINT\n"
        "or SIGTERM (the closing sentences were sent).\n");
    return text;
}

// --json, --quiet and --help are taken wherever they stand. The first word not starting with '-'
// is the command, and every later one is one of its words. The walk stops at the first error.
TCtlParse Parse(const QStringList &arguments)
{
    TCtlArgs args;
    const TCommandRow *command = nullptr;
    bool help = false;
    // Value options are only collected during the walk and checked after it, so a repeated option
    // keeps its last value.
    std::optional<QString> port, host, filter, mmsi, confirmMmsi, timeout, report, installer, vessel;
    QString error;
    for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &arg = arguments[i];
        // Until the command's name is seen, kind is Ports, which has no options of its own, so
        // only --port and --host match. "monitor --filter RMC" works, while "--filter RMC monitor"
        // fails as an unknown option.
        const TCtlCommandKind kind = command ? command->Kind : TCtlCommandKind::Ports;
        // Options with a value; the command's own only after its name.
        const std::pair<const char *, std::optional<QString> *> valueOptions[] = {
            {"--port", &port},
            {"--host", &host},
            {kind == TCtlCommandKind::Monitor ? "--filter" : nullptr, &filter},
            {kind == TCtlCommandKind::Set ? "--mmsi" : nullptr, &mmsi},
            {kind == TCtlCommandKind::Set ? "--confirm-mmsi" : nullptr, &confirmMmsi},
            {kind == TCtlCommandKind::Check ? "--timeout" : nullptr, &timeout},
            {kind == TCtlCommandKind::Check ? "--report" : nullptr, &report},
            {kind == TCtlCommandKind::Check ? "--installer" : nullptr, &installer},
            {kind == TCtlCommandKind::Check ? "--vessel" : nullptr, &vessel},
        };
        // The first matching option takes the word. OptionValue may move i over the value, and
        // when the value is missing it sets error, which ends the loop.
        bool taken = false;
        for (const auto &[name, target] : valueOptions) {
            if (name && !taken)
                if (const std::optional<QString> value = OptionValue(arguments, i, name, &error)) {
                    *target = *value;
                    taken = true;
                }
        }
        if (taken)
            continue;
        // --dry-run is recognised only after the name restore. Before it, or with another command,
        // it falls to the unknown-option branch like any other word starting with '-'.
        if (arg == QLatin1String("--json")) {
            args.Json = true;
        } else if (arg == QLatin1String("--quiet")) {
            args.Quiet = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            help = true;
        } else if (kind == TCtlCommandKind::Restore && command && arg == QLatin1String("--dry-run")) {
            args.DryRun = true;
        } else if (arg.startsWith(u'-')) {
            error = QStringLiteral("unknown option \"%1\"").arg(arg.left(40));
        } else if (!command) {
            // The first plain word is the command's name.
            command = FindCommand(arg);
            if (!command)
                error = QStringLiteral("unknown command \"%1\"").arg(arg.left(40));
            else
                args.Command = command->Kind;
        } else {
            args.Words << arg;
        }
    }
    // The help that goes with an error or with --help: the named command's own, or the general
    // usage when none was named.
    const QString commandHelp = command ? HelpOf(*command) : Usage();
    // --help wins over every check below, so "set --help" prints set's help even though set
    // without items would be an error. An error met during the walk is still reported instead.
    if (help && error.isEmpty())
        return {std::nullopt, commandHelp, QString()};
    // From here each check runs only while no error is set, so the first check that fails is the
    // one reported.
    if (error.isEmpty() && !command)
        error = QStringLiteral("no command given");
    if (error.isEmpty() && port && host)
        error = QStringLiteral("--port and --host exclude each other");
    if (error.isEmpty() && port) {
        args.Port = *port;
        // "--port=" gives a present but empty path, which is refused here.
        if (args.Port.isEmpty())
            error = QStringLiteral("--port needs a device path");
    }
    if (error.isEmpty() && host)
        error = ParseHost(*host, args);
    if (error.isEmpty() && filter)
        error = ParseFilter(*filter, args);
    if (error.isEmpty() && timeout)
        error = ParseTimeout(*timeout, args);
    // Runs even when no report option was given, so that --installer or --vessel without --report
    // is refused.
    if (error.isEmpty())
        error = ParseReport(report, installer, vessel, args);
    if (error.isEmpty() && (mmsi || confirmMmsi)) {
        args.Mmsi = mmsi.value_or(QString());
        args.ConfirmMmsi = confirmMmsi.value_or(QString());
        // Both MMSI options must be present; either one alone is refused.
        if (!mmsi || !confirmMmsi)
            error = QStringLiteral("the MMSI is typed twice: --mmsi N --confirm-mmsi N");
    }
    // command is set here, because a missing command already set the error above.
    if (error.isEmpty() && (args.Words.size() < command->MinWords ||
                            (command->MaxWords >= 0 && args.Words.size() > command->MaxWords)))
        error = QStringLiteral("wrong number of arguments for \"%1\"").arg(QLatin1String(command->Name));
    // set's words may be empty only when --mmsi was given: "set --mmsi N --confirm-mmsi N" alone
    // is valid.
    if (error.isEmpty() && command->Kind == TCtlCommandKind::Set && args.Words.isEmpty() && !mmsi)
        error = QStringLiteral("set: no ITEM=VALUE given");
    // The text names the fault first, then gives the command's help or the general usage.
    if (!error.isEmpty())
        return {std::nullopt, QString(), QStringLiteral("svox_ctl: ") + error + u'\n' + commandHelp};
    return {args, QString(), QString()};
}

} // namespace CtlArgs
