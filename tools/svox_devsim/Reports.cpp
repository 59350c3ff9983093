/*
 * Builds the simulated device's output for each simulated second. Tick advances the own ship and
 * every vessel by one second, then gathers alarm and text sentences, GNSS sentences, traffic and
 * own AIS messages, and status lines, setting the device's lamps and power readings along the way;
 * status lines come first in the result. The scenario is copied at construction and is changed in
 * place by the own-ship fault and by GNSS changes. FSecond, the channel and sequence counters and
 * the flood index persist between calls.
 */
#include "Reports.h"

#include "Nmea.h"

#include <cmath>

namespace devsim {

namespace {

// True every `period` seconds, the first time at `offset`.
bool Due(int second, int period, int offset)
{
    // Example: period 60 with offset 3 fires at seconds 3, 63 and 123, and never before the
    // offset.
    return second >= offset && (second - offset) % period == 0;
}

qint32 ToMinutes(double degrees)
{
    // Ten-thousandths of a minute: 54.5 degrees gives 32700000.
    return qint32(std::lround(degrees * 600000.0));
}

// ddmm.mmmm / dddmm.mmmm and the hemisphere letter.
QString Coordinate(double degrees, int degreeDigits, QChar positive, QChar negative)
{
    const double a = std::fabs(degrees);
    int d = int(a);
    double m = (a - d) * 60.0;
    if (m >= 59.99995) { // would print as 60.0000
        ++d;
        m = 0;
    }
    // Example: 54.5 with two degree digits gives "5430.0000,N", and -3.25 gives "0315.0000,S".
    return QStringLiteral("%1%2,%3")
        .arg(d, degreeDigits, 10, QLatin1Char('0'))
        .arg(m, 7, 'f', 4, QLatin1Char('0'))
        .arg(degrees < 0 ? negative : positive);
}

QString LatLon(const Motion &m)
{
    return Coordinate(m.Lat, 2, QLatin1Char('N'), QLatin1Char('S')) + QLatin1Char(',') +
           Coordinate(m.Lon, 3, QLatin1Char('E'), QLatin1Char('W'));
}

} // namespace

Reports::Reports(Device &device, Scenario scenario, quint32 seed, OwnFault ownFault)
    : FDevice(device), FScenario(std::move(scenario)), FOwnFault(ownFault), FRandom(seed ^ 0x5EED5EEDu)
{
    // Applied first, so the changed periods and fix take effect from the first Tick.
    ApplyOwnFault();
    // Without a scenario start, the current time truncated to whole seconds is used.
    FStart = FScenario.StartUtc ? *FScenario.StartUtc
                                : QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
}

void Reports::ApplyOwnFault()
{
    switch (FOwnFault) {
    case OwnFault::RateSlow: FScenario.OwnPeriod *= 4; break;
    // Never below 1 second: a period of 30 becomes 5, and a period of 3 becomes 1.
    case OwnFault::RateFast: FScenario.OwnPeriod = qMax(1, FScenario.OwnPeriod / 6); break;
    case OwnFault::NoFix:
        FScenario.GnssFix = false;
        // Each later change also loses its fix value, so nothing restores the fix.
        for (GnssChange &c : FScenario.GnssChanges)
            c.Fix.reset();
        break;
    case OwnFault::Silent:
        FDevice.Config().Assign(QStringLiteral("SM"), {QStringLiteral("0"), QStringLiteral("1")});
        break;
    case OwnFault::Antenna: {
        // Half the forward power comes back: the ADC report and the VSWR alarm agree.
        Event vswr;
        vswr.Id = QStringLiteral("002");
        vswr.Text = QStringLiteral("AIS: antenna VSWR exceeds limit");
        vswr.Lamp = LedBit::Error;
        // At least 1: a forward reading of 40 gives a reverse reading of 20.
        vswr.PwrRev = qMax(1, FScenario.Diag.PwrFw / 2);
        FScenario.Alarms.push_back(vswr);
        break;
    }
    case OwnFault::None:
    case OwnFault::Name:
    case OwnFault::Dimensions: break; // in the transmissions themselves
    }
}

std::vector<Output> Reports::Tick()
{
    // FSecond is 1 on the first Tick.
    ++FSecond;
    FScenario.Own.Advance(1);
    for (Vessel &v : FScenario.Vessels)
        v.Move.Advance(1);

    std::vector<Output> events, gnss, ais, status;
    bool received = false, sent = false;
    AddEvents(events);
    ApplyGnssChanges();
    AddGnss(gnss);
    AddTraffic(ais, received);
    AddOwn(ais, sent);
    // The Rx and Tx lamps show only whether traffic or own messages went out in this very second.
    FDevice.SetLamp(LedBit::Rx, received);
    FDevice.SetLamp(LedBit::Tx, sent);
    // Status is built last so the LED line carries this second's lamps, yet it is placed first in
    // the result.
    AddStatus(status);

    std::vector<Output> out = std::move(status);
    for (auto *part : {&events, &gnss, &ais})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

void Reports::AddStatus(std::vector<Output> &out)
{
    if (FDevice.ReportOn(QStringLiteral("LED")))
        out.push_back({OutputKind::Status, FDevice.LedLine()});
    if (FDevice.ReportOn(QStringLiteral("ADC")))
        out.push_back({OutputKind::Status, FDevice.AdcLine()});
}

void Reports::AddEvents(std::vector<Output> &out)
{
    // Lamps and power readings follow the events that are active this second.
    for (LedBit b : {LedBit::Warning, LedBit::Error, LedBit::SRM, LedBit::CPA})
        FDevice.SetLamp(b, false);
    // Readings start from the scenario's base values each second. Each active event that has a
    // value overrides them, alarms before texts, so the last active event wins.
    Diagnostics &readings = FDevice.Diag();
    readings.PwrFw = FScenario.Diag.PwrFw;
    readings.PwrRev = FScenario.Diag.PwrRev;
    for (const auto *events : {&FScenario.Alarms, &FScenario.Texts})
        for (const Event &e : *events)
            if (e.ActiveAt(FSecond)) {
                readings.PwrFw = e.PwrFw.value_or(readings.PwrFw);
                readings.PwrRev = e.PwrRev.value_or(readings.PwrRev);
            }
    const QString time = Now().toString(QStringLiteral("hhmmss")) + QStringLiteral(".00");
    for (const Event &a : FScenario.Alarms) {
        if (a.ActiveAt(FSecond) && a.Lamp)
            FDevice.SetLamp(*a.Lamp, true);
        // An alarm sentence goes out only on the second the alarm is raised (status A) or cleared
        // (status V), not while it stays active.
        if (a.RaisedAt(FSecond) || a.ClearedAt(FSecond))
            out.push_back(
                {OutputKind::Alarm,
                 Frame(QStringLiteral("AIALR,%1,%2,%3,V,%4")
                           .arg(time, a.Id, a.RaisedAt(FSecond) ? QStringLiteral("A") : QStringLiteral("V"),
                                a.Text))});
    }
    for (const Event &t : FScenario.Texts) {
        if (t.ActiveAt(FSecond) && t.Lamp)
            FDevice.SetLamp(*t.Lamp, true);
        // A text is sent once, when it is raised; clearing it sends nothing.
        if (t.RaisedAt(FSecond))
            out.push_back(
                {OutputKind::Alarm, Frame(QStringLiteral("AITXT,01,01,01,%1,%2").arg(t.Id, t.Text))});
    }
}

void Reports::ApplyGnssChanges()
{
    for (const GnssChange &c : FScenario.GnssChanges) {
        // Only changes scheduled for exactly this second apply. When several share a second, each
        // applies in list order and the last one wins.
        if (c.At != FSecond)
            continue;
        if (c.Fix)
            FScenario.GnssFix = *c.Fix;
        if (c.Satellites)
            FScenario.Satellites = *c.Satellites;
        Diagnostics &d = FDevice.Diag();
        if (c.Level)
            d.MonFlags = (d.MonFlags & ~0x0C) | (int(*c.Level) << 2);
        if (c.CwJamming)
            d.CWJamming = *c.CwJamming;
    }
}

void Reports::AddGnss(std::vector<Output> &out)
{
    const QDateTime now = Now();
    const QString time = now.toString(QStringLiteral("hhmmss")) + QStringLiteral(".00");
    const bool fix = FScenario.GnssFix;
    const Motion &m = FScenario.Own;
    // Without a fix, the four position fields stay empty.
    const QString pos = fix ? LatLon(m) : QStringLiteral(",,,");
    const auto add = [&](int level, const QString &body) {
        out.push_back({OutputKind::Gnss, Frame(body), level});
    };

    add(1, fix ? QStringLiteral("GPRMC,%1,A,%2,%3,%4,%5,,,A")
                     .arg(time, pos)
                     .arg(m.Sog, 0, 'f', 1)
                     .arg(m.Cog, 0, 'f', 1)
                     .arg(now.toString(QStringLiteral("ddMMyy")))
               : QStringLiteral("GPRMC,%1,V,,,,,,,%2,,,N").arg(time, now.toString(QStringLiteral("ddMMyy"))));
    add(2, QStringLiteral("GPGLL,%1,%2,%3,%4")
               .arg(pos, time, fix ? QStringLiteral("A") : QStringLiteral("V"),
                    fix ? QStringLiteral("A") : QStringLiteral("N")));

    QStringList used;
    // A satellite counts as used only with a fix, an elevation of at least 10 and an SNR of at
    // least 25, up to 12 in list order.
    for (const Satellite &s : FScenario.Satellites)
        if (fix && s.Elevation >= 10 && s.Snr >= 25 && used.size() < 12)
            used << QStringLiteral("%1").arg(s.Prn, 2, 10, QLatin1Char('0'));
    add(2, QStringLiteral("GPGGA,%1,%2,%3,%4,%5,12.0,M,45.0,M,,")
               .arg(time, pos, fix ? QStringLiteral("1") : QStringLiteral("0"))
               .arg(used.size(), 2, 10, QLatin1Char('0'))
               .arg(fix ? FScenario.Hdop : QString()));
    QStringList active = used;
    // GSA always carries twelve satellite fields, padded with empty ones.
    while (active.size() < 12)
        active << QString();
    add(2, QStringLiteral("GPGSA,A,%1,%2,%3,%4,%5")
               .arg(fix ? QStringLiteral("3") : QStringLiteral("1"), active.join(QLatin1Char(',')),
                    fix ? FScenario.Pdop : QString(), fix ? FScenario.Hdop : QString(),
                    fix ? FScenario.Vdop : QString()));
    const int n = int(FScenario.Satellites.size());
    // Four satellites go in each GSV sentence, with at least one sentence: 9 satellites give 3
    // sentences, and none gives one sentence with count 00.
    const int total = qMax(1, (n + 3) / 4);
    for (int k = 0; k < total; ++k) {
        QString body = QStringLiteral("GPGSV,%1,%2,%3").arg(total).arg(k + 1).arg(n, 2, 10, QLatin1Char('0'));
        for (int i = k * 4; i < qMin(n, k * 4 + 4); ++i) {
            const Satellite &s = FScenario.Satellites[size_t(i)];
            // The reported SNR jitters by -1, 0 or +1 and is kept within 0..99.
            const int snr = qBound(0, s.Snr + int(FRandom() % 3) - 1, 99);
            body += QStringLiteral(",%1,%2,%3,%4")
                        .arg(s.Prn, 2, 10, QLatin1Char('0'))
                        .arg(s.Elevation, 2, 10, QLatin1Char('0'))
                        .arg(s.Azimuth, 3, 10, QLatin1Char('0'))
                        .arg(snr, 2, 10, QLatin1Char('0'));
        }
        add(2, body);
    }
    add(3, QStringLiteral("GPZDA,%1,%2,00,00").arg(time, now.toString(QStringLiteral("dd,MM,yyyy"))));
    // The hardware monitor line goes out only on even seconds.
    if (FSecond % 2 == 0)
        out.push_back({OutputKind::Gnss, FDevice.MonHwLine(), 3});
}

PositionReport Reports::ReportOf(const Vessel &v) const
{
    PositionReport p;
    p.Mmsi = v.Mmsi;
    p.NavStatus = v.NavStatus;
    p.Rot = v.Kind == VesselKind::ClassA ? 0 : -128;
    // Tenths of a knot, capped at 1022.
    p.Sog = qMin(1022, int(std::lround(v.Move.Sog * 10)));
    p.Accuracy = true;
    p.Lon = ToMinutes(v.Move.Lon);
    p.Lat = ToMinutes(v.Move.Lat);
    // Tenths of a degree, wrapped: 359.96 rounds to 3600 and becomes 0.
    p.Cog = int(std::lround(v.Move.Cog * 10)) % 3600;
    p.Heading = v.Move.Heading;
    p.Second = Now().time().second();
    return p;
}

StaticData Reports::StaticOf(const Vessel &v) const
{
    StaticData s;
    s.Mmsi = v.Mmsi;
    s.Imo = v.Imo;
    s.CallSign = v.CallSign;
    s.Name = v.Name;
    s.Destination = v.Destination;
    s.VendorId = QStringLiteral("SIM");
    s.ShipType = v.ShipType;
    s.A = v.A;
    s.B = v.B;
    s.C = v.C;
    s.D = v.D;
    s.Draught = v.Draught;
    // The ETA is always two days after the simulated date, at 16:00.
    const QDate eta = Now().date().addDays(2);
    s.EtaMonth = eta.month();
    s.EtaDay = eta.day();
    s.EtaHour = 16;
    s.EtaMinute = 0;
    return s;
}

void Reports::AddMessage(std::vector<Output> &out, const QString &talker, const BitWriter &message)
{
    const QStringList lines =
        AisSentences(talker, message, FChannel++ % 2 ? QLatin1Char('B') : QLatin1Char('A'), FSequence);
    // The sequence number cycles from 0 to 9 and moves on only after a message that took several
    // sentences.
    if (lines.size() > 1)
        FSequence = (FSequence + 1) % 10;
    for (const QString &l : lines)
        out.push_back({OutputKind::Ais, l});
}

void Reports::AddTraffic(std::vector<Output> &out, bool &received)
{
    const QString vdm = QStringLiteral("AIVDM");
    for (size_t i = 0; i < FScenario.Vessels.size(); ++i) {
        const Vessel &v = FScenario.Vessels[i];
        // Example: vessel 1 at second 56 has phase 63, so its static data is due (offset 3, period
        // 60).
        const int phase = FSecond + int(i) * 7; // spread the vessels over the minute
        const size_t before = out.size();
        if (Due(phase, v.Period, 0)) {
            const PositionReport p = ReportOf(v);
            AddMessage(out, vdm, v.Kind == VesselKind::ClassB ? EncodeMsg18(p) : EncodeMsg1(p));
        }
        if (Due(phase, 60, 3)) {
            const StaticData s = StaticOf(v);
            switch (v.Kind) {
            case VesselKind::ClassA: AddMessage(out, vdm, EncodeMsg5(s)); break;
            case VesselKind::ClassB:
                AddMessage(out, vdm, EncodeMsg24A(s));
                AddMessage(out, vdm, EncodeMsg24B(s));
                break;
            case VesselKind::Sart:
                AddMessage(out, vdm, EncodeMsg14(v.Mmsi, QStringLiteral("SART ACTIVE")));
                break;
            }
        }
        // received stays true once any vessel has produced a message this second.
        received = received || out.size() != before;
    }
}

void Reports::AddOwn(std::vector<Output> &out, bool &sent)
{
    const ConfigStore &c = FDevice.Config();
    const QString mmsiText = c.Field(QStringLiteral("MMSI"), 0);
    // A missing or non-numeric MMSI field converts to 0 and stops all own transmissions.
    const quint32 mmsi = mmsiText.toUInt();
    // No transmissions without an MMSI or while silenced, as on the real device.
    if (mmsi == 0 || FDevice.Silenced())
        return;
    Vessel own;
    own.Kind = VesselKind::ClassB;
    own.Mmsi = mmsi;
    // Call sign and name come from SSD fields 0 and 1, and the four dimensions from fields 2 to 5.
    own.CallSign = c.Field(QStringLiteral("SSD"), 0);
    own.Name = c.Field(QStringLiteral("SSD"), 1);
    own.A = c.Int(QStringLiteral("SSD"), 2);
    own.B = c.Int(QStringLiteral("SSD"), 3);
    own.C = c.Int(QStringLiteral("SSD"), 4);
    own.D = c.Int(QStringLiteral("SSD"), 5);
    own.ShipType = c.Int(QStringLiteral("VSD"), 0);
    if (FOwnFault == OwnFault::Name)
        own.Name = QStringLiteral("OLD NAME");
    if (FOwnFault == OwnFault::Dimensions)
        own.A = (own.A + 10) % 512;
    own.NavStatus = 15;
    own.Move = FScenario.Own;
    PositionReport p = ReportOf(own);
    // Without a fix, position, speed and course are replaced by fixed values.
    if (!FScenario.GnssFix) {
        p.Lat = 54600000;
        p.Lon = 108600000;
        p.Sog = 1023;
        p.Cog = 3600;
    }
    const QString vdo = QStringLiteral("AIVDO");
    const size_t before = out.size();
    // Offsets 3, 1 and 2 put the position, static and long-range messages on different seconds
    // when their periods are equal.
    if (Due(FSecond, FScenario.OwnPeriod, 3))
        AddMessage(out, vdo, EncodeMsg18(p));
    if (Due(FSecond, FScenario.OwnStaticPeriod, 1)) {
        StaticData s = StaticOf(own);
        // The vendor ID is VER fields 0 and 3 joined and cut to seven characters.
        s.VendorId = (c.Field(QStringLiteral("VER"), 0) + c.Field(QStringLiteral("VER"), 3)).left(7);
        AddMessage(out, vdo, EncodeMsg24A(s));
        AddMessage(out, vdo, EncodeMsg24B(s));
    }
    if (c.Flag(QStringLiteral("SAIS"), 0) && Due(FSecond, FScenario.OwnLongRange, 2))
        AddMessage(out, vdo, EncodeMsg27(p));
    // sent reflects only this second's own messages.
    sent = out.size() != before;
}

std::vector<Output> Reports::Flood(int count)
{
    std::vector<Output> out;
    Vessel stand_in;
    stand_in.Mmsi = 211999999;
    stand_in.Move = FScenario.Own;
    // count is measured in lines. The loop stops once at least count lines are collected, and it
    // returns nothing for a count of 0 or less.
    while (int(out.size()) < count) {
        // Vessels are taken in turn, with FFlood keeping the place across calls. Without vessels,
        // one fixed MMSI is repeated at the own ship's motion.
        const Vessel &v =
            FScenario.Vessels.empty() ? stand_in : FScenario.Vessels[FFlood++ % FScenario.Vessels.size()];
        const PositionReport p = ReportOf(v);
        AddMessage(out, QStringLiteral("AIVDM"),
                   v.Kind == VesselKind::ClassB ? EncodeMsg18(p) : EncodeMsg1(p));
    }
    return out;
}

} // namespace devsim
