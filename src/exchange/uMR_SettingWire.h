#pragma once
// Conversions between the settings model's records and the device records the sentence
// codecs read and write.
#include "Unit_SVOX.h"
#include "uMR_NMEA_Routing.h"

TNMEA_GPS_OUTPUT ToWire(const TSVOX_GPS_OUTPUT &m);
TNMEA_OUTPUT ToWire(const TSVOX_OUTPUT &m);
TNMEA_DFILT ToWire(const TSVOX_DFILT &m);

// The device's GNSS sentence sets as the settings model keeps them.
TSVOX_GPS_OUTPUT ToModel(const TNMEA_GPS_OUTPUT &gps);
TSVOX_OUTPUT ToModel(const TNMEA_OUTPUT &out);
