/*
 * Simulates the transponder's answer to one received line at a time. Handle sorts a parsed
 * sentence by address and verb into a query, a proprietary set, a report switch or a standard set,
 * and each path returns an Outcome with the framed replies and the log notes. Configuration
 * changes go to the ConfigStore and stay unsaved until a SAVE set. One seeded generator feeds both
 * the factory-reset key and the ADC noise, so the same seed and the same sequence of requests give
 * the same keys and readings.
 */
#include "Device.h"

#include "Nmea.h"

namespace devsim {

namespace {

const QString kPmrv = QStringLiteral("PMRV");

// Upper-case hex, zero-padded to width: Hex(5, 2) gives "05" and Hex(0x3A) gives "3A".
QString Hex(int v, int width = 1)
{
    return QStringLiteral("%1").arg(v, width, 16, QLatin1Char('0')).toUpper();
}

// The text must parse as base 16 and be one to four characters long.
bool IsHexNumber(const QString &s)
{
    bool ok = false;
    s.toUInt(&ok, 16);
    return ok && !s.isEmpty() && s.size() <= 4;
}

} // namespace

Device::Device(quint32 seed) : FRandom(seed) {}

Device::Outcome Device::Handle(const QString &line)
{
    const auto parsed = ParseLine(line);
    // A line that fails to parse gets no reply and is marked not understood.
    if (!parsed)
        return {{}, {}, {QStringLiteral("ignored: bad framing or checksum")}, false};
    const QStringList &f = *parsed;
    const QString &addr = f[0];
    // A five-character address ending in AIQ is a standard query with a two-character talker. Only
    // SSD, VSD and VER are answered there; a query for any other item still counts as understood
    // but gets no reply.
    if (addr.size() == 5 && addr.endsWith(QLatin1String("AIQ")) && f.size() >= 2) {
        const QString item = f[1];
        if (item == QLatin1String("SSD") || item == QLatin1String("VSD") || item == QLatin1String("VER"))
            return HandleQuery(item);
        return {{}, item, {QStringLiteral("query of unknown standard item ") + item}, true};
    }
    // The size check guarantees f[2] for HandleSet and HandleDebug; a PMRV sentence with any other
    // verb falls through to the unknown-sentence case.
    if (addr == kPmrv && f.size() >= 3) {
        if (f[1] == QLatin1String("GET")) {
            const QString &item = f[2];
            // These three items answer only through the standard query, never through GET.
            if (item == QLatin1String("SSD") || item == QLatin1String("VSD") || item == QLatin1String("VER"))
                return {{}, item, {QStringLiteral("no proprietary query for ") + item}, true};
            return HandleQuery(item);
        }
        if (f[1] == QLatin1String("SET"))
            return HandleSet(f);
        if (f[1] == QLatin1String("DEBUG"))
            return HandleDebug(f);
    }
    // Standard set sentences carry their values right after the address; Set ignores fields beyond
    // the item's settable count, such as the trailing ones of an SSD.
    if (addr == QLatin1String("AISSD"))
        return HandleStandardSet(QStringLiteral("SSD"), f.mid(1));
    if (addr == QLatin1String("AIVSD"))
        return HandleStandardSet(QStringLiteral("VSD"), f.mid(1));
    return {{}, {}, {QStringLiteral("ignored: unknown sentence")}, false};
}

Device::Outcome Device::HandleQuery(const QString &item)
{
    Outcome out{Reply(item), item, {}, true};
    // understood stays true for an unknown item: the sentence was well formed, but the item has no
    // answer.
    if (out.replies.isEmpty())
        out.notes << QStringLiteral("no answer for unknown item ") + item;
    return out;
}

QStringList Device::Reply(const QString &item)
{
    // Empty for LED, ADC, UBX_MON_HW and KEY, which are not table items; their branches build
    // their lines without it.
    const QStringList v = FConfig.Current(item);
    if (item == QLatin1String("SSD"))
        return {Frame(QStringLiteral("AISSD,") + v.join(QLatin1Char(',')) + QStringLiteral(",0,AI"))};
    if (item == QLatin1String("VSD"))
        return {Frame(QStringLiteral("AIVSD,") + v.value(0) + QStringLiteral(",,,,,,,,"))};
    if (item == QLatin1String("VER"))
        return {Frame(QStringLiteral("AIVER,1,1,AI,") + v.join(QLatin1Char(',')) + QLatin1Char(','))};
    if (item == QLatin1String("LED"))
        return {LedLine()};
    if (item == QLatin1String("ADC"))
        return {AdcLine()};
    if (item == QLatin1String("UBX_MON_HW"))
        return {MonHwLine()};
    if (item == QLatin1String("KEY")) {
        // Every request makes a new one-time key; the PIN for the previous one is void.
        static const char digits[] = "0123456789ABCDEF";
        // The sixteen draws advance the shared generator, which shifts any later ADC noise.
        FKey.clear();
        for (int i = 0; i < 16; ++i)
            FKey += QLatin1Char(digits[FRandom() % 16]);
        return {Frame(QStringLiteral("PMRV,RES,KEY,") + FKey)};
    }
    // Any other table item answers with all of its fields, read-only ones included.
    if (FindItem(item))
        return {Frame(QStringLiteral("PMRV,RES,") + item + QLatin1Char(',') + v.join(QLatin1Char(',')))};
    return {};
}

Device::Outcome Device::HandleSet(const QStringList &f)
{
    // Handle has checked that f has at least three fields; values holds everything after the item
    // name.
    const QString &item = f[2];
    const QStringList values = f.mid(3);
    Outcome out{{}, item, {}, true};
    if (item == QLatin1String("SAVE")) {
        // Taken before Save, because afterwards nothing would be unsaved.
        const QStringList changed = FConfig.UnsavedItems();
        FConfig.Save();
        out.notes << QStringLiteral("settings stored") +
                         (changed.isEmpty() ? QStringLiteral(" (nothing changed)")
                                            : QStringLiteral(": ") + changed.join(QLatin1Char(' ')));
    } else if (item == QLatin1String("FACTORY")) {
        const QString pin = values.value(0);
        // A wrong PIN keeps the key, so it may be tried again; only success clears it, which
        // forces a new KEY request before the next reset.
        if (FKey.isEmpty()) {
            out.notes << QStringLiteral("factory reset refused: no key requested");
        } else if (pin != PinFor(FKey)) {
            out.notes << QStringLiteral("factory reset refused: wrong PIN ") + pin;
        } else {
            // Resets the current and stored values, the report switches and the WiFi NMEA flag,
            // but not the format count, the lamps or a fixed PIN.
            FConfig.FactoryReset();
            FReports.clear();
            FKey.clear();
            FWifiNmea = true;
            out.reboots = true;
            out.notes << QStringLiteral("factory reset done");
        }
    } else if (item == QLatin1String("SD") && values.value(0) == QLatin1String("FORMAT")) {
        // Only counts the request and leaves the configuration alone; any other SD value goes on
        // to the SD item's Set below.
        ++FFormatCount;
        out.notes << QStringLiteral("flash format started");
    } else if (item == QLatin1String("WIFI_CMD")) {
        // Length (hex), escape flag, then the text, which may itself contain commas.
        const QString text = values.mid(2).join(QLatin1Char(','));
        // The length is compared with the rejoined text: "WIFI_CMD,5,0,AT,OK" gives the text
        // "AT,OK", five characters, which matches the length 5.
        const bool valid = values.size() >= 3 && IsHexNumber(values[0]) &&
                           (values[1] == QLatin1String("0") || values[1] == QLatin1String("1"));
        if (!valid)
            out.notes << QStringLiteral("WiFi module command rejected: malformed");
        else if (int(values[0].toUInt(nullptr, 16)) != text.size())
            out.notes
                << QStringLiteral("WiFi module command rejected: length %1 for \"%2\"").arg(values[0], text);
        else
            out.notes << QStringLiteral("WiFi module command: ") + text;
    } else if (item == QLatin1String("WIFI_NMEA") &&
               (values.value(0) == QLatin1String("0") || values.value(0) == QLatin1String("1"))) {
        // The flag is kept outside ConfigStore, so SAVE does not store it and it never shows as
        // unsaved. Any value other than 0 or 1 falls through to Set, which refuses it because
        // WIFI_NMEA is not a table item.
        FWifiNmea = values[0] == QLatin1String("1");
        out.notes << (FWifiNmea ? QStringLiteral("NMEA to the WiFi module on")
                                : QStringLiteral("NMEA to the WiFi module off"));
    } else if (FConfig.Set(item, values)) {
        out.notes << QStringLiteral("%1 set to %2 (unsaved)")
                         .arg(item, FConfig.Current(item).join(QLatin1Char(',')));
    } else {
        out.notes << QStringLiteral("set of %1 rejected: %2").arg(item, values.join(QLatin1Char(',')));
    }
    return out;
}

Device::Outcome Device::HandleStandardSet(const QString &item, const QStringList &values)
{
    Outcome out{{}, item, {}, true};
    // The same logic as the last two branches of HandleSet, used for the two standard set
    // sentences.
    if (FConfig.Set(item, values))
        out.notes << QStringLiteral("%1 set to %2 (unsaved)")
                         .arg(item, FConfig.Current(item).join(QLatin1Char(',')));
    else
        out.notes << QStringLiteral("set of %1 rejected: %2").arg(item, values.join(QLatin1Char(',')));
    return out;
}

Device::Outcome Device::HandleDebug(const QStringList &f)
{
    static const QStringList known = {QStringLiteral("ADC"), QStringLiteral("LED"), QStringLiteral("SD"),
                                      QStringLiteral("SWITCH")};
    const QString &name = f[2];
    const QString state = f.value(3);
    Outcome out{{}, name, {}, true};
    // A missing state reads as an empty string and is refused like any value other than 0 or 1.
    if (!known.contains(name) || (state != QLatin1String("0") && state != QLatin1String("1"))) {
        out.notes << QStringLiteral("report switch rejected: ") + f.mid(2).join(QLatin1Char(','));
        return out;
    }
    // Removing first keeps at most one entry per name, so switching a report on twice does not add
    // it twice.
    FReports.removeAll(name);
    if (state == QLatin1String("1"))
        FReports << name;
    out.notes << QStringLiteral("%1 reports %2")
                     .arg(name, state == QLatin1String("1") ? QStringLiteral("on") : QStringLiteral("off"));
    return out;
}

void Device::SetLamp(LedBit bit, bool on)
{
    // LedBit values run from 0 to 7, so every mask fits in the low byte.
    const int mask = 1 << int(bit);
    FLamps = on ? (FLamps | mask) : (FLamps & ~mask);
}

int Device::Led() const
{
    // The scenario cannot drive OK or Silent directly: both are masked out and rebuilt, OK
    // whenever Error is clear and Silent from either SM flag. With Rx lit alone, FLamps 0x20 gives
    // 0x22.
    int led = FLamps & ~((1 << int(LedBit::OK)) | (1 << int(LedBit::Silent)));
    if (!(led & (1 << int(LedBit::Error))))
        led |= 1 << int(LedBit::OK);
    if (Silenced())
        led |= 1 << int(LedBit::Silent);
    return led;
}

QString Device::LedLine() const
{
    return Frame(QStringLiteral("PMRV,RES,LED,") + Hex(Led(), 2));
}

QString Device::AdcLine()
{
    // A little noise on the power readings, reproducible from the seed.
    const int fw = FDiag.PwrFw + int(FRandom() % 3) - 1;
    // Forward power moves by -1, 0 or +1 around its set value, while reflected power stays fixed.
    // Both are clamped at 0 and sent in hex, so a PwrFw of 40 goes out as 27, 28 or 29.
    const int rev = FDiag.PwrRev;
    QStringList f = {QStringLiteral("PMRV,RES,ADC"), Hex(qMax(fw, 0)), Hex(qMax(rev, 0)), Hex(FDiag.IdleVolt),
                     Hex(FDiag.TxVolt)};
    // RSSI 1 and 2, the three lock and threshold readings and two reserved values.
    f << Hex(0x3A + int(FRandom() % 4)) << Hex(0x38 + int(FRandom() % 4)) << QStringLiteral("1")
      << QStringLiteral("1") << Hex(0x20) << QStringLiteral("0") << QStringLiteral("0");
    // Temperature goes out in decimal, unlike the other readings; each call draws three values
    // from the shared generator.
    f << QString::number(FDiag.Temperature);
    return Frame(f.join(QLatin1Char(',')));
}

QString Device::MonHwLine() const
{
    // All readings go out in decimal except MonFlags, which goes out as two hex digits (0x05 gives
    // "05").
    return Frame(QStringLiteral("PMRV,RES,UBX_MON_HW,%1,%2,%3,%4,%5,%6")
                     .arg(FDiag.Noise)
                     .arg(FDiag.AGC)
                     .arg(FDiag.AntennaStatus)
                     .arg(FDiag.AntennaPower)
                     .arg(Hex(FDiag.MonFlags, 2))
                     .arg(FDiag.CWJamming));
}

QString Device::PinFor(const QString &key) const
{
    // A fixed PIN replaces the rule for every key.
    if (!FFixedPin.isEmpty())
        return FFixedPin;
    // Takes a position-weighted sum of the character codes and keeps its last four decimal digits,
    // zero-padded: for the key "AB", 1*65 + 2*66 = 197 gives "0197".
    unsigned sum = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        sum += unsigned(i + 1) * key[i].unicode();
    return QStringLiteral("%1").arg(sum % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace devsim
