/*
 * Keeps a device's configuration as the value fields of each item's set sentence, writes them to a
 * versioned JSON file, and reads such a file back. TakeReply fills a TConfigBackup from replies:
 * each reply goes through the item's ToModel into a scratch model, and ValuesOf takes the set
 * sentence's fields back out. Read checks size, JSON, format, version, identity and model before
 * ReadItems validates every item through DecodeValues. DecodeValues rebuilds a reply from the
 * values, decodes it, and requires the same values back. Differences, ApplyToSettings and
 * RestoreJob then turn an accepted file into settings and a save job.
 */
#include "ConfigBackup.h"

#include "Unit_SVOX.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ExchangeTiming.h"
#include "uMR_ScanSequencer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <variant>

namespace {

using enum TScanReq;
using Values = const QStringList &;

// Bounds of what a file may hold, beyond what each item checks: the longest value of any item
// is the 20-character ship name, the longest item has eight fields.
constexpr qsizetype kMaxValueLength = 20;
// Caps how many values one item may list before any decoding is tried.
constexpr qsizetype kMaxFields = 16;
// Header texts longer than this are refused, and Shown cuts texts quoted in messages to the same
// length.
constexpr qsizetype kMaxHeaderLength = 64;

// The exchange row of a kept item; nullptr for an item a copy does not keep.
const TExchangeItem *RowOf(TScanReq item)
{
    const TExchangeItem *row = ExchangeItem(item);
    // Null when ExchangeItem knows no row, or when the row's backup key is null.
    return row && row->Backup.Key ? row : nullptr;
}

// The fields of the item's set sentence from the model, and how many of them name the
// sentence ("PMRV,SET,NMEA1" or "AISSD"). Raises ENMEA_Error as the encoders do.
QStringList SetFields(TScanReq item, const TSVOX_Setting &settings, qsizetype &head)
{
    // For example "PMRV,SET,NMEA1,…" gives a head of 3 and "AISSD,…" a head of 1. split always
    // yields at least one element, so first() has something to read.
    const QStringList fields = ExchangeItem(item)->SetBody(settings).split(u',');
    head = fields.first() == u"PMRV" ? 3 : 1;
    return fields;
}

std::optional<QStringList> ValuesOf(const TExchangeItem &row, const TSVOX_Setting &settings)
{
    try {
        qsizetype head = 0;
        const QStringList fields = SetFields(row.Req, settings, head);
        // Takes Backup.Fields fields after the name, or all the rest when the row gives no count
        // (-1). With a head of 3 and four fields, indices 3 to 6 are kept and any read-only fields
        // after them are dropped.
        return fields.mid(head, row.Backup.Fields > 0 ? row.Backup.Fields : -1);
    } catch (const ENMEA_Error &) {
        return std::nullopt;
    }
}

bool PlainText(const QString &value)
{
    // Allows at most 20 characters, each printable ASCII from space to tilde; any control or
    // non-ASCII character fails the value.
    return value.size() <= kMaxValueLength &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

// The record the values stand for, when they are exactly what the save sequence would send for
// it. The values go through the device's own reply format: the classifier and the item's
// decoder read them, and the record must give the same values again, so a field the decoder
// would read as a default or another value is caught. Padding stands in for the read-only
// fields a reply carries after the settable ones (the hardware switches).
std::optional<TReplyRecord> DecodeValues(const TExchangeItem &row, Values values)
{
    if (values.isEmpty() || values.size() > kMaxFields ||
        !std::all_of(values.begin(), values.end(), PlainText))
        return std::nullopt;
    try {
        qsizetype head = 0;
        // Only the name fields of an empty model's set sentence are kept; for a PMRV sentence the
        // second field becomes "RES", so "PMRV,SET,NMEA1" is read as a reply.
        QStringList fields = SetFields(row.Req, TSVOX_Setting(), head).mid(0, head);
        if (head == 3)
            fields[1] = QStringLiteral("RES");
        // The four "0" fields are the padding the comment above describes.
        fields << values << QStringList(4, QStringLiteral("0"));
        QStringList decoded;
        const TNMEA_Typ typ = NMEA_Classify(NMEA_BuildSentence(fields.join(u',')), decoded);
        // The rebuilt sentence must classify as a reply of this same item; values that make it
        // read as another sentence are refused.
        if (NMEA_ReplyItem(typ) != row.Req)
            return std::nullopt;
        const TReplyRecord record = NMEA_DecodeReply(typ, decoded);
        TSVOX_Setting scratch;
        row.ToModel(record, scratch);
        // The round trip catches values the decoder does not keep: if "abc" decoded as 0, ValuesOf
        // would give "0" and the item is refused. The row's own range check, when it has one, runs
        // last.
        if (ValuesOf(row, scratch) != values || (row.Backup.InRange && !row.Backup.InRange(values)))
            return std::nullopt;
        return record;
    } catch (const ENMEA_Error &) {
        return std::nullopt;
    }
}

QString Shown(const QString &text)
{
    // Limits a file's text quoted in a message to the header length.
    return text.left(kMaxHeaderLength);
}

std::optional<QString> HeaderText(const QJsonObject &root, const char *key)
{
    const QJsonValue v = root.value(QLatin1String(key));
    // A missing key, a non-string or an over-long text all give nothing, which Read reports as a
    // missing identity.
    if (!v.isString() || v.toString().size() > kMaxHeaderLength)
        return std::nullopt;
    return v.toString();
}

// The items of a file; an error text when any is unknown or invalid.
std::variant<std::map<TScanReq, QStringList>, QString> ReadItems(const QJsonValue &json)
{
    const QString damaged = QStringLiteral("The file is damaged: %1.");
    // An items value that is not an object, or an empty object, means the file holds nothing to
    // restore.
    if (!json.isObject() || json.toObject().isEmpty())
        return damaged.arg(QStringLiteral("it holds no configuration items"));
    std::map<TScanReq, QStringList> items;
    const QJsonObject object = json.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const TScanReq *item = nullptr;
        // Matches names exactly and case-sensitively against every item a copy keeps.
        for (const TScanReq &known : ConfigBackup::Items())
            if (ConfigBackup::ItemName(known) == it.key())
                item = &known;
        if (!item)
            return QStringLiteral("The file holds an unknown item \"%1\".").arg(Shown(it.key()));
        // toArray gives an empty array for a non-array, so allText also tests isArray.
        const QJsonArray array = it.value().toArray();
        const bool allText =
            it.value().isArray() &&
            std::all_of(array.begin(), array.end(), [](const QJsonValue &v) { return v.isString(); });
        QStringList values;
        for (const QJsonValue &v : array)
            values << v.toString();
        // RowOf cannot be null here, because the item came from Items(), which holds only items
        // with a backup row.
        if (!allText || !DecodeValues(*RowOf(*item), values))
            return QStringLiteral("The item %1 of the file holds invalid values.").arg(it.key());
        items[*item] = values;
    }
    return items;
}

} // namespace

namespace ConfigBackup {

const QList<TScanReq> &Items()
{
    // Built once on first use; the order is the enum order, and only items with a backup row are
    // kept.
    static const QList<TScanReq> items = [] {
        QList<TScanReq> list;
        for (int i = 0; i < SCAN_REQ_COUNT; ++i)
            if (RowOf(TScanReq(i)))
                list << TScanReq(i);
        return list;
    }();
    return items;
}

QString ItemName(TScanReq item)
{
    const TExchangeItem *row = RowOf(item);
    return row ? QString::fromLatin1(row->Backup.Key) : QString();
}

QString ItemLabel(TScanReq item)
{
    // Every item a copy keeps has a label (checked where the rows are defined).
    return ExchangeItemLabel(item);
}

QString NotReported(const TConfigBackup &device, const QList<TScanReq> &items)
{
    QStringList labels;
    // Labels follow the order of `items`.
    for (TScanReq item : items)
        if (!device.Items.contains(item))
            labels << ItemLabel(item);
    return labels.join(QStringLiteral(", "));
}

bool TakeReply(TConfigBackup &device, const TReplyValue &reply)
{
    const std::optional<TScanReq> item = NMEA_ReplyItem(reply.NTyp);
    // Replies of no known item and replies without a decoded record are ignored.
    if (!item || std::holds_alternative<std::monostate>(reply.Record))
        return false;
    // The version reply fills only the identity and adds nothing to Items.
    if (*item == REQ_VER) {
        const auto &ver = std::get<TNMEA_VER>(reply.Record);
        device.DeviceModel = ver.PartNo;
        device.SerialNumber = ver.SerNo;
        device.FirmwareVersion = ver.SWver;
        return true;
    }
    const TExchangeItem *row = RowOf(*item);
    if (!row)
        return false;
    TSVOX_Setting scratch;
    // Going through a scratch model stores exactly the fields a save would send for this reply.
    row->ToModel(reply.Record, scratch);
    const std::optional<QStringList> values = ValuesOf(*row, scratch);
    if (!values)
        return false;
    device.Items[*item] = *values;
    return true;
}

QByteArray Write(const TConfigBackup &backup)
{
    QJsonObject items;
    // QJsonObject keeps its keys sorted, so items appear in the file ordered by name.
    for (const auto &[item, values] : backup.Items)
        items.insert(ItemName(item), QJsonArray::fromStringList(values));
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(FormatName)},
        {QStringLiteral("version"), Version},
        {QStringLiteral("deviceModel"), backup.DeviceModel},
        {QStringLiteral("serialNumber"), backup.SerialNumber},
        {QStringLiteral("firmwareVersion"), backup.FirmwareVersion},
        {QStringLiteral("date"), backup.Date.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("items"), items},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

TConfigBackupRead Read(const QByteArray &bytes, const QString &connectedModel)
{
    const auto refused = [](const QString &why) { return TConfigBackupRead{std::nullopt, why}; };
    // The size is checked before parsing, so an oversized file is never parsed.
    if (bytes.size() > MaxFileBytes)
        return refused(QStringLiteral("The file is larger than %1 KiB: it is not a configuration copy.")
                           .arg(MaxFileBytes / 1024));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(
            QStringLiteral("The file is damaged: %1 at byte %2.").arg(error.errorString()).arg(error.offset));
    // A document whose root is an array gives an empty object here and fails the format test.
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(FormatName))
        return refused(QStringLiteral("The file is not a configuration copy of this tool."));
    const QJsonValue version = root.value(QStringLiteral("version"));
    const double number = version.toDouble(-1);
    // The range first: a number far outside it has no whole value to compare with.
    if (!version.isDouble() || !(number >= 1 && number <= 1e9) || number != double(qint64(number)))
        return refused(QStringLiteral("The file is damaged: its format version is not valid."));
    if (number > Version)
        return refused(QStringLiteral("The file was written by a newer version of this tool (format "
                                      "version %1; this version reads up to %2).")
                           .arg(qint64(number))
                           .arg(Version));

    TConfigBackup backup;
    const auto model = HeaderText(root, "deviceModel");
    const auto serial = HeaderText(root, "serialNumber");
    const auto firmware = HeaderText(root, "firmwareVersion");
    const auto date = HeaderText(root, "date");
    // The model must be present and non-empty; serial, firmware and date must be present but may
    // be empty, and an empty date then fails as invalid.
    if (!model || model->isEmpty() || !serial || !firmware || !date)
        return refused(QStringLiteral("The file is damaged: the device's identity is missing."));
    backup.DeviceModel = *model;
    backup.SerialNumber = *serial;
    backup.FirmwareVersion = *firmware;
    backup.Date = QDateTime::fromString(*date, Qt::ISODate).toUTC();
    if (!backup.Date.isValid())
        return refused(QStringLiteral("The file is damaged: its date is not valid."));
    // Without the connected model the copy cannot be matched, so it is refused rather than assumed
    // to fit.
    if (connectedModel.isEmpty())
        return refused(QStringLiteral("The connected device has not reported its model; the copy of a "
                                      "\"%1\" cannot be checked against it.")
                           .arg(backup.DeviceModel));
    // The models must match exactly, case included; only the connected model is cut by Shown,
    // since the file's model is already at most 64 characters.
    if (backup.DeviceModel != connectedModel)
        return refused(QStringLiteral("The file is a copy of a \"%1\" device; the connected device is a "
                                      "\"%2\". Nothing was written.")
                           .arg(backup.DeviceModel, Shown(connectedModel)));

    auto items = ReadItems(root.value(QStringLiteral("items")));
    if (const QString *why = std::get_if<QString>(&items))
        return refused(*why);
    // Items are taken only after every item of the file has passed, so a refused file yields no
    // partial copy.
    backup.Items = std::move(std::get<0>(items));
    return {std::move(backup), QString()};
}

QList<TConfigDifference> Differences(const TConfigBackup &device, const TConfigBackup &file)
{
    QList<TConfigDifference> out;
    // Items of the file are walked in Items() order; items the file lacks are skipped, and items
    // the device has not reported show an empty device value.
    for (TScanReq item : Items()) {
        const auto inFile = file.Items.find(item);
        if (inFile == file.Items.end())
            continue;
        const auto onDevice = device.Items.find(item);
        if (onDevice != device.Items.end() && onDevice->second == inFile->second)
            continue;
        const QString shownDevice =
            onDevice == device.Items.end() ? QString() : onDevice->second.join(QStringLiteral(", "));
        out << TConfigDifference{item, shownDevice, inFile->second.join(QStringLiteral(", "))};
    }
    return out;
}

bool ApplyToSettings(TScanReq item, const QStringList &values, TSVOX_Setting &settings)
{
    const TExchangeItem *row = RowOf(item);
    // The values are checked again through DecodeValues, so values that Read never accepted also
    // give false and leave the settings untouched.
    const std::optional<TReplyRecord> record = row ? DecodeValues(*row, values) : std::nullopt;
    if (!record)
        return false;
    row->ToModel(*record, settings);
    return true;
}

TReqSet RestoreJob(const TConfigBackup &file, const QList<TScanReq> &items, TSVOX_Setting &settings)
{
    TReqSet job;
    for (TScanReq item : items) {
        const auto values = file.Items.find(item);
        // Items missing from the file, or whose values fail, are left out of the job silently; the
        // settings change only for the items that pass.
        if (item != REQ_MMSI && values != file.Items.end() && ApplyToSettings(item, values->second, settings))
            job.Include(item);
    }
    return job;
}

int32_t FirstSaveInterval(const TReqSet &job)
{
    // The longer ports wait is used when any item of the job is among ReqSets::Interfaces.
    return job.Overlaps(ReqSets::Interfaces) ? ExchangeInterval::PortsSave : ExchangeInterval::PageReRead;
}

} // namespace ConfigBackup
