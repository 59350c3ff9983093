#pragma once
// Builds armoured AIS payloads field by field, so a test can put any value into any field
// without hand-armouring; AisSentence frames them.
#include "AisEncoder.h"
#include "QtPrinters.h"

using devsim::AisSentence;

// A message of `bits` zero bits with its type in the first six.
class AisPayloadBuilder : public devsim::BitWriter {
public:
    explicit AisPayloadBuilder(int type, int bits = 168) : BitWriter(bits) { Set(0, 6, type); }
};
