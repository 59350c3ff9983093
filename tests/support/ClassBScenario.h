#pragma once
// A simulated transponder that transmits as the class B rule asks: at anchor, a position report
// every 3 minutes and both parts of its static data every 6 (the installation check's tests).
inline const char *const kClassBAtAnchor = R"({
  "config": {"MMSI": "211234560", "SSD": ["DSIM7", "MARIVO DEMO", 8, 4, 2, 2], "VSD": 37},
  "gnss": {"fix": true, "lat": 54.3233, "lon": 10.1394, "sog": 0, "cog": 0},
  "own": {"position_period": 180, "static_period": 360}
})";
