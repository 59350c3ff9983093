#pragma once
// The operator's words for the numeric codes of AIS messages. The tables are fixed and
// read-only, so the lookups may run on any thread.
#include <QString>
#include <cstdint>

// Navigational status 0..14; anything else gives "unknown".
QString AIS_NavStatusText(int32_t status);
// Type of position-fixing device 0..8; anything else gives "n.a.".
QString AIS_EPFDText(int32_t epfd);
// Ship and cargo type number (signed; -1 marks a target not yet typed) to its group's text.
QString AIS_ShipTypeText(int32_t shipType);
