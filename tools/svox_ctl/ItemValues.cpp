/*
 * Maps the page's short item names to the settings model through a table of rows. Each row holds a
 * key, the scanned item whose set sentence carries it, a rule in words, and one function to parse
 * a value and one to render it. Assign splits ITEM=VALUE and refuses mmsi. It then tries the
 * table, unless the key has a copy item's exact spelling, and otherwise falls back to
 * ConfigBackup's copy items. Lines rebuilds a model from a device's items and prints each item
 * either through its rows or as raw fields. Help lists the same rows and copy names.
 */
#include "ItemValues.h"

#include "AlarmUnits.h"
#include "Unit_SVOX.h"
#include "VesselDataRules.h"
#include "uMR_ExchangeItems.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

using enum TScanReq;
using Model = const TSVOX_Setting &;

const QString kOnOff = QStringLiteral("on or off");

// Ignores case and surrounding blanks; anything other than on/1 or off/0, the empty string
// included, gives nullopt, which the switch rows turn into a refusal.
std::optional<bool> OnOff(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v == u"on" || v == u"1")
        return true;
    if (v == u"off" || v == u"0")
        return false;
    return std::nullopt;
}

QString OnOffText(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// A value in metres may carry its unit.
QString WithoutMetres(const QString &value)
{
    const QString v = value.trimmed();
    // Only one trailing m, in either case, is removed, with blanks on both sides trimmed. "500 m"
    // gives "500", while "500mm" leaves "500m" for the caller's parser to refuse.
    return v.endsWith(u'm', Qt::CaseInsensitive) ? v.chopped(1).trimmed() : v;
}

// One short name: which item's set sentence carries it, its rule in words, and how its value
// goes into the model and comes out again. Apply returns false when the value breaks the rule;
// `message` may then hold the page's own words for it.
struct TKeyRow {
    // Matched case-insensitively in Assign, but printed exactly as written here by Lines and Help.
    const char *Key;
    // Several rows may share one item; Lines prints every row of an item, in table order.
    TScanReq Req;
    // Shown after "expected" in a refusal and as the second column of Help.
    const char *Rule;
    bool (*Apply)(const QString &value, TSVOX_Setting &model, QString &message);
    // Must render a form that Apply takes back, so the lines from Lines can be fed to Assign
    // again.
    QString (*Show)(Model model);
};

// Upper-cases the value before the check, so lower-case input is accepted. `text` is filled even
// on refusal, and only an empty message from TextError counts as success.
bool VesselText(const QString &value, int length, const char *label, QString &text, QString &message)
{
    text = value.toUpper();
    message = VesselDataRules::TextError(QLatin1String(label), text, length);
    return message.isEmpty();
}

// An on/off setting of the model; `Inverted` where the model keeps the opposite sense.
template <auto Setter, auto Getter, bool Inverted = false>
constexpr TKeyRow SwitchRow(const char *key, TScanReq req, const char *rule)
{
    // The setter receives `*on != Inverted`, so with Inverted true, "on" stores false. Show
    // applies the same flip, and the text round-trips.
    return {key, req, rule,
            [](const QString &v, TSVOX_Setting &m, QString &) {
                const std::optional<bool> on = OnOff(v);
                if (on)
                    (m.*Setter)(*on != Inverted);
                // A value that is not on or off leaves the model untouched and refuses.
                return on.has_value();
            },
            [](Model m) { return OnOffText((m.*Getter)() != Inverted); }};
}

// The table order fixes the order of lines within an item and the order of Help. For example,
// REQ_CPA prints cpa, cpa.distance, then cpa.time.
const TKeyRow kKeys[] = {
    {"name", REQ_SSD, "at most 20 of the letters A-Z, digits, blanks and \"#%&'()+-./:;<=>?[]_ (upper-cased)",
     [](const QString &v, TSVOX_Setting &m, QString &message) {
         QString text;
         if (!VesselText(v, VesselDataRules::NameLength, "name", text, message))
             return false;
         m.SetShipsName(text);
         return true;
     },
     [](Model m) { return m.ShipsName(); }},
    {"callsign", REQ_SSD,
     "at most 7 of the letters A-Z, digits, blanks and \"#%&'()+-./:;<=>?[]_ (upper-cased)",
     [](const QString &v, TSVOX_Setting &m, QString &message) {
         QString text;
         if (!VesselText(v, VesselDataRules::CallSignLength, "callsign", text, message))
             return false;
         m.SetCallSign(text);
         return true;
     },
     [](Model m) { return m.CallSign(); }},
    {"antenna", REQ_SSD, "A,B,C,D: whole metres from bow, stern, port, starboard, at most 511,511,63,63",
     [](const QString &v, TSVOX_Setting &m, QString &) {
         // An input such as "10,20,3,4" gives four parts; "10,20,3" or a fifth comma is refused
         // before any check. Empty parts stay and go to CheckAntenna.
         const QStringList parts = v.split(u',');
         if (parts.size() != 4)
             return false;
         std::array<QString, 4> abcd;
         for (int i = 0; i < 4; ++i)
             abcd[size_t(i)] = parts[i].trimmed();
         if (VesselDataRules::CheckAntenna(abcd) != VesselDataRules::TAntennaCheck::Ok)
             return false;
         // Stored as the page stores them: without leading zeros.
         m.SetDimension({QString::number(abcd[0].toInt()), QString::number(abcd[1].toInt()),
                         QString::number(abcd[2].toInt()), QString::number(abcd[3].toInt())});
         return true;
     },
     [](Model m) {
         const TAIS_GPS_Pos d = m.Dimension();
         // Joined without blanks, the same form Apply splits.
         return QStringList{d.A, d.B, d.C, d.D}.join(u',');
     }},
    {"type", REQ_VSD, "a vessel type of the page's list: 30, 34, 36, 37, 50, 51, 53 or 90",
     [](const QString &v, TSVOX_Setting &m, QString &) {
         // An empty input is refused explicitly, because an entry with nothing before its colon
         // would otherwise match it.
         const QString number = v.trimmed();
         for (const QString &entry : m.ShipTypList())
             if (!number.isEmpty() && entry.section(u':', 0, 0).trimmed() == number) {
                 m.SetShipTypItem(number.toInt());
                 return true;
             }
         return false;
     },
     [](Model m) { return QString::number(m.ShipTypItem()); }},
    SwitchRow<&TSVOX_Setting::SetCPA_en, &TSVOX_Setting::CPA_en>("cpa", REQ_CPA, "on or off"),
    {"cpa.distance", REQ_CPA, "metres, such as 500 or 277.80 (a trailing m is allowed)",
     [](const QString &v, TSVOX_Setting &m, QString &) {
         // The trailing m is stripped before conversion; a failed conversion leaves the model
         // unchanged.
         const std::optional<int32_t> units = AlarmUnits::CpaUnitsFromMetres(WithoutMetres(v));
         if (units)
             m.SetCPA(*units);
         return units.has_value();
     },
     [](Model m) { return AlarmUnits::CpaMetresText(m.CPA()) + u'm'; }},
    {"cpa.time", REQ_CPA, "whole minutes, such as 10",
     [](const QString &v, TSVOX_Setting &m, QString &) {
         // Unlike the distance, no unit is stripped here, so the raw text goes to TcpaMinutes.
         const std::optional<int32_t> minutes = AlarmUnits::TcpaMinutes(v);
         if (minutes)
             m.SetTCPA(*minutes);
         return minutes.has_value();
     },
     [](Model m) { return QString::number(m.TCPA()); }},
    SwitchRow<&TSVOX_Setting::SetAnchorAlarm_en, &TSVOX_Setting::AnchorAlarm_en>("anchor", REQ_ANCHOR,
                                                                                 "on or off"),
    {"anchor.radius", REQ_ANCHOR, "whole metres, at most four digits (a trailing m is allowed)",
     [](const QString &v, TSVOX_Setting &m, QString &) {
         // The page's field takes four digits.
         const QString radius = WithoutMetres(v);
         // The digit check runs before the length check. "9999" passes and "10000" is refused, so
         // toInt below cannot overflow.
         if (!AlarmUnits::RadiusDigitsOnly(radius) || radius.size() > 4)
             return false;
         m.SetAnchorRadius(radius.toInt());
         return true;
     },
     [](Model m) { return QString::number(m.AnchorRadius()) + u'm'; }},
    SwitchRow<&TSVOX_Setting::SetRxOnly_SW, &TSVOX_Setting::RxOnly_SW>(
        "silent", REQ_SIL, "on or off (on: receive only, no transmissions)"),
    SwitchRow<&TSVOX_Setting::SetSAIS_en, &TSVOX_Setting::SAIS_en>(
        "longrange", REQ_SAIS, "on or off (long-range AIS transmissions)"),
    // The model keeps the opposite sense: ALR_Sentence_en is set while the switch is off.
    SwitchRow<&TSVOX_Setting::SetALR_Sentence_en, &TSVOX_Setting::ALR_Sentence_en, true>(
        "plotter.alarm", REQ_ALM, "on or off (alarm sentences to the plotter outputs)"),
    {"flash", REQ_SD, "log or drive (the flash memory logs, or is a drive on USB)",
     [](const QString &v, TSVOX_Setting &m, QString &) {
         const QString use = v.trimmed().toLower();
         if (use != u"log" && use != u"drive")
             return false;
         // Only the two words reach this line; any other value was refused above.
         m.SetSD_Status(use == u"drive" ? TSVOX_SD_Status::sdDrive : TSVOX_SD_Status::sdLogging);
         return true;
     },
     [](Model m) {
         // Any status other than sdDrive prints as "log".
         return m.SD_Status() == TSVOX_SD_Status::sdDrive ? QStringLiteral("drive") : QStringLiteral("log");
     }},
    SwitchRow<&TSVOX_Setting::SetLogging_On, &TSVOX_Setting::Logging_On>(
        "logging", REQ_LOG, "on or off (data logging to the flash memory)"),
};

// Decides, in Lines and Help, whether an item is shown through its short names or as raw fields.
bool HasKeys(TScanReq item)
{
    return std::any_of(std::begin(kKeys), std::end(kKeys),
                       [item](const TKeyRow &row) { return row.Req == item; });
}

// The copy's items that no short name covers, and the ones that do, by their name in a file.
std::optional<TScanReq> CopyItem(const QString &name)
{
    // Case-insensitive match; the first item in Items order wins.
    for (TScanReq item : ConfigBackup::Items())
        if (ConfigBackup::ItemName(item).compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return std::nullopt;
}

QString Refusal(const QString &item, const QString &rule, const QString &message)
{
    // Example: "anchor.radius: refused, expected whole metres..." with the page's message appended
    // in parentheses only when there is one.
    QString text = QStringLiteral("%1: refused, expected %2").arg(item, rule);
    if (!message.isEmpty())
        text += QStringLiteral(" (%1)").arg(message);
    return text;
}

} // namespace

namespace ItemValues {

std::variant<TScanReq, QString> Assign(const QString &assignment, TSVOX_Setting &model)
{
    const qsizetype equals = assignment.indexOf(u'=');
    // Both a missing '=' (-1) and an empty key (0) are refused; the echoed input is clipped to 40
    // characters.
    if (equals <= 0)
        return QStringLiteral("\"%1\": expected ITEM=VALUE").arg(assignment.left(40));
    const QString key = assignment.left(equals).trimmed();
    // The value is not trimmed here; each row trims as it needs, and copy fields keep their
    // blanks.
    const QString value = assignment.mid(equals + 1);
    // Checked before the table and the copy lookup, in any case, so neither path can write the
    // MMSI.
    if (key.compare(QLatin1String("mmsi"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("mmsi: refused, the MMSI is written only on a device that has none, with "
                              "--mmsi N --confirm-mmsi N");
    // A copy's item name in its own spelling ("CPA", "ANCHOR") is the copy's form, not the page's
    // short name of the same letters.
    const std::optional<TScanReq> copy = CopyItem(key);
    for (const TKeyRow &row : kKeys) {
        // The row is skipped when the key differs, and also when the key has a copy item's exact
        // spelling, which then falls through to the copy path below.
        if (key.compare(QLatin1String(row.Key), Qt::CaseInsensitive) != 0 ||
            (copy && key == ConfigBackup::ItemName(*copy)))
            continue;
        QString message;
        if (!row.Apply(value, model, message))
            return Refusal(QLatin1String(row.Key), QLatin1String(row.Rule), message);
        // The item tells the caller which set sentence the change travels in.
        return row.Req;
    }
    // REQ_MMSI is excluded here too, should its copy name be typed.
    if (const std::optional<TScanReq> item = copy; item && *item != REQ_MMSI) {
        // The value is split on commas without trimming, the same form Lines joins.
        if (!ConfigBackup::ApplyToSettings(*item, value.split(u','), model))
            return Refusal(
                ConfigBackup::ItemName(*item),
                QStringLiteral("the value fields of its set sentence as a configuration copy holds "
                               "them, within the rules of the page that edits it (%1)")
                    .arg(QLatin1String(ExchangeItem(*item)->Label)),
                QString());
        return *item;
    }
    // The key is clipped to 40 characters.
    return QStringLiteral("\"%1\": no such item (svox_ctl set --help lists them)").arg(key.left(40));
}

std::optional<TScanReq> HardwareSwitchItem(const QString &assignment)
{
    // The text before the first '=', or the whole string when there is none. Only the bare switch
    // keys match, so "cpa.distance" gives nullopt.
    const QString key = assignment.section(u'=', 0, 0).trimmed();
    for (const auto &[name, item] : {std::pair{"cpa", REQ_CPA}, std::pair{"anchor", REQ_ANCHOR}})
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return item;
    return std::nullopt;
}

QStringList Lines(const TConfigBackup &device)
{
    // A fresh model, filled from every item the device holds, so each row's Show reads the
    // device's values. ApplyToSettings' result is ignored here.
    TSVOX_Setting model;
    for (const auto &[item, values] : device.Items)
        ConfigBackup::ApplyToSettings(item, values, model);
    QStringList lines;
    // Walks Items order and skips items the device does not hold, so lines follow the reading
    // order.
    for (TScanReq item : ConfigBackup::Items()) {
        const auto values = device.Items.find(item);
        if (values == device.Items.end())
            continue;
        if (item == REQ_MMSI) {
            // The MMSI keeps its raw fields.
            lines << QStringLiteral("mmsi=") + values->second.join(u',');
        } else if (HasKeys(item)) {
            // Prints every row of the item, in table order.
            for (const TKeyRow &row : kKeys)
                if (row.Req == item)
                    lines << QLatin1String(row.Key) + u'=' + row.Show(model);
        } else {
            // Raw fields joined with commas, as Assign's copy path splits them.
            lines << ConfigBackup::ItemName(item) + u'=' + values->second.join(u',');
        }
    }
    return lines;
}

QString Help()
{
    QString text;
    for (const TKeyRow &row : kKeys)
        text += QStringLiteral("  %1  %2\n").arg(QLatin1String(row.Key), -14).arg(QLatin1String(row.Rule));
    QStringList copyItems;
    for (TScanReq item : ConfigBackup::Items())
        if (item != REQ_MMSI && !HasKeys(item))
            copyItems << ConfigBackup::ItemName(item);
    // All such names go on one line, joined by '|'.
    text += QStringLiteral("  %1  the value fields of the item's set sentence, as `read` prints them\n")
                .arg(copyItems.join(u'|'), -14);
    text += QStringLiteral("  (every item of a configuration copy is taken by its name in the file too)\n");
    return text;
}

} // namespace ItemValues
