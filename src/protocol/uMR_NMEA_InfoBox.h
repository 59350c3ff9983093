#pragma once
// Holder of the last own-position record. The main window owns one; the GNSS line handler
// writes it from a pool task while holding the target store's ship-list lock, and readers
// take the same lock, so the holder itself has no lock of its own.
#include "uMR_NMEA_Status.h"

class TNMEA2_InfoBox {
public:
    TNMEA2_InfoBox() = default;

    const TNMEA_RMC &RMC() const { return FRMC; }
    void SetRMC(const TNMEA_RMC &rmc) { FRMC = rmc; }

private:
    TNMEA_RMC FRMC;
};
