// monitor: every line received and sent, as it comes, until stopped.
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "RecordJson.h"

#include <exception>

namespace {

// A line's sentence formatter ("RMC" of "$GPRMC,...", "VDM" of "!AIVDM,...") and its whole
// address field ("GPRMC", "PMRV"), framed or not.
std::pair<QString, QString> TypeOf(const QString &line)
{
    const bool framed = line.startsWith(u'$') || line.startsWith(u'!');
    const QString address = line.mid(framed ? 1 : 0).section(u',', 0, 0).section(u'*', 0, 0).toUpper();
    return {address.size() == 5 ? address.mid(2) : address, address};
}

class TMonitorCommand : public TCtlCommand {
public:
    explicit TMonitorCommand(QStringList filter) : FFilter(std::move(filter)) {}

    void Start(TCtlSession &s) override
    {
        // Ctrl+C is how a monitor ends.
        s.SetStopIsNormalEnd(true);
        QObject::connect(&s.Session(), &TDeviceSession::LineReceived, &FContext,
                         [this, &s](const QString &line) { Print(s, "rx", line); });
        QObject::connect(&s.Session(), &TDeviceSession::LineSent, &FContext,
                         [this, &s](const QString &line) { Print(s, "tx", line); });
        TCtlCommand::Start(s);
    }

private:
    void Print(TCtlSession &s, const char *direction, const QString &line)
    {
        if (line.isEmpty())
            return; // the WiFi link's silence marks
        const auto [formatter, address] = TypeOf(line);
        if (!FFilter.isEmpty() && !FFilter.contains(formatter) && !FFilter.contains(address))
            return;
        if (!s.Out().Json()) {
            s.Out().Data(QLatin1String(direction) + u' ' + line);
            if (!s.Out().DataWritten())
                s.End(CtlExit::Done);
            return;
        }
        // {"dir": ..., "line": ..., "records": [the objects svox_decode prints for the line]}
        TJsonWriter out;
        out.BeginObject();
        out.Member("dir", direction).Member("line", line).Key("records").BeginArray();
        const std::size_t before = out.Size();
        QStringList fields;
        const TNMEA_Typ typ = NMEA_Classify(line, fields);
        try {
            if (typ == TNMEA_Typ::nmVDM || typ == TNMEA_Typ::nmVDO)
                AisLineJson(out, typ, line, false);
            else if (typ != TNMEA_Typ::nmNONE_NMEA && !ConfigRecordJson(out, typ, fields))
                StatusRecordJson(out, typ, fields);
        } catch (const std::exception &) {
            out.Truncate(before); // a line its decoder refuses has no record
        }
        out.EndArray();
        out.Member("sentence", SentenceName(typ));
        out.EndObject();
        out.Newline();
        s.Out().DataBytes(QByteArray(out.Text().data(), qsizetype(out.Text().size())));
        if (!s.Out().DataWritten())
            s.End(CtlExit::Done); // the reader went away; main reports the lost output
    }

    QStringList FFilter;
    QObject FContext; // the receivers' lifetime
};

} // namespace

std::unique_ptr<TCtlCommand> MakeMonitorCommand(const TCtlArgs &args)
{
    return std::make_unique<TMonitorCommand>(args.Filter);
}
