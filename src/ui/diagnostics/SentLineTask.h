#pragma once
// The own-vessel lines (!AIVDO): the messages the device itself transmits, decoded on a pool
// thread for the "Sent Data" tab.
#include "uMR_AIS_OwnLine.h"

class TPageSentData;

// The body of RunSentTask, on a pool thread: decodes the line and queues its display step
// onto the page's thread.
void RunSentLine(TPageSentData &page, const QString &line);
