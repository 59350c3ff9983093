#pragma once
// A copy of the device's configuration in a file, so that an installer's changes can be undone.
// Each configuration item is kept as the value fields of its set sentence, built from the
// device's reply with the same encoders a save uses: the file holds the device's own units
// (routing flags, filter limits, hundredths of a mile), never page texts that round. Reading a
// file back checks every field with the protocol's own decoders and encoders; a file that
// fails any check yields nothing to write. QtCore only; no I/O.
#include "uMR_NMEA_Items.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class TReqSet;
class TSVOX_Setting;

// The device's configuration: who it is and the value fields of each item read so far.
struct TConfigBackup {
    QString DeviceModel;
    QString SerialNumber;
    QString FirmwareVersion;
    QDateTime Date; // UTC; when the copy was taken
    std::map<TScanReq, QStringList> Items;
    bool operator==(const TConfigBackup &) const = default;
};

// One item whose values differ between the device and a file.
struct TConfigDifference {
    TScanReq Item = TScanReq::NONE;
    QString DeviceValue; // empty when the device's value has not been read
    QString FileValue;
    bool operator==(const TConfigDifference &) const = default;
};

// The outcome of reading a file: the copy, or why it was refused.
struct TConfigBackupRead {
    std::optional<TConfigBackup> Backup;
    QString Error;
};

namespace ConfigBackup {

inline constexpr auto FormatName = "SVOX_ProgTool configuration";
inline constexpr int Version = 1;
// A copy of every item is a few kilobytes; anything far larger is not one of ours.
inline constexpr qsizetype MaxFileBytes = 256 * 1024;

// What the operator is told, by the window and by svox_ctl.
inline constexpr auto SavedText = "Device configuration saved.";
inline constexpr auto NothingReadText = "The device's configuration has not been read: nothing to save.";
inline constexpr auto SameText = "The device already holds the configuration of this file.";
// Before the labels of the items the device did not report in its read-out.
inline constexpr auto NotReportedText = "The device did not report: ";
// A copy saved without them.
inline constexpr auto SavedExceptText = "Device configuration saved, except what the device did not report: ";

// The items a copy holds, in the order of the request items: every item whose exchange row has
// a backup rule, i.e. every configuration item with a set sentence. The MMSI is among them, to
// be shown; a restore never sends it.
const QList<TScanReq> &Items();
// The item's name in a file ("SSD", "NMEA1"), its row's backup key; empty for an item a copy
// does not keep.
QString ItemName(TScanReq item);
// What an item means to the operator, as every message names it (ExchangeItemLabel).
QString ItemLabel(TScanReq item);

// The labels of `items` (default: every item a copy holds) that `device` lacks, joined by ", ";
// empty when it holds them all.
QString NotReported(const TConfigBackup &device, const QList<TScanReq> &items = Items());

// Takes what a reply tells about the device: an item's values, or the identity from the
// version reply. False when the reply is neither.
bool TakeReply(TConfigBackup &device, const TReplyValue &reply);

// The file's text; `Date` goes out as UTC in ISO 8601.
QByteArray Write(const TConfigBackup &backup);
// Reads and checks a file for the connected device, whose model is `connectedModel`.
TConfigBackupRead Read(const QByteArray &bytes, const QString &connectedModel);

// The items of `file` whose values the device does not hold, in the order of Items().
QList<TConfigDifference> Differences(const TConfigBackup &device, const TConfigBackup &file);

// Puts an item's values (as Read accepted them) into the settings model, from which the
// save sequence builds the same set sentence. False when they do not make a valid item.
bool ApplyToSettings(TScanReq item, const QStringList &values, TSVOX_Setting &settings);

// A restore of `items` of `file`: puts their values into the settings model and gives the save
// job that writes them. The MMSI is the vessel's identity and never part of it (only the basic
// setup page writes it), nor an item whose values do not make a valid item.
TReqSet RestoreJob(const TConfigBackup &file, const QList<TScanReq> &items, TSVOX_Setting &settings);
// The wait before the first step of a save of `job`: routing and port settings reconfigure the
// device's ports, so their save waits first, as the Interfaces page's does.
int32_t FirstSaveInterval(const TReqSet &job);

} // namespace ConfigBackup
