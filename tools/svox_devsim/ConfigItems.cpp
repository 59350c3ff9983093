/*
 * Defines the table of configuration items, with a validation rule and a factory value for each
 * field, and a store that keeps two copies of every item's values: the ones in use and the ones
 * saved. Set and Assign both lead into Write, which checks every field it will touch before
 * changing any, so a rejected write leaves the item as it was. The constructor runs FactoryReset,
 * so every table item has a full value list from the start, and Write relies on that when it
 * indexes into it. LoadJson and ToJson move whole configurations in and out, LoadJson through
 * Assign.
 */
#include "ConfigItems.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace devsim {

namespace {

// The rule builders fill FieldRule in member order (kind, min, max, choices); Digits and Text put
// their length in max, which Accepts reads as the exact length and the longest length
// respectively.
FieldRule Flag()
{
    return {FieldKind::Flag, 0, 0, {}};
}
FieldRule Int(qint64 lo, qint64 hi)
{
    return {FieldKind::Int, lo, hi, {}};
}
FieldRule Digits(int n)
{
    return {FieldKind::Digits, 0, n, {}};
}
FieldRule Text(int maxLen)
{
    return {FieldKind::Text, 0, maxLen, {}};
}
FieldRule Choice(QStringList c)
{
    return {FieldKind::Choice, 0, 0, std::move(c)};
}

std::vector<FieldRule> Repeat(const FieldRule &r, int n)
{
    return std::vector<FieldRule>(n, r);
}

// Takes the first list by value so it can append to it and return it without touching the caller's
// list.
std::vector<FieldRule> Concat(std::vector<FieldRule> a, const std::vector<FieldRule> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Characters that would break the framing of a sentence.
bool IsPlainText(const QString &s)
{
    // Rejects control characters, anything outside printable ASCII and each listed delimiter; an
    // empty string passes.
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == ',' || u == '*' || u == '$' || u == '!' || u == '\\' || u == '^' ||
            u == '~')
            return false;
    }
    return true;
}

std::vector<ItemSpec> BuildItems()
{
    const auto port = Concat({Int(0, 2)}, Repeat(Flag(), 6)); // baud ordinal + six outputs
    // Each entry is name, field rules, settable count and defaults. The defaults need one value
    // per field because Write indexes the current list by field position. Where settable is below
    // the field count, the trailing fields (such as the hardware-switch flags of CPA and SM)
    // change only through Assign; a settable of 0, as for VER, PRODDATE and VSWR, makes Set refuse
    // the item.
    return {
        {QStringLiteral("SSD"),
         {Text(7), Text(20), Int(0, 511), Int(0, 511), Int(0, 63), Int(0, 63)},
         6,
         {QStringLiteral("DSIM7"), QStringLiteral("SIMULATED VESSEL"), QStringLiteral("8"),
          QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2")}},
        {QStringLiteral("VSD"), {Int(0, 255)}, 1, {QStringLiteral("37")}},
        {QStringLiteral("MMSI"), {Digits(9)}, 1, {QStringLiteral("211234560")}},
        // Vendor, unique id, serial number, part number, software and hardware version.
        {QStringLiteral("VER"),
         Repeat(Text(20), 6),
         0,
         {QStringLiteral("MRV"), QStringLiteral("00A1"), QStringLiteral("20240117"), QStringLiteral("SVOX-B"),
          QStringLiteral("2.1.4"), QStringLiteral("1.3")}},
        // Source, then NMEA 1, NMEA 3, USB, NMEA 2, WiFi, LAN, N2K.
        {QStringLiteral("GPSCONF"),
         Concat({Int(0, 9)}, Repeat(Int(0, 3), 7)),
         8,
         {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3"),
          QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}},
        // Distance (1/100 NM), time (min), set by setting, set by the hardware switch.
        {QStringLiteral("CPA"),
         {Int(0, 2147483647), Int(0, 2147483647), Flag(), Flag()},
         3,
         {QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0")}},
        {QStringLiteral("PRODDATE"), {Text(32)}, 0, {QStringLiteral("2024-01-17T09:30:00Z")}},
        {QStringLiteral("ANCHOR"),
         {Int(0, 9999), Flag(), Flag()},
         2,
         {QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("0")}},
        // Baud, then NMEA 1, NMEA 2, NMEA 3, USB, WiFi, LAN.
        {QStringLiteral("NMEA1"),
         port,
         7,
         {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}},
        {QStringLiteral("NMEA2"),
         port,
         7,
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}},
        {QStringLiteral("MUX"),
         port,
         7,
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}},
        // NMEA 1, NMEA 2, NMEA 3, WiFi, LAN.
        {QStringLiteral("USB"),
         Repeat(Flag(), 5),
         5,
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
          QStringLiteral("0")}},
        // Baud, then NMEA 1, NMEA 2, NMEA 3, USB, LAN.
        {QStringLiteral("WIFI_CONF"),
         Concat({Int(0, 2)}, Repeat(Flag(), 5)),
         6,
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("1"), QStringLiteral("0")}},
        // NMEA 1, NMEA 2, NMEA 3, USB, WiFi, N2K, LAN.
        {QStringLiteral("AIS_CONF"),
         Repeat(Flag(), 7),
         7,
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
          QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}},
        // "0" means alarm sentences go to the plotter outputs.
        {QStringLiteral("ALM"), {Flag()}, 1, {QStringLiteral("0")}},
        {QStringLiteral("VSWR"), {Text(8)}, 0, {QStringLiteral("1.4")}},
        // Limit 1, limit 2 (square of the range in NM, 65535 = off), enable mask.
        {QStringLiteral("NDFILT"),
         {Int(0, 65535), Int(0, 65535), Int(0, 3)},
         3,
         {QStringLiteral("65535"), QStringLiteral("65535"), QStringLiteral("0")}},
        {QStringLiteral("SD"),
         {Choice({QStringLiteral("LOG"), QStringLiteral("MSD")})},
         1,
         {QStringLiteral("LOG")}},
        {QStringLiteral("LOG"), {Flag()}, 1, {QStringLiteral("0")}},
        // Silenced by setting, silenced by the hardware switch.
        {QStringLiteral("SM"), {Flag(), Flag()}, 1, {QStringLiteral("0"), QStringLiteral("0")}},
        {QStringLiteral("SAIS"), {Flag()}, 1, {QStringLiteral("0")}},
    };
}

// Turns a scenario value into wire text: strings pass unchanged, booleans become "1" or "0" and
// integers their decimal form. Floating-point numbers, null, arrays and objects throw, so a nested
// array inside an item's array is refused.
QString JsonValueText(const nlohmann::json &v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    throw std::runtime_error("value is neither text, integer nor boolean");
}

} // namespace

bool FieldRule::Accepts(const QString &value) const
{
    switch (kind) {
    case FieldKind::Flag: return value == QLatin1String("0") || value == QLatin1String("1");
    // Only bare digits pass, so signs and spaces are refused. The ten-character cap keeps
    // toLongLong well inside qint64 and still admits 2147483647. Leading zeros are accepted:
    // "0040" reads as 40 and passes a 0..9999 rule.
    case FieldKind::Int: {
        if (value.isEmpty() || value.size() > 10)
            return false;
        for (QChar c : value)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const qint64 v = value.toLongLong();
        return v >= min && v <= max;
    }
    // max is the exact length, so an MMSI must be nine digits, leading zeros included.
    case FieldKind::Digits:
        if (value.size() != max)
            return false;
        for (QChar c : value)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    case FieldKind::Text: return value.size() <= max && IsPlainText(value);
    // Exact, case-sensitive match: "log" fails where "LOG" passes.
    case FieldKind::Choice: return choices.contains(value);
    }
    // Reached only for a kind value outside the listed cases.
    return false;
}

const std::vector<ItemSpec> &ConfigItems()
{
    // Built once, on the first call; FindItem hands out pointers into this vector, which stay
    // valid for the rest of the program.
    static const std::vector<ItemSpec> items = BuildItems();
    return items;
}

const ItemSpec *FindItem(const QString &name)
{
    // Linear search by exact name; returns nullptr for any name not in the table, e.g. KEY or LED.
    for (const ItemSpec &s : ConfigItems())
        if (s.name == name)
            return &s;
    return nullptr;
}

ConfigStore::ConfigStore()
{
    FactoryReset();
}

void ConfigStore::FactoryReset()
{
    // Clearing first drops any entry not in the table, and copying to FStored afterwards leaves
    // nothing unsaved.
    FCurrent.clear();
    for (const ItemSpec &s : ConfigItems())
        FCurrent.insert(s.name, s.defaults);
    FStored = FCurrent;
}

QString ConfigStore::Field(const QString &item, int index) const
{
    // An unknown item gives an empty list and an out-of-range index an empty string, so Flag then
    // reads false and Int reads 0.
    return FCurrent.value(item).value(index);
}

bool ConfigStore::Write(const QString &item, const QStringList &values, int count)
{
    const ItemSpec *spec = FindItem(item);
    // A count of 0 is how Set refuses a non-settable item; values beyond count are ignored, and
    // too few values is a failure.
    if (!spec || count == 0 || values.size() < count)
        return false;
    // Every field is checked before any is written, so a rejected call changes nothing.
    for (int i = 0; i < count; ++i)
        if (!spec->fields[i].Accepts(values[i]))
            return false;
    // FactoryReset gives every table item an entry with one slot per field, and Write only
    // replaces elements, so cur[i] stays in range for any count up to the field count.
    QStringList &cur = FCurrent[item];
    for (int i = 0; i < count; ++i) // integers are kept without leading zeros
        cur[i] = spec->fields[i].kind == FieldKind::Int ? QString::number(values[i].toLongLong()) : values[i];
    return true;
}

bool ConfigStore::Set(const QString &item, const QStringList &values)
{
    const ItemSpec *spec = FindItem(item);
    // Writes only the leading settable fields; the rest keep their values.
    return spec && Write(item, values, spec->settable);
}

bool ConfigStore::Assign(const QString &item, const QStringList &values)
{
    const ItemSpec *spec = FindItem(item);
    // Unlike Set, this needs the value count to match the field count exactly.
    return spec && values.size() == qsizetype(spec->fields.size()) &&
           Write(item, values, int(spec->fields.size()));
}

QStringList ConfigStore::UnsavedItems() const
{
    QStringList out;
    // Names come out in table order.
    for (const ItemSpec &s : ConfigItems())
        if (Unsaved(s.name))
            out << s.name;
    return out;
}

void ConfigStore::LoadJson(const nlohmann::json &items, bool asStored)
{
    if (!items.is_object())
        throw std::runtime_error("configuration must be an object of items");
    // Each item goes through Assign, and the first invalid one throws. Items before it stay
    // written to FCurrent, and FStored is untouched because the copy below is never reached. Items
    // absent from the object keep their values.
    for (const auto &[key, value] : items.items()) {
        const QString name = QString::fromStdString(key);
        QStringList values;
        // A lone value becomes a one-element list; an empty array yields no values and so fails
        // Assign.
        if (value.is_array())
            for (const auto &v : value)
                values << JsonValueText(v);
        else
            values << JsonValueText(value);
        if (!Assign(name, values))
            throw std::runtime_error("invalid configuration item " + key);
    }
    // The copy runs only after every item has passed, and it makes the loaded values both current
    // and saved, so none of them shows as unsaved.
    if (asStored)
        FStored = FCurrent;
}

nlohmann::json ConfigStore::ToJson(bool stored) const
{
    nlohmann::json out = nlohmann::json::object();
    // Every table item appears, each as an array of strings whatever its kind. All of these values
    // passed Accepts, so the output loads back through LoadJson.
    const auto &src = stored ? FStored : FCurrent;
    for (const ItemSpec &s : ConfigItems()) {
        nlohmann::json arr = nlohmann::json::array();
        for (const QString &v : src.value(s.name))
            arr.push_back(v.toStdString());
        out[s.name.toStdString()] = arr;
    }
    return out;
}

} // namespace devsim
