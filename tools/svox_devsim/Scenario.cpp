/*
 * Turns a scenario JSON document into a Scenario value and checks every field's type and range on
 * the way, throwing std::runtime_error that names the offending key at the first bad value. Small
 * readers (Get, Int, Real, SafeText) fetch one key and fall back when it is absent. The Parse*
 * helpers build motions, events, vessels, satellites and GNSS changes from them, and ParseScenario
 * starts from Scenario's defaults, so an omitted section or key keeps its default. LoadScenario
 * reads and parses the file before handing it over; the file also holds Motion's dead reckoning
 * and Event's timing rules.
 */
#include "Scenario.h"

#include <QFile>
#include <cmath>
#include <stdexcept>

namespace devsim {

namespace {

using nlohmann::json;

// Only an absent key yields the fallback; a present key of the wrong JSON type is turned from a
// library exception into a runtime_error naming the key.
template <typename T>
T Get(const json &obj, const char *key, T fallback)
{
    if (!obj.contains(key))
        return fallback;
    try {
        return obj.at(key).get<T>();
    } catch (const json::exception &) {
        throw std::runtime_error(std::string("bad value of \"") + key + "\"");
    }
}

QString Text(const json &obj, const char *key, const QString &fallback = {})
{
    return QString::fromStdString(Get<std::string>(obj, key, fallback.toStdString()));
}

// Read as long long so that a number too large for int is caught by the range check instead of
// wrapping. The fallback is checked too, so a fallback outside [lo, hi] makes the key mandatory.
int Int(const json &obj, const char *key, int fallback, int lo, int hi)
{
    const auto v = Get<long long>(obj, key, fallback);
    if (v < lo || v > hi)
        throw std::runtime_error(std::string("\"") + key + "\" out of range");
    return int(v);
}

double Real(const json &obj, const char *key, double fallback, double lo, double hi)
{
    const double v = Get<double>(obj, key, fallback);
    // The negated form also rejects a NaN, which fails both comparisons.
    if (!(v >= lo && v <= hi))
        throw std::runtime_error(std::string("\"") + key + "\" out of range");
    return v;
}

Motion ParseMotion(const json &o, const Motion &fallback)
{
    Motion m;
    // Latitude stays within ±89.9, the same bound Advance clamps to, which keeps the cosine used
    // there away from zero.
    m.Lat = Real(o, "lat", fallback.Lat, -89.9, 89.9);
    m.Lon = Real(o, "lon", fallback.Lon, -180, 180);
    m.Sog = Real(o, "sog", fallback.Sog, 0, 102.2);
    m.Cog = Real(o, "cog", fallback.Cog, 0, 359.9);
    m.Heading = Int(o, "heading", fallback.Heading, 0, 511);
    return m;
}

std::optional<LedBit> ParseLamp(const QString &name)
{
    static const std::pair<const char *, LedBit> lamps[] = {
        {"warning", LedBit::Warning}, {"error", LedBit::Error}, {"srm", LedBit::SRM}, {"cpa", LedBit::CPA}};
    // An empty name means no lamp; any other name that is not listed throws rather than being
    // ignored.
    if (name.isEmpty())
        return std::nullopt;
    for (const auto &[n, bit] : lamps)
        if (name == QLatin1String(n))
            return bit;
    throw std::runtime_error("unknown lamp " + name.toStdString());
}

// Texts end up inside sentences: nothing that would break the framing.
QString SafeText(const json &o, const char *key, int maxLen, const QString &fallback = {})
{
    QString s = Text(o, key, fallback);
    // Length is checked before the characters, so an overlong text is reported as too long even if
    // it also holds a comma.
    if (s.size() > maxLen)
        throw std::runtime_error(std::string("\"") + key + "\" too long");
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char(',') || c == QLatin1Char('*') ||
            c == QLatin1Char('!') || c == QLatin1Char('$'))
            throw std::runtime_error(std::string("\"") + key +
                                     "\" holds a character a sentence cannot carry");
    return s;
}

std::vector<Event> ParseEvents(const json &arr, bool alarm)
{
    std::vector<Event> out;
    if (!arr.is_array())
        throw std::runtime_error(alarm ? "\"alarms\" must be an array" : "\"texts\" must be an array");
    for (const json &e : arr) {
        Event ev;
        ev.Id = SafeText(e, "id", 8);
        ev.Text = SafeText(e, "text", 60);
        ev.From = Int(e, "from", 0, 0, 1000000);
        ev.To = Int(e, "to", -1, -1, 1000000);
        ev.Repeat = Int(e, "repeat", 10, 1, 3600);
        ev.Cycle = Int(e, "cycle", 0, 0, 1000000);
        // The default lamp is "error" for alarms and "warning" for texts; an explicit empty "lamp"
        // gives an event with no lamp.
        ev.Lamp = ParseLamp(Text(e, "lamp", alarm ? QStringLiteral("error") : QStringLiteral("warning")));
        if (e.contains("readings")) {
            const json &r = e.at("readings");
            if (!r.is_object())
                throw std::runtime_error("\"readings\" must be an object");
            if (r.contains("pwr_fw"))
                ev.PwrFw = Int(r, "pwr_fw", 0, 0, 0xFFFF);
            if (r.contains("pwr_rev"))
                ev.PwrRev = Int(r, "pwr_rev", 0, 0, 0xFFFF);
        }
        // To must come after From: from 10 to 10 is rejected, and To -1 means the event never
        // ends.
        if (ev.To >= 0 && ev.To <= ev.From)
            throw std::runtime_error("an event ends before it starts");
        // A cycling event must end inside each cycle, so To of -1 is rejected here. For example,
        // cycle 60, from 0, to 30 is active in seconds 0 to 29 of every minute.
        if (ev.Cycle > 0 && (ev.To < 0 || ev.To >= ev.Cycle))
            throw std::runtime_error("a cycling event must end within its cycle");
        out.push_back(ev);
    }
    return out;
}

Vessel ParseVessel(const json &v)
{
    Vessel s;
    const QString kind = Text(v, "class", QStringLiteral("A"));
    if (kind == QLatin1String("A"))
        s.Kind = VesselKind::ClassA;
    else if (kind == QLatin1String("B"))
        s.Kind = VesselKind::ClassB;
    else if (kind == QLatin1String("SART"))
        s.Kind = VesselKind::Sart;
    else
        throw std::runtime_error("vessel class must be A, B or SART");
    // The fallback 0 lies outside 1..999999999, so a vessel without "mmsi" is rejected.
    s.Mmsi = quint32(Int(v, "mmsi", 0, 1, 999999999));
    s.Name = SafeText(v, "name", 20);
    s.CallSign = SafeText(v, "callsign", 7);
    s.Destination = SafeText(v, "destination", 20);
    s.ShipType = Int(v, "type", 0, 0, 255);
    s.NavStatus = Int(v, "nav_status", s.Kind == VesselKind::Sart ? 14 : 0, 0, 15);
    s.Imo = quint32(Int(v, "imo", 0, 0, 999999999));
    s.A = Int(v, "bow", 0, 0, 511);
    s.B = Int(v, "stern", 0, 0, 511);
    s.C = Int(v, "port", 0, 0, 63);
    s.D = Int(v, "starboard", 0, 0, 63);
    s.Draught = Int(v, "draught", 0, 0, 255);
    // The fallback is a default Motion, so a vessel without a position starts at 0, 0 and has
    // heading 511.
    s.Move = ParseMotion(v, Motion{});
    s.Period = Int(v, "period", s.Kind == VesselKind::ClassB ? 30 : 10, 1, 3600);
    return s;
}

std::vector<Satellite> ParseSatellites(const json &arr)
{
    if (!arr.is_array())
        throw std::runtime_error("\"satellites\" must be an array");
    std::vector<Satellite> out;
    for (const json &sat : arr)
        out.push_back({Int(sat, "prn", 1, 1, 255), Int(sat, "elevation", 0, 0, 90),
                       Int(sat, "azimuth", 0, 0, 359), Int(sat, "snr", 0, 0, 99)});
    // The count is checked only after every entry has been parsed, so a bad entry is reported
    // ahead of too many entries.
    if (out.size() > 36)
        throw std::runtime_error("at most 36 satellites");
    return out;
}

Jamming ParseJamming(const QString &name)
{
    static const std::pair<const char *, Jamming> levels[] = {{"unknown", Jamming::Unknown},
                                                              {"ok", Jamming::Ok},
                                                              {"warning", Jamming::Warning},
                                                              {"critical", Jamming::Critical}};
    for (const auto &[n, level] : levels)
        if (name == QLatin1String(n))
            return level;
    throw std::runtime_error("jamming must be unknown, ok, warning or critical");
}

std::vector<GnssChange> ParseGnssChanges(const json &arr)
{
    if (!arr.is_array())
        throw std::runtime_error("\"changes\" must be an array");
    std::vector<GnssChange> out;
    for (const json &c : arr) {
        GnssChange ch;
        ch.At = Int(c, "at", 0, 0, 1000000);
        // Only keys that are present set their optional, so the change leaves everything else as
        // it was. The fallback passed to Get is never used, because presence was checked first.
        if (c.contains("fix"))
            ch.Fix = Get<bool>(c, "fix", true);
        if (c.contains("satellites"))
            ch.Satellites = ParseSatellites(c.at("satellites"));
        if (c.contains("jamming"))
            ch.Level = ParseJamming(Text(c, "jamming"));
        if (c.contains("cw_jamming"))
            ch.CwJamming = Int(c, "cw_jamming", 0, 0, 255);
        out.push_back(std::move(ch));
    }
    return out;
}

} // namespace

// Distance in nautical miles is Sog·seconds/3600. One nautical mile is one minute of latitude,
// hence the division by 60, and longitude degrees shrink with cos(latitude), floored at 0.01. For
// example, Sog 12 for 10 s at course 90 and latitude 60 gives 0.0333 nm, so Lon grows by
// 0.0333/60/0.5 ≈ 0.00111°. The cosine uses the latitude already updated on the line before.
void Motion::Advance(double seconds)
{
    constexpr double kDeg = 3.14159265358979323846 / 180.0;
    const double nm = Sog * seconds / 3600.0;
    Lat += nm * std::cos(Cog * kDeg) / 60.0;
    Lon += nm * std::sin(Cog * kDeg) / 60.0 / std::max(std::cos(Lat * kDeg), 0.01);
    Lat = std::clamp(Lat, -89.9, 89.9);
    // A single 360° correction is enough, because one step moves far less than a full turn.
    if (Lon > 180)
        Lon -= 360;
    if (Lon < -180)
        Lon += 360;
}

bool Event::ActiveAt(int second) const
{
    // t is the second within the cycle. For example, with cycle 60, from 10 and to 40, second 75
    // gives t 15, which is active, and second 100 gives t 40, which is not.
    const int t = Cycle > 0 ? second % Cycle : second;
    return t >= From && (To < 0 || t < To);
}

bool Event::RaisedAt(int second) const
{
    const int t = Cycle > 0 ? second % Cycle : second;
    // Reports go out on From and every Repeat seconds after it. With from 10 and repeat 10 they go
    // out at t 10, 20 and 30; with cycle 60, second 130 (t 10) raises it again.
    return ActiveAt(second) && (t - From) % Repeat == 0;
}

bool Event::ClearedAt(int second) const
{
    const int t = Cycle > 0 ? second % Cycle : second;
    // Only an event that ends is ever cleared, at exactly t == To; ActiveAt is already false in
    // that second, and with a cycle this happens once per cycle.
    return To >= 0 && t == To;
}

Scenario ParseScenario(const json &root)
{
    if (!root.is_object())
        throw std::runtime_error("a scenario is a JSON object");
    Scenario s;
    if (root.contains("start_utc")) {
        // Converting with toUTC honours an offset written in the string.
        const QDateTime t = QDateTime::fromString(Text(root, "start_utc"), Qt::ISODate);
        if (!t.isValid())
            throw std::runtime_error("\"start_utc\" is not an ISO 8601 date-time");
        s.StartUtc = t.toUTC();
    }
    // The device settings are kept as raw JSON here; nothing in this file checks them.
    if (root.contains("config"))
        s.Config = root.at("config");
    s.FactoryPin = SafeText(root, "factory_pin", 4);
    // SafeText already limits the pin to 4 characters; this rejects 1 to 3, so the pin is either
    // empty or exactly 4 long.
    if (!s.FactoryPin.isEmpty() && s.FactoryPin.size() != 4)
        throw std::runtime_error("\"factory_pin\" must have 4 characters");
    if (root.contains("diagnostics")) {
        const json &d = root.at("diagnostics");
        Diagnostics &g = s.Diag;
        // Each reading falls back to the current default, so the section only changes the keys it
        // names.
        g.PwrFw = Int(d, "pwr_fw", g.PwrFw, 0, 0xFFFF);
        g.PwrRev = Int(d, "pwr_rev", g.PwrRev, 0, 0xFFFF);
        g.IdleVolt = Int(d, "idle_volt", g.IdleVolt, 0, 0xFFFF);
        g.TxVolt = Int(d, "tx_volt", g.TxVolt, 0, 0xFFFF);
        g.Temperature = Int(d, "temperature", g.Temperature, -60, 150);
        g.Noise = Int(d, "noise", g.Noise, -1, 0xFFFF);
        g.AGC = Int(d, "agc", g.AGC, -1, 0xFFFF);
        g.AntennaStatus = Int(d, "antenna_status", g.AntennaStatus, 0, 4);
        g.AntennaPower = Int(d, "antenna_power", g.AntennaPower, 0, 2);
        g.MonFlags = Int(d, "monitor_flags", g.MonFlags, 0, 0xFF);
        g.CWJamming = Int(d, "cw_jamming", g.CWJamming, -1, 255);
    }
    if (root.contains("gnss")) {
        const json &g = root.at("gnss");
        // When a "gnss" section is present but has no "fix", the fix is on; the position keys fall
        // back to the default own position.
        s.GnssFix = Get<bool>(g, "fix", true);
        s.Own = ParseMotion(g, s.Own);
        // The DOP values stay text because they go into sentences unchanged, which is why they
        // pass SafeText.
        s.Pdop = SafeText(g, "pdop", 5, s.Pdop);
        s.Hdop = SafeText(g, "hdop", 5, s.Hdop);
        s.Vdop = SafeText(g, "vdop", 5, s.Vdop);
        if (g.contains("satellites"))
            s.Satellites = ParseSatellites(g.at("satellites"));
        if (g.contains("changes"))
            s.GnssChanges = ParseGnssChanges(g.at("changes"));
    }
    if (root.contains("own")) {
        const json &o = root.at("own");
        s.OwnPeriod = Int(o, "position_period", s.OwnPeriod, 1, 3600);
        s.OwnStaticPeriod = Int(o, "static_period", s.OwnStaticPeriod, 1, 3600);
        s.OwnLongRange = Int(o, "long_range_period", s.OwnLongRange, 1, 3600);
    }
    if (root.contains("vessels")) {
        if (!root.at("vessels").is_array())
            throw std::runtime_error("\"vessels\" must be an array");
        // Vessels keep the order of the file.
        for (const json &v : root.at("vessels"))
            s.Vessels.push_back(ParseVessel(v));
    }
    if (root.contains("alarms"))
        s.Alarms = ParseEvents(root.at("alarms"), true);
    if (root.contains("texts"))
        s.Texts = ParseEvents(root.at("texts"), false);
    return s;
}

Scenario LoadScenario(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    // The size is capped before anything is read into memory.
    if (f.size() > 4 * 1024 * 1024)
        throw std::runtime_error("scenario file too large");
    // Parsing without exceptions marks invalid input as discarded, which is then reported with the
    // path.
    const json root = json::parse(f.readAll().toStdString(), nullptr, false);
    if (root.is_discarded())
        throw std::runtime_error(path.toStdString() + " is not valid JSON");
    return ParseScenario(root);
}

} // namespace devsim
