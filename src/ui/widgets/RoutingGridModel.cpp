#include "RoutingGridModel.h"

namespace {

using G = TRoutingGridModel;

// The output each column stands for, in the device record and in the settings model.
struct TColumnField {
    int Column;
    bool TNMEA_OUTPUT::*Wire;
    bool TSVOX_OUTPUT::*Model;
    TNMEA_GPS_SENTENCE TNMEA_GPS_OUTPUT::*GpsWire;
    TSVOX_GPS_Sentences TSVOX_GPS_OUTPUT::*GpsModel;
};

constexpr TColumnField kColumns[] = {
    {G::ColNMEA1, &TNMEA_OUTPUT::toNMEA_1, &TSVOX_OUTPUT::toNMEA_1, &TNMEA_GPS_OUTPUT::toNMEA_1,
     &TSVOX_GPS_OUTPUT::toNMEA_1},
    {G::ColNMEA2, &TNMEA_OUTPUT::toNMEA_2, &TSVOX_OUTPUT::toNMEA_2, &TNMEA_GPS_OUTPUT::toNMEA_2,
     &TSVOX_GPS_OUTPUT::toNMEA_2},
    {G::ColNMEA3, &TNMEA_OUTPUT::toNMEA_3, &TSVOX_OUTPUT::toNMEA_3, &TNMEA_GPS_OUTPUT::toNMEA_3,
     &TSVOX_GPS_OUTPUT::toNMEA_3},
    {G::ColN2K, &TNMEA_OUTPUT::toN2K, &TSVOX_OUTPUT::toN2K, &TNMEA_GPS_OUTPUT::toN2K,
     &TSVOX_GPS_OUTPUT::toN2K},
    {G::ColUSB, &TNMEA_OUTPUT::toUSB, &TSVOX_OUTPUT::toUSB, &TNMEA_GPS_OUTPUT::toUSB,
     &TSVOX_GPS_OUTPUT::toUSB},
    {G::ColWiFi, &TNMEA_OUTPUT::toWIFI, &TSVOX_OUTPUT::toWiFi, &TNMEA_GPS_OUTPUT::toWIFI,
     &TSVOX_GPS_OUTPUT::toWiFi},
};

const char *const kRowTitles[G::RowCount] = {
    "NMEA 1 Input", "NMEA 2 Input", "NMEA 3 Input", "USB", "WiFi", "AIS", "GPS", "AIS Distance Filter", ""};
const char *const kColumnTitles[G::ColumnCount] = {"Input / Data", "",    "",    "NMEA 1", "NMEA 2",
                                                   "NMEA 3",       "N2K", "USB", "WiFi"};

// The cells with a fixed "-": no input is passed to NMEA 2000, and an input does not go back
// to the link it came from.
bool Fixed(int row, int column)
{
    if (column == G::ColN2K)
        return row >= G::RowNMEA1 && row <= G::RowWiFi;
    return (row == G::RowUSB && column == G::ColUSB) || (row == G::RowWiFi && column == G::ColWiFi);
}

bool InRange(int row, int column)
{
    return row >= 0 && row < G::RowCount && column >= 0 && column < G::ColumnCount;
}

} // namespace

TRoutingGridModel::TRoutingGridModel(QObject *parent) : QAbstractTableModel(parent) {}

bool TRoutingGridModel::Clickable(int row, int column)
{
    return row >= RowNMEA1 && row <= RowGPS && column >= ColNMEA1 && column <= ColWiFi && !Fixed(row, column);
}

void TRoutingGridModel::SetOn(int row, int column, bool on)
{
    if (!Clickable(row, column) || FOn[row][column] == on)
        return;
    FOn[row][column] = on;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::CheckStateRole, Qt::AccessibleTextRole});
}

bool TRoutingGridModel::Toggle(int row, int column)
{
    if (!Clickable(row, column))
        return false;
    SetOn(row, column, !FOn[row][column]);
    return true;
}

void TRoutingGridModel::ShowOutput(int row, const TNMEA_OUTPUT &out)
{
    for (const TColumnField &c : kColumns)
        SetOn(row, c.Column, out.*c.Wire);
}

void TRoutingGridModel::ShowGps(const TNMEA_GPS_OUTPUT &gps)
{
    for (const TColumnField &c : kColumns)
        SetOn(RowGPS, c.Column, gps.*c.GpsWire != TNMEA_GPS_SENTENCE::gpsOUT_NONE);
}

TSVOX_OUTPUT TRoutingGridModel::Output(int row, const TSVOX_OUTPUT &kept) const
{
    TSVOX_OUTPUT out = kept;
    for (const TColumnField &c : kColumns)
        if (Clickable(row, c.Column))
            out.*c.Model = FOn[row][c.Column];
    return out;
}

TSVOX_GPS_OUTPUT TRoutingGridModel::GpsOutput() const
{
    TSVOX_GPS_OUTPUT gps;
    for (const TColumnField &c : kColumns)
        gps.*c.GpsModel = FOn[RowGPS][c.Column] ? TSVOX_GPS_Sentences::gpsAll : TSVOX_GPS_Sentences::gpsNone;
    gps.toLAN = TSVOX_GPS_Sentences::gpsNone;
    return gps;
}

void TRoutingGridModel::SetFactoryRouting()
{
    // NMEA 3 carries the plotter's data to NMEA 1, NMEA 2, USB and WiFi; the device's AIS data
    // goes everywhere but NMEA 3; its GNSS data everywhere.
    for (int row = RowNMEA1; row <= RowGPS; ++row)
        for (int column = ColNMEA1; column <= ColWiFi; ++column)
            SetOn(row, column, false);
    for (int column : {ColNMEA1, ColNMEA2, ColUSB, ColWiFi})
        SetOn(RowNMEA3, column, true);
    for (int column : {ColNMEA1, ColNMEA2, ColN2K, ColUSB, ColWiFi})
        SetOn(RowAIS, column, true);
    for (int column = ColNMEA1; column <= ColWiFi; ++column)
        SetOn(RowGPS, column, true);
}

int TRoutingGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount;
}

int TRoutingGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRoutingGridModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || !InRange(row, column))
        return {};
    switch (role) {
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    case Qt::DisplayRole:
        if (column == 0)
            return QString::fromLatin1(kRowTitles[row]);
        if (Fixed(row, column))
            return QStringLiteral("-");
        return FOn[row][column] ? QString(QChar(CheckMark)) : QString();
    case Qt::CheckStateRole:
        // The state a screen reader announces; the grid itself shows the check mark.
        if (Clickable(row, column))
            return FOn[row][column] ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleTextRole:
        if (row > RowGPS || column < ColNMEA1)
            return {}; // titles and the filter row speak their text
        return SpokenCell(row, column);
    default: return {};
    }
}

QString TRoutingGridModel::SpokenCell(int row, int column) const
{
    // The check mark alone says nothing to a screen reader, and an empty cell even less: each
    // routing cell names its source, its output and its state in words.
    const QString route =
        QStringLiteral("%1 to %2").arg(QLatin1String(kRowTitles[row]), QLatin1String(kColumnTitles[column]));
    if (Fixed(row, column))
        return route + QStringLiteral(": not possible");
    return route + (FOn[row][column] ? QStringLiteral(": on") : QStringLiteral(": off"));
}

QVariant TRoutingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(kColumnTitles[section]);
}

Qt::ItemFlags TRoutingGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the switchable cells take the focus and the selection.
    // They are check boxes to a screen reader (Qt::CheckStateRole); the page switches them.
    if (Clickable(index.row(), index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}
