#pragma once
// The own-vessel lines (!AIVDO): the messages the device itself transmits, decoded for the "Sent
// Data" tab and the installation check.
#include "uMR_AIS_Codec.h"

#include <QString>
#include <cstdint>

// What one own-vessel line yields; only the record that matches MsgID is filled.
struct TSentDecode {
    TAIS_Msg18 Msg18;
    TAIS_Msg24A Msg24A;
    TAIS_Msg24B Msg24B;
    TAIS_Msg27 Msg27;
    QString Chan;      // radio channel of the sentence
    int32_t MsgID = 0; // 18, 27, 240 (24 part A), 241 (24 part B), otherwise 0
    bool DataToUI = false;
};

// Decodes one own-vessel line. Channel and payload are the sentence's own fields: cut at fixed
// places, a sequence identifier or a two-letter channel would shift them and a made-up message
// would be shown as sent. A line that is one part of several is not shown: every report of
// this tab fits one sentence, so the device only splits messages the tab does not show.
TSentDecode SentLine_Decode(const QString &line);
