/*
 * Turns the simulator's arguments into Options. QCommandLineParser declares and parses every
 * option. Each value is then checked in turn: numbers by range through ParseWhole and ParseNumber,
 * item lists through Items, and the own fault through its name table. The function returns false
 * either with a message in error, or for --help with the help text and error empty. Checks run in
 * a fixed order and stop at the first failure, so o may be left partly filled.
 */
#include "SimOptions.h"

#include <QCommandLineParser>
#include <type_traits>

namespace devsim {

namespace {

// Raw string passed to the parser as the application description, shown by --help above the list
// of options.
const char *const kDescription = R"(Simulated SVOX transponder for tests and the demo.

Plays the device's side of the configuration dialogue over a pseudo-terminal (the "USB"
serial port, raw mode, lines end with CR LF) and a TCP server (the "WiFi" module, one client
at a time: a newcomer is turned away while the current client talks, and served in its place
once the current client has sent nothing for --tcp-idle seconds). On start it prints, one
per line on stdout:
  pty <slave path>
  tcp <address>:<port>
  ready
With --hlk-udp it also prints
  udp 127.0.0.1:<port>
and answers each "HLK" datagram on that port, as the WiFi module answers the tool's search.
The device answers AIAIQ,SSD|VSD|VER and PMRV,GET,<item> queries, applies PMRV,SET,<item>
and $AISSD/$AIVSD set sentences (validated; bad values are ignored), keeps them apart from the
values saved with PMRV,SET,SAVE, checks the PIN of PMRV,SET,FACTORY against the last key it
reported (PMRV,GET,KEY) and on a match restarts with its factory settings (the WiFi client is
dropped; for a second, scaled like the reports, nothing is heard or sent), and logs SD,FORMAT,
WIFI_CMD and WIFI_NMEA. Unknown items and lines
with a bad checksum get no answer. PMRV,DEBUG,LED|ADC,1 switch the once-a-second LED and ADC
reports on, ,0 off again (SD and SWITCH are accepted and report nothing). GNSS sentences
follow GPSCONF (USB and WiFi outputs), AIS sentences follow AIS_CONF; alarms, texts and
vessels come from the scenario file (see the README). SIGINT and SIGTERM end it cleanly; on
the way out it removes the --link it made, and nothing else found at that path.)";

// Digits only: "80.5", "8e1", "+80" or " 80" are not whole numbers and are refused rather than
// cut to something else.
bool ParseWhole(const QString &text, quint64 hi, quint64 &out)
{
    // 20 digits is the length of the largest quint64, so longer text is refused at once, even when
    // it is only leading zeros.
    if (text.isEmpty() || text.size() > 20)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    // toULongLong reports failure for 20 digits that overflow, such as 99999999999999999999; the
    // range check against hi comes after.
    const quint64 v = text.toULongLong(&ok);
    if (!ok || v > hi)
        return false;
    out = v;
    return true;
}

bool ParseNumber(const QString &text, double lo, double hi, double &out)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // The negated range test also refuses NaN, for which both comparisons are false.
    if (!ok || !(v >= lo && v <= hi))
        return false;
    out = v;
    return true;
}

// Upper-cases and trims each comma-separated part and skips empty ones. "mmsi, ssd," becomes MMSI
// and SSD, so item names compare without regard to case or spacing.
QStringList Items(const QString &text)
{
    QStringList out;
    for (const QString &s : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << s.trimmed().toUpper();
    return out;
}

// Names accepted by --own-fault. The error message in ParseCommandLine spells them out by hand, so
// a new entry belongs in both places.
const std::pair<const char *, OwnFault> kOwnFaults[] = {
    {"name", OwnFault::Name},          {"dimensions", OwnFault::Dimensions},
    {"rate-slow", OwnFault::RateSlow}, {"rate-fast", OwnFault::RateFast},
    {"silent", OwnFault::Silent},      {"antenna", OwnFault::Antenna},
    {"nofix", OwnFault::NoFix}};

} // namespace

// Exact, case-sensitive lookup by a linear scan of the table; an unknown name gives nullopt.
std::optional<OwnFault> OwnFaultOf(const QString &name)
{
    for (const auto &[text, fault] : kOwnFaults)
        if (name == QLatin1String(text))
            return fault;
    return std::nullopt;
}

bool ParseCommandLine(const QStringList &args, Options &o, QString *error, QString *helpText)
{
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kDescription));
    // Words after a single dash count as long options, so -help works like --help.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral("JSON scenario: settings, readings, GNSS, vessels, alarms, texts."),
        QStringLiteral("file"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Seed of every random choice (keys, noise); same seed, same output. Default 1."),
        QStringLiteral("n"));
    const QCommandLineOption link(
        QStringLiteral("link"),
        QStringLiteral("Create a symbolic link to the pseudo-terminal at this path (replaces an old link)."),
        QStringLiteral("path"));
    const QCommandLineOption noPty(QStringLiteral("no-pty"), QStringLiteral("No pseudo-terminal."));
    const QCommandLineOption tcp(
        QStringLiteral("tcp"),
        QStringLiteral("Listen here; default 127.0.0.1:0 (a free port, printed on start)."),
        QStringLiteral("addr:port"));
    const QCommandLineOption tcpIdle(
        QStringLiteral("tcp-idle"),
        QStringLiteral("A TCP client that has sent nothing for this many seconds gives way to a newcomer "
                       "(0.1 to 86400). Default 10."),
        QStringLiteral("s"));
    const QCommandLineOption noTcp(QStringLiteral("no-tcp"), QStringLiteral("No TCP server."));
    const QCommandLineOption hlkUdp(
        QStringLiteral("hlk-udp"),
        QStringLiteral(
            "Answer the WiFi module search (\"HLK\") on this UDP port of 127.0.0.1 (0: a free port)."),
        QStringLiteral("port"));
    const QCommandLineOption remote(
        QStringLiteral("allow-remote"),
        QStringLiteral("Allow a TCP address that is not loopback (never with SVOX_LOOPBACK=1)."));
    const QCommandLineOption scale(
        QStringLiteral("time-scale"),
        QStringLiteral("Run the periodic reports this many times faster (0.1 to 1000). Default 1."),
        QStringLiteral("f"));
    const QCommandLineOption store(
        QStringLiteral("store"),
        QStringLiteral("File that plays the device's flash: loaded on start, written on SAVE and FACTORY."),
        QStringLiteral("file"));
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Log every line received and sent to stderr."));
    const QCommandLineOption traceFile(
        QStringLiteral("trace-file"),
        QStringLiteral("Log every line received and sent, and the events, to this file."),
        QStringLiteral("file"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("No event notes on stderr."));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Exit after this many seconds of real time."),
                                       QStringLiteral("s"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Fault: send nothing at all."));
    const QCommandLineOption only(
        QStringLiteral("answer-only"),
        QStringLiteral("Fault: answer queries of these items only (comma list: MMSI,SSD,GPSCONF,...)."),
        QStringLiteral("items"));
    const QCommandLineOption ignore(
        QStringLiteral("ignore"), QStringLiteral("Fault: never answer queries of these items (comma list)."),
        QStringLiteral("items"));
    const QCommandLineOption ignoreSet(
        QStringLiteral("ignore-set"),
        QStringLiteral("Fault: never apply set sentences of these items (comma list: ANCHOR,SSD,...); the "
                       "queries then report the old values."),
        QStringLiteral("items"));
    const QCommandLineOption burst(
        QStringLiteral("burst"),
        QStringLiteral("Fault: send this many AIS lines in one go before the first answer on each "
                       "connection, as a WiFi module delivers its backlog."),
        QStringLiteral("n"));
    const QCommandLineOption corrupt(QStringLiteral("corrupt-every"),
                                     QStringLiteral("Fault: every n-th line sent has a wrong checksum."),
                                     QStringLiteral("n"));
    const QCommandLineOption drop(
        QStringLiteral("drop-after"),
        QStringLiteral("Fault: hang up after n lines received on one connection (answered first); the "
                       "pseudo-terminal is then replaced by a new one behind --link."),
        QStringLiteral("n"));
    const QCommandLineOption dropOn(
        QStringLiteral("drop-on"),
        QStringLiteral("Fault: --drop-after counts only received lines that start with this text (default "
                       "--drop-after 1), so a test can hang up at one sentence, e.g. \"$AISSD\"."),
        QStringLiteral("text"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Fault: answer queries after this many milliseconds."),
                                   QStringLiteral("ms"));
    const QCommandLineOption flood(QStringLiteral("flood"),
                                   QStringLiteral("Fault: send this many extra AIS lines per second."),
                                   QStringLiteral("rate"));
    const QCommandLineOption replay(
        QStringLiteral("replay"),
        QStringLiteral("Play a session the tool recorded instead of the simulated device: each line the "
                       "tool sends gets the lines recorded after it; AIS, GNSS and alarms follow their "
                       "recorded times. Bad record lines are skipped and counted."),
        QStringLiteral("file"));
    const QCommandLineOption ownFault(
        QStringLiteral("own-fault"),
        QStringLiteral(
            "Fault of the own transmissions or the installation: name (another name than configured), "
            "dimensions (another antenna position), rate-slow (position reports 4 times too seldom), "
            "rate-fast (6 times too often), silent (hardware silent switch on), antenna (bad VHF "
            "antenna: reflected power and the VSWR alarm), nofix (no GNSS fix)."),
        QStringLiteral("fault"));
    // Only the options listed here are known to the parser; a declared option missing from this
    // list is refused as unknown.
    p.addOptions({help,   scenario, seed,      link,   noPty,     tcp,       tcpIdle, noTcp,   remote,  scale,
                  store,  trace,    traceFile, quiet,  quitAfter, silent,    only,    ignore,  corrupt, drop,
                  dropOn, delay,    flood,     hlkUdp, replay,    ignoreSet, burst,   ownFault});

    // Cleared first, so a false return with an empty error means that help was asked for.
    error->clear();
    if (!p.parse(args)) {
        *error = p.errorText();
        return false;
    }
    // Help wins over every other check, so --help with bad values still shows the text.
    if (p.isSet(help)) {
        *helpText = p.helpText();
        return false;
    }
    // Every input comes from options; a bare word is an error, not a file.
    if (!p.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument ") + p.positionalArguments().first();
        return false;
    }
    // An unset option leaves out at the value it already had in o. A set one must parse and lie
    // within lo..hi, both included.
    const auto number = [&](const QCommandLineOption &opt, double lo, double hi, double &out) {
        if (p.isSet(opt) && !ParseNumber(p.value(opt), lo, hi, out)) {
            *error = QStringLiteral("--%1: expected a number from %2 to %3")
                         .arg(opt.names().constFirst())
                         .arg(lo)
                         .arg(hi);
            return false;
        }
        return true;
    };
    // The auto parameter lets one lambda fill fields of different integer types.
    const auto whole = [&](const QCommandLineOption &opt, quint64 hi, auto &out) {
        quint64 v = 0;
        if (!p.isSet(opt))
            return true;
        if (!ParseWhole(p.value(opt), hi, v)) {
            *error = QStringLiteral("--%1: expected a whole number from 0 to %2")
                         .arg(opt.names().constFirst())
                         .arg(hi);
            return false;
        }
        // The conversion happens after the check against hi, so hi must fit the field's type for
        // the value to stay whole.
        out = std::remove_reference_t<decltype(out)>(v);
        return true;
    };
    // Checked left to right; the first bad option sets error and stops. For example --seed
    // 4294967296 is one above the 32-bit limit and is refused, and the options after it are never
    // read.
    if (!whole(seed, 4294967295u, o.Seed) || !number(scale, 0.1, 1000, o.TimeScale) ||
        !number(quitAfter, 0, 1e6, o.QuitAfter) || !whole(corrupt, 1000000, o.Fault.CorruptEvery) ||
        !whole(drop, 1000000, o.Fault.DropAfter) || !whole(delay, 60000, o.Fault.DelayMs) ||
        !number(flood, 0, 10000, o.Fault.FloodRate) || !number(tcpIdle, 0.1, 86400, o.TcpIdleSeconds) ||
        !whole(hlkUdp, 65535, o.HlkUdpPort) || !whole(burst, 100000, o.Fault.Burst))
        return false;
    o.ScenarioFile = p.value(scenario);
    o.LinkPath = p.value(link);
    o.Pty = !p.isSet(noPty);
    o.Tcp = !p.isSet(noTcp);
    o.AllowRemote = p.isSet(remote);
    o.StorePath = p.value(store);
    o.Trace = p.isSet(trace);
    o.TraceFile = p.value(traceFile);
    o.Quiet = p.isSet(quiet);
    o.ReplayFile = p.value(replay);
    o.Fault.Silent = p.isSet(silent);
    o.Fault.DropOn = p.value(dropOn);
    // A DropAfter of 0 is taken as unset. --drop-on alone therefore hangs up at the first matching
    // line, and so does --drop-on with --drop-after 0.
    if (!o.Fault.DropOn.isEmpty() && o.Fault.DropAfter == 0)
        o.Fault.DropAfter = 1;
    if (p.isSet(ownFault)) {
        // Checked only when the option is given; without it o.Fault.Own keeps its value.
        const std::optional<OwnFault> fault = OwnFaultOf(p.value(ownFault));
        if (!fault) {
            *error = QStringLiteral(
                "--own-fault: expected name, dimensions, rate-slow, rate-fast, silent, antenna or nofix");
            return false;
        }
        o.Fault.Own = *fault;
    }
    // An option that is not given has an empty value, and Items turns that into an empty list.
    o.Fault.AnswerOnly = Items(p.value(only));
    o.Fault.Ignore = Items(p.value(ignore));
    o.Fault.IgnoreSet = Items(p.value(ignoreSet));
    if (p.isSet(tcp)) {
        const QString v = p.value(tcp);
        // The port follows the last colon, because IPv6 addresses hold colons themselves. For
        // "[::1]:5000" the colon is at 5, the host "[::1]" loses its brackets and becomes ::1, and
        // the port is 5000. No colon (-1) or an empty host (":80", 0) is refused.
        const qsizetype colon = v.lastIndexOf(QLatin1Char(':'));
        quint64 port = 0;
        if (colon <= 0 || !ParseWhole(v.mid(colon + 1), 65535, port)) {
            *error = QStringLiteral("--tcp: expected address:port, the port a whole number from 0 to 65535");
            return false;
        }
        o.TcpHost = v.left(colon);
        if (o.TcpHost.startsWith(QLatin1Char('[')) && o.TcpHost.endsWith(QLatin1Char(']')))
            o.TcpHost = o.TcpHost.mid(1, o.TcpHost.size() - 2);
        // ParseWhole capped the port at 65535, so the narrowing keeps it whole. Without --tcp,
        // TcpHost and TcpPort keep the values they had in o.
        o.TcpPort = quint16(port);
    }
    // Checked last, after every value has been parsed, so a bad value is reported before this.
    if (!o.Pty && !o.Tcp) {
        *error = QStringLiteral("--no-pty and --no-tcp leave no way in");
        return false;
    }
    return true;
}

} // namespace devsim
