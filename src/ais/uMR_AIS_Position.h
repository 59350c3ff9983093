#pragma once
// Shared step of every position text: a signed position in millionths of a degree (the
// six-decimal degree text the displays start from) to "DDD° MM.mmmm' H".
#include <QString>
#include <cstdint>

QString AIS_MicroDegToDM(int64_t microDeg, bool isLon);
