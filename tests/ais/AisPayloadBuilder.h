#pragma once
// Builds armoured AIS payloads field by field, so a test can put any value into any field
// without hand-armouring.
#include "AisBits.h"
#include "QtPrinters.h"

// A message of `bits` zero bits with its type in the first six.
class AisPayloadBuilder : public AisBits {
public:
    explicit AisPayloadBuilder(int type, int bits = 168) : AisBits(bits) { Set(0, 6, type); }
};
