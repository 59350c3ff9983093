// Configuration copies: what the device reported goes into a file and comes back as the very
// set sentences that restore it; a file that is damaged, foreign, newer or for another model
// gives nothing to write.
#include "ConfigBackup.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeItems.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using enum TScanReq;

// Wraps the body into a full sentence, lets NMEA_Classify pick its type and split its fields, then
// decodes those fields for that type, giving the type-and-value pair that TakeReply consumes.
TReplyValue Decode(const QString &body)
{
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(NMEA_BuildSentence(body), fields);
    return {typ, NMEA_DecodeReply(typ, fields)};
}

// Each reply as the device sends it, and the set sentence that puts the same value back.
struct TItemCase {
    // The read-out item this reply answers, and the key for the copy's Items map.
    TScanReq Item;
    // Sentence body as the device sends it, before framing and checksum.
    const char *Reply;
    // Body that SetBody must produce after the value went through a file and back into settings.
    // It can be shorter than the reply: the CPA reply has four values but restores three, and the
    // SM reply "1,1" restores only "1".
    const char *Restore;
};

// One row per item, in the same order and number as ConfigBackup::Items() lists them, so a copy
// read from every row holds each item exactly once.
const TItemCase kItems[] = {
    {REQ_SSD, "AISSD,DSIM7,SIMULATED VESSEL,8,4,2,2,0,AI", "AISSD,DSIM7,SIMULATED VESSEL,8,4,2,2,0,AI"},
    {REQ_VSD, "AIVSD,37,,,,,,,,", "AIVSD,37,,,,,,,,"},
    {REQ_MMSI, "PMRV,RES,MMSI,211234560", "PMRV,SET,MMSI,211234560"},
    {REQ_GPS, "PMRV,RES,GPSCONF,0,3,0,3,1,2,3,1", "PMRV,SET,GPSCONF,0,3,0,3,1,2,3,1"},
    // Distance in hundredths of a mile, kept as such; the hardware switch is the device's own.
    {REQ_CPA, "PMRV,RES,CPA,27,10,1,0", "PMRV,SET,CPA,27,10,1"},
    {REQ_ANCHOR, "PMRV,RES,ANCHOR,40,0,1", "PMRV,SET,ANCHOR,40,0"},
    {REQ_NMEA1, "PMRV,RES,NMEA1,1,0,0,0,1,1,0", "PMRV,SET,NMEA1,1,0,0,0,1,1,0"},
    {REQ_NMEA2, "PMRV,RES,NMEA2,0,0,1,0,1,0,1", "PMRV,SET,NMEA2,0,0,1,0,1,0,1"},
    {REQ_MUX, "PMRV,RES,MUX,2,1,1,0,1,1,0", "PMRV,SET,MUX,2,1,1,0,1,1,0"},
    {REQ_USB, "PMRV,RES,USB,1,1,0,1,0", "PMRV,SET,USB,1,1,0,1,0"},
    {REQ_WIFI, "PMRV,RES,WIFI_CONF,1,1,1,0,1,0", "PMRV,SET,WIFI_CONF,1,1,1,0,1,0"},
    {REQ_AIS, "PMRV,RES,AIS_CONF,1,1,0,1,1,1,1", "PMRV,SET,AIS_CONF,1,1,0,1,1,1,1"},
    // "0" means alarm sentences go out; the model keeps the opposite sense.
    {REQ_ALM, "PMRV,RES,ALM,0", "PMRV,SET,ALM,0"},
    // 65535 is "no limit": the model's -1 must turn back into it.
    {REQ_NDFILT, "PMRV,RES,NDFILT,65535,9,2", "PMRV,SET,NDFILT,65535,9,2"},
    {REQ_SD, "PMRV,RES,SD,MSD", "PMRV,SET,SD,MSD"},
    {REQ_LOG, "PMRV,RES,LOG,1", "PMRV,SET,LOG,1"},
    {REQ_SIL, "PMRV,RES,SM,1,1", "PMRV,SET,SM,1"},
    {REQ_SAIS, "PMRV,RES,SAIS,1", "PMRV,SET,SAIS,1"},
};

// The test expects the serial number "20240117", the firmware "2.1.4" and the model kModel to come
// from this reply, and nothing else.
constexpr auto kVersionReply = "AIVER,1,1,AI,MRV,00A1,20240117,SVOX-B,2.1.4,1.3,";
// Model that Read must find in the file; any other model is refused.
constexpr auto kModel = "SVOX-B";

// Builds what a full read-out would leave: identity from the version reply, then every item reply,
// each of which TakeReply must accept. The time is fixed and in UTC so the file's date field can
// be compared exactly.
TConfigBackup DeviceAsRead()
{
    TConfigBackup device;
    EXPECT_TRUE(ConfigBackup::TakeReply(device, Decode(kVersionReply)));
    for (const TItemCase &c : kItems)
        EXPECT_TRUE(ConfigBackup::TakeReply(device, Decode(c.Reply))) << c.Reply;
    device.Date = QDateTime(QDate(2026, 12, 14), QTime(15, 30, 5), Qt::UTC);
    return device;
}

// Parses Write's bytes back into JSON, so tests can look at the file's keys rather than its text.
QJsonObject FileOf(const TConfigBackup &backup)
{
    return QJsonDocument::fromJson(ConfigBackup::Write(backup)).object();
}

// Serialises a possibly edited root, so Read sees a file changed in exactly one place.
QByteArray Bytes(const QJsonObject &root)
{
    return QJsonDocument(root).toJson();
}

} // namespace

// Both halves of the round trip: the copy read back equals what was reported. Each stored value,
// applied to settings, also yields the very set sentence that restores it.
TEST(ConfigBackup, ACopyRestoresExactlyWhatTheDeviceReported)
{
    const TConfigBackup device = DeviceAsRead();
    // One entry per item row; the version reply fills identity fields and adds no item.
    EXPECT_EQ(device.Items.size(), std::size(kItems));
    EXPECT_EQ(device.SerialNumber, "20240117");
    EXPECT_EQ(device.FirmwareVersion, "2.1.4");

    const TConfigBackupRead read = ConfigBackup::Read(ConfigBackup::Write(device), kModel);
    ASSERT_TRUE(read.Backup) << read.Error.toStdString();
    EXPECT_EQ(*read.Backup, device);
    // A copy compared with itself lists nothing, which Differences must hold for equal copies.
    EXPECT_TRUE(ConfigBackup::Differences(device, *read.Backup).isEmpty());

    for (const TItemCase &c : kItems) {
        // Fresh settings for each item, so an earlier item's values cannot show up in this item's
        // set body.
        TSVOX_Setting settings;
        ASSERT_TRUE(ConfigBackup::ApplyToSettings(c.Item, read.Backup->Items.at(c.Item), settings))
            << c.Reply;
        EXPECT_EQ(ExchangeItem(c.Item)->SetBody(settings), c.Restore);
    }
}

TEST(ConfigBackup, TheFileHoldsTheDevicesUnitsAndIdentity)
{
    // The file keeps the device's own text, not the model's values. CPA keeps three of its four
    // reply fields, and SSD six of its eight. NDFILT keeps 65535 rather than the model's -1.
    const QJsonObject root = FileOf(DeviceAsRead());
    EXPECT_EQ(root["format"].toString(), ConfigBackup::FormatName);
    EXPECT_EQ(root["version"].toInt(), ConfigBackup::Version);
    EXPECT_EQ(root["deviceModel"].toString(), kModel);
    EXPECT_EQ(root["date"].toString(), "2026-12-14T15:30:05Z");
    const QJsonObject items = root["items"].toObject();
    EXPECT_EQ(items["CPA"].toArray(), QJsonArray({"27", "10", "1"}));
    EXPECT_EQ(items["SSD"].toArray(), QJsonArray({"DSIM7", "SIMULATED VESSEL", "8", "4", "2", "2"}));
    EXPECT_EQ(items["NDFILT"].toArray(), QJsonArray({"65535", "9", "2"}));
}

// A copy keeps the items whose exchange rows have a backup rule, under the names files have
// always used; the restore table names every value of an item of several values.
TEST(ConfigBackup, ItemsKeepTheirFileNamesAndEveryValueIsNamed)
{
    // File names come from ItemName, in the order Items() yields them.
    QStringList names;
    for (TScanReq item : ConfigBackup::Items())
        names << ConfigBackup::ItemName(item);
    EXPECT_EQ(names, (QStringList{"SSD", "VSD", "MMSI", "GPS", "CPA", "ANCHOR", "NMEA1", "NMEA2", "MUX",
                                  "USB", "WIFI", "AIS", "ALM", "NDFILT", "SD", "LOG", "SIL", "SAIS"}));
    // The version reply only sets identity, so it has no item name and cannot appear under
    // "items".
    EXPECT_TRUE(ConfigBackup::ItemName(REQ_VER).isEmpty());

    // Counts the non-null entries of ValueNames per item. A one-value item names none, and a
    // several-value item names each value: CPA with three values needs three names, MMSI with one
    // needs zero.
    for (const auto &[item, values] : DeviceAsRead().Items) {
        const auto &valueNames = ExchangeItem(item)->ValueNames;
        const auto named =
            std::count_if(valueNames.begin(), valueNames.end(), [](const char *n) { return n; });
        EXPECT_EQ(named, values.size() == 1 ? 0 : values.size())
            << ConfigBackup::ItemName(item).toStdString();
    }
}

TEST(ConfigBackup, RefusedFilesGiveNothingToWrite)
{
    const QJsonObject good = FileOf(DeviceAsRead());
    // Copy of the good file with one top-level key replaced, so each case breaks just one rule.
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject root = good;
        root[key] = value;
        return Bytes(root);
    };
    // Same, but replaces one entry inside "items" and writes the items object back into the root.
    const auto withItem = [&good](const char *name, const QJsonValue &values) {
        QJsonObject root = good;
        QJsonObject items = root["items"].toObject();
        items[name] = values;
        root["items"] = items;
        return Bytes(root);
    };
    // Padding after the document keeps it well-formed: only its size is wrong.
    QByteArray oversized = Bytes(good);
    // MaxFileBytes spaces push the size past the limit whatever the document's own length is.
    oversized.append(QByteArray(ConfigBackup::MaxFileBytes, ' '));

    // Each case pairs a file with a text that the refusal message must contain.
    const struct {
        const char *Name;
        QByteArray Bytes;
        const char *Message;
    } cases[] = {
        {"cut short", Bytes(good).left(200), "damaged"},
        {"not JSON", "SSD=DSIM7", "damaged"},
        {"empty", "", "damaged"},
        {"another program's JSON", with("format", "something else"), "not a configuration copy"},
        {"no format", R"({"version":1})", "not a configuration copy"},
        {"newer version", with("version", 2), "newer version"},
        {"version as text", with("version", "1"), "format version"},
        {"version beyond any number", with("version", 1e300), "format version"},
        {"negative version", with("version", -1e300), "format version"},
        {"other model", with("deviceModel", "SVOX-A"),
         "\"SVOX-A\" device; the connected device is a \"SVOX-B\""},
        {"no model", with("deviceModel", ""), "identity"},
        {"bad date", with("date", "yesterday"), "date"},
        {"unknown item", withItem("TURBO", QJsonArray({"1"})), "unknown item \"TURBO\""},
        {"status item", withItem("VER", QJsonArray({"1"})), "unknown item \"VER\""},
        {"flag of 2", withItem("NMEA1", QJsonArray({"1", "0", "0", "0", "1", "2", "0"})), "NMEA1"},
        {"baud rate of 3", withItem("MUX", QJsonArray({"3", "1", "1", "0", "1", "1", "0"})), "MUX"},
        {"field missing", withItem("NMEA2", QJsonArray({"0", "0", "1", "0", "1", "0"})), "NMEA2"},
        {"field too many", withItem("SAIS", QJsonArray({"1", "1"})), "SAIS"},
        {"antenna A beyond 511", withItem("SSD", QJsonArray({"DSIM7", "X", "512", "4", "2", "2"})), "SSD"},
        {"comma in a call sign", withItem("SSD", QJsonArray({"D,7", "X", "8", "4", "2", "2"})), "SSD"},
        {"padding in a name", withItem("SSD", QJsonArray({"DSIM7", "X@@", "8", "4", "2", "2"})), "SSD"},
        // What the basic setup page would refuse: its rules hold for a file too.
        {"lower-case name", withItem("SSD", QJsonArray({"DSIM7", "pf7321", "8", "4", "2", "2"})), "SSD"},
        {"name of blanks", withItem("SSD", QJsonArray({"DSIM7", "   ", "8", "4", "2", "2"})), "SSD"},
        {"sign outside the alphabet",
         withItem("SSD", QJsonArray({"DSIM7", "LOWER {CASE} |", "8", "4", "2", "2"})), "SSD"},
        {"lower-case call sign", withItem("SSD", QJsonArray({"dsim7", "X", "8", "4", "2", "2"})), "SSD"},
        {"antenna C beyond 63", withItem("SSD", QJsonArray({"DSIM7", "X", "8", "4", "64", "2"})), "SSD"},
        {"distance not a number", withItem("CPA", QJsonArray({"abc", "10", "1"})), "CPA"},
        {"leading zero", withItem("ANCHOR", QJsonArray({"040", "0"})), "ANCHOR"},
        {"eight-digit MMSI", withItem("MMSI", QJsonArray({"21123456"})), "MMSI"},
        {"number instead of text", withItem("LOG", QJsonArray({1})), "LOG"},
        {"value not a list", withItem("LOG", "1"), "LOG"},
        {"GNSS source not internal", withItem("GPS", QJsonArray({"1", "3", "0", "3", "1", "2", "3", "1"})),
         "GPS"},
        {"no items", with("items", QJsonObject()), "no configuration items"},
        {"oversized", oversized, "larger than 256 KiB"},
    };
    // Every refused file yields no backup at all, rather than a partial one. The reason is matched
    // as a substring, so the wording around it may change.
    for (const auto &c : cases) {
        const TConfigBackupRead read = ConfigBackup::Read(c.Bytes, kModel);
        EXPECT_FALSE(read.Backup) << c.Name;
        EXPECT_TRUE(read.Error.contains(QLatin1String(c.Message)))
            << c.Name << ": " << read.Error.toStdString();
    }
    // Before the device has told its model, no file can be checked against it.
    EXPECT_FALSE(ConfigBackup::Read(Bytes(good), QString()).Backup);
}

TEST(ConfigBackup, DifferencesListChangedAndUnreadItemsInReadingOrder)
{
    const TConfigBackup file = DeviceAsRead();
    // The device side starts equal to the file, then gets three changes: a new SAIS value, a new
    // SSD name, and no NDFILT reply.
    TConfigBackup device = file;
    ConfigBackup::TakeReply(device, Decode("PMRV,RES,SAIS,0"));
    ConfigBackup::TakeReply(device, Decode("AISSD,DSIM7,OTHER NAME,8,4,2,2,0,AI"));
    device.Items.erase(REQ_NDFILT); // never answered

    // Rows come in reading order (SSD, NDFILT, SAIS), not in the order of the changes. Each row
    // shows the device's values, then the file's, joined with ", ". An item the device never
    // answered shows an empty device side.
    const QList<TConfigDifference> expected = {
        {REQ_SSD, "DSIM7, OTHER NAME, 8, 4, 2, 2", "DSIM7, SIMULATED VESSEL, 8, 4, 2, 2"},
        {REQ_NDFILT, "", "65535, 9, 2"},
        {REQ_SAIS, "0", "1"},
    };
    EXPECT_EQ(ConfigBackup::Differences(device, file), expected);
}
