#include "uMR_AIS_Codec.h"

// Placeholder bodies; the decoders follow.
QString AIS_PayloadOf(const QString &) { return {}; }
int32_t AIS_6BitValue(QChar) { return 0; }
QChar AIS_6BitChar(int32_t) { return u'@'; }
int32_t AIS_MsgType(const QString &) { return 0; }
TAIS_Msg1 AIS_DecodeMsg1(const QString &) { return {}; }
TAIS_Msg5 AIS_DecodeMsg5(const QString &) { return {}; }
TAIS_Msg14 AIS_DecodeMsg14(const QString &) { return {}; }
TAIS_Msg18 AIS_DecodeMsg18(const QString &) { return {}; }
TAIS_Msg24A AIS_DecodeMsg24A(const QString &) { return {}; }
TAIS_Msg24B AIS_DecodeMsg24B(const QString &) { return {}; }
TAIS_Msg27 AIS_DecodeMsg27(const QString &) { return {}; }
void AIS_Decode(const QString &, TAIS_ShipMsg &msg) { msg.iMsgID = 0; }
QString AIS_TenthsStr(int32_t) { return {}; }
QString AIS_LatDegStrToDM(const QString &) { return {}; }
QString AIS_LonDegStrToDM(const QString &) { return {}; }
QString AIS_LatStr(int32_t) { return {}; }
QString AIS_LonStr(int32_t) { return {}; }
QString AIS_COGStr(int32_t) { return {}; }
QString AIS_SOGStr(int32_t) { return {}; }
QString AIS_THStr(int32_t) { return {}; }
QString AIS_DraughtStr(int32_t) { return {}; }
