#pragma once
// The routing grid of the Interfaces page (StringGrid_SetupInterfaces_IO): which data received
// on an input, or produced by the device itself (AIS, GPS), goes out on which output. 9 x 9
// cells; column 0 holds the row titles, columns 1 and 2 are hidden, columns 3 to 8 are the
// outputs. A cell is on when it shows a check mark; the "-" cells are fixed. For a screen
// reader each routing cell is a check box whose name says its row, column and state. Row 7 carries the
// two distance-filter lists (placed by the page), row 8 is empty.
#include "Unit_SVOX.h"
#include "uMR_NMEA_Routing.h"

#include <QAbstractTableModel>
#include <array>

class TRoutingGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RowCount = 9;
    static constexpr int ColumnCount = 9;
    // Rows.
    static constexpr int RowNMEA1 = 0;
    static constexpr int RowNMEA2 = 1;
    static constexpr int RowNMEA3 = 2;
    static constexpr int RowUSB = 3;
    static constexpr int RowWiFi = 4;
    static constexpr int RowAIS = 5;
    static constexpr int RowGPS = 6;
    static constexpr int RowFilter = 7;
    // Output columns.
    static constexpr int ColNMEA1 = 3;
    static constexpr int ColNMEA2 = 4;
    static constexpr int ColNMEA3 = 5;
    static constexpr int ColN2K = 6;
    static constexpr int ColUSB = 7;
    static constexpr int ColWiFi = 8;

    static constexpr char16_t CheckMark = u'\u2714';

    explicit TRoutingGridModel(QObject *parent = nullptr);

    // True for the cells the operator may switch.
    static bool Clickable(int row, int column);

    // Switches a clickable cell; false (nothing changed) for any other cell.
    bool Toggle(int row, int column);

    // A device reply shown in its row: the cells of the row's outputs from the record.
    void ShowOutput(int row, const TNMEA_OUTPUT &out);
    // GPS row: a cell is on when its output carries any GNSS sentence.
    void ShowGps(const TNMEA_GPS_OUTPUT &gps);
    // The row as the settings model's record. The outputs the row has no cell for, and the
    // baud rate, come from `kept` (what the device last reported).
    TSVOX_OUTPUT Output(int row, const TSVOX_OUTPUT &kept) const;
    // The GPS row: every sentence where a cell is on, none where it is off; none to LAN.
    TSVOX_GPS_OUTPUT GpsOutput() const;
    // The factory routing.
    void SetFactoryRouting();
    // Every cell as in `other`.
    bool SameCells(const TRoutingGridModel &other) const { return FOn == other.FOn; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void SetOn(int row, int column, bool on);
    // A routing cell in words, as Qt::AccessibleTextRole: "AIS to USB: on".
    QString SpokenCell(int row, int column) const;

    std::array<std::array<bool, ColumnCount>, RowCount> FOn{};
};
