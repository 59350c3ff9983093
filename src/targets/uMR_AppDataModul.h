#pragma once
// Pictures of the ship list and the two look-ups behind them: the country (flag) of an MMSI
// from its maritime identification digits, and the picture of a ship and cargo type.
// Lives on the user-interface thread from program start to end.
#include "uMR_ImageList.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TDataModule2 {
public:
    // Loads the pictures and fills FlagCountryList.
    TDataModule2();

    // Country names in flag row order.
    const QStringList &FlagCountryList() const { return FFlagCountryList; }
    // 75 flags, 50 pixels wide (scale 2: 100), in the row order of FlagCountryList.
    const TImageList &ImageList_Flag() const { return FImageList_Flag; }
    // 11 ship-type pictures, 50 x 50 (scale 2: 100 x 100), indexed by GetShipIdxFromType.
    const TImageList &ImageList_ShipList() const { return FImageList_ShipList; }
    // 4 sort symbols of 512 pixels: A to Z, Z to A, distance ascending, distance descending.
    const TImageList &ImageList_Sort() const { return FImageList_Sort; }

    // Flag row of an MMSI written in decimal (no leading zeros): its first three characters
    // compared with each row's identification digits; -1 when none matches.
    static int GetFlagIdxFromMMSI(const QString &mmsi);
    // Picture index of a ship and cargo type (100 and 101: the store's SART marks); -1 for none.
    static int GetShipIdxFromType(int32_t shipsType);

private:
    TImageList FImageList_Flag;
    TImageList FImageList_ShipList;
    TImageList FImageList_Sort;
    QStringList FFlagCountryList;
};
