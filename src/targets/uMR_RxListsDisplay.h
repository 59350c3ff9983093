#pragma once
// What the target store needs from the windows that show it: the map's pending-marker queue
// with its lock, and whether the own position currently comes from RMC sentences (ship list).
#include "uMR_MapLink.h"

class TRxListsDisplay : public TMapMarkerSink {
public:
    virtual bool ReceivingRMC() const = 0;
};
