#pragma once
// The GNSS receiver's hardware monitor (content of TabItem_GNSS_Monitor, "Diagnostic"):
// interference state, antenna state and power, noise, CW jamming and AGC, and the indicator
// that flashes green on every monitor report.
#include <QWidget>

class QLabel;
class QProgressBar;
class QRadioButton;
struct TNMEA_UBX_MON_HW;

class TGnssMonitor : public QWidget {
    Q_OBJECT
public:
    explicit TGnssMonitor(QWidget *parent = nullptr);

    // Shows a monitor report and lights the indicator. `mayBeep`: a jamming warning or critical
    // state sounds the system beep (only once the operator has opened the monitor tab).
    void ShowReceiverMonitor(const TNMEA_UBX_MON_HW &monhw, bool mayBeep);
    // The indicator green with its glow, or black without.
    void SetIndicator(bool on);

private:
    QProgressBar *Bar(const char *name, QLabel *&caption, const QString &text);

    QRadioButton *FItfm[4]; // OK, warning, critical, unknown
    QLabel *FIndicator;
    QLabel *FAntennaStatus;
    QLabel *FAntennaPower;
    QLabel *FNoiseText;
    QLabel *FCwText;
    QLabel *FAgcText;
    QProgressBar *FNoise;
    QProgressBar *FCw;
    QProgressBar *FAgc;
};
