#pragma once
// The "Sent Data" tab (TabItem_SentData): the last message of each kind the device transmitted,
// with the time since it went out.
#include <QString>
#include <QWidget>
#include <cstdint>

class QFormLayout;
class QGroupBox;
class QLabel;
struct TAIS_Msg18;
struct TAIS_Msg24A;
struct TAIS_Msg24B;
struct TAIS_Msg27;
struct TSentDecode;

class TPageSentData : public QWidget {
    Q_OBJECT
public:
    static constexpr auto StandbyText = "Standby";

    explicit TPageSentData(QWidget *parent = nullptr);

    // Display step of RunSentTask: the box of the message's kind.
    void ShowSent(const TSentDecode &sent);
    void ShowSent18(const TAIS_Msg18 &msg, const QString &chan);
    void ShowSent24A(const TAIS_Msg24A &msg);
    void ShowSent24B(const TAIS_Msg24B &msg, const QString &chan);
    void ShowSent27(const TAIS_Msg27 &msg, const QString &chan);
    // Clock duty: each box that has shown a message shows the seconds since its last one.
    void ShowStopwatches(int32_t m18, int32_t m24, int32_t m27);
    // Empties the boxes ("Standby" as last transmission) and restarts the stopwatches.
    void ClearSentData();

signals:
    // The stopwatch of message 18, 24 or 27 starts again from 0.
    void StopwatchRestarted(int32_t msg);

private:
    struct TDynamicBox {
        QLabel *MMSI, *Lat, *COG, *PA, *Lon, *Chan, *SOG, *Last;
    };
    struct TStaticBox {
        QLabel *MMSI, *Name, *CallSign, *VendorID, *ShipType, *Chan, *A, *B, *C, *D, *Last;
    };
    struct TLongRangeBox {
        QLabel *SOG, *MMSI, *Lat, *COG, *Lon, *Chan, *Last;
    };
    struct TMessengerBox {
        QLabel *Name, *MMSI, *Last;
    };

    QGroupBox *Box(const char *name, const QString &title, QFormLayout *&rows);
    QGroupBox *BuildDynamic();
    QGroupBox *BuildStatic();
    QGroupBox *BuildLongRange();
    QGroupBox *BuildMessenger();

    TDynamicBox FDyn{};
    TStaticBox FStat{};
    TLongRangeBox FLong{};
    TMessengerBox FBuddy{};
};
