#pragma once
// Range and bearing from the own position to a target on a flat-earth approximation in
// minutes of arc, in single precision (the ship list shows tenths of a nautical mile).
#include "uMR_Types.h"

#include <cstdint>

// A position with motion, in the shared units (1/10000 minute, 1/10 degree, 1/10 knot).
struct TGeoCoord {
    int32_t Lat = 0;
    int32_t Lon = 0;
    int32_t COG = 0;
    int32_t SOG = 0;
    bool operator==(const TGeoCoord &) const = default;
};

class TSortListHandler {
public:
    // Results of the last Calculate: degrees, 1/10 nautical mile, and whether both are known.
    int32_t Bearing() const { return FBearing; }
    int32_t Distance() const { return FDistance; }
    bool Valid() const { return FValid; }

    // Only Lat and Lon of the two positions are used.
    void Calculate(const TGeoCoord &own, const TGeoCoord &target);
    // The bearing step of Calculate; all arguments in minutes of arc. Leaves Bearing as it
    // was (and Valid false) when the angle comes out above 360 degrees.
    void CalcBearing(float cosFactor, float targetLon, float targetLat, float ownLon, float ownLat);
    // The unrounded degrees of CalcBearing (NaN on a floating-point fault); the map derives
    // the location sensor's course with it.
    static float BearingDegrees(float cosFactor, float targetLon, float targetLat, float ownLon,
                                float ownLat);

private:
    void SetUnknown();

    int32_t FBearing = 0;
    int32_t FDistance = 0;
    bool FValid = false;
    // Cosine factor of the last own latitude seen (AIS_LAT_NA never reaches it).
    int32_t FCosLat = AIS_LAT_NA;
    float FCosFactor = 0;
};
