/*
 * Builds the receiver-monitor panel: interference radio buttons, an indicator lamp with a glow,
 * antenna labels, and three captioned bars. ShowReceiverMonitor maps each report onto these
 * widgets. It scales the noise, CW-jamming and AGC readings to percent, clamps them through
 * SetBar, and shows CW and AGC as rounded percent in the captions. The indicator starts dark and
 * is lit by every report.
 */
#include "GnssMonitor.h"

#include "uMR_NMEA_Status.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The bars show tenths of a percent so that values such as 99.9 or 50.006 keep their place.
constexpr int BarScale = 1000;

// Sets the bar and gives the value it took: like the bar itself, it stays within 0..100.
double SetBar(QProgressBar *bar, double percent)
{
    const double value = qBound(0.0, percent, 100.0);
    // The value is scaled to the 0..1000 range: 99.94 % gives 999 and 50.006 % gives 500.
    bar->setValue(int(std::lround(value * BarScale / 100.0)));
    return value;
}

// Rounded to an integer, halves to even.
QString Percent(double value)
{
    // For example, 2.5 shows as "2 %" and 3.5 as "4 %".
    return QString::number(std::nearbyint(value), 'f', 0) + QStringLiteral(" %");
}
} // namespace

TGnssMonitor::TGnssMonitor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout_GNSS_Monitor"));
    auto *grid = new QGridLayout(this);

    static const char *const itfmNames[] = {"RadioButton_GNSS_ITFM_OK", "RadioButton_GNSS_ITFM_Warning",
                                            "RadioButton_GNSS_ITFM_Critical",
                                            "RadioButton_GNSS_ITFM_Unknown"};
    static const char *const itfmTexts[] = {"OK - No significant jamming", "Warning - Jamming but fix OK",
                                            "Critical - Strong jamming no fix", "Unknown"};
    auto *group = new QButtonGroup(this);
    auto *radios = new QVBoxLayout;
    // The index order here fixes the meaning of FItfm: 0 OK, 1 warning, 2 critical, 3 unknown; the
    // switch below relies on it.
    for (int i = 0; i < 4; ++i) {
        FItfm[i] = new QRadioButton(QString::fromLatin1(itfmTexts[i]), this);
        FItfm[i]->setObjectName(QString::fromLatin1(itfmNames[i]));
        group->addButton(FItfm[i]);
        radios->addWidget(FItfm[i]);
    }
    // Until a report arrives, the state shows as unknown.
    FItfm[3]->setChecked(true);
    grid->addLayout(radios, 0, 0);

    FIndicator = new QLabel(this);
    FIndicator->setObjectName(QStringLiteral("Circle_GNSS_ITFM"));
    FIndicator->setFixedSize(16, 16);
    auto *glow = new QGraphicsDropShadowEffect(FIndicator);
    glow->setObjectName(QStringLiteral("GlowEffect_GNSS_ITFM"));
    glow->setOffset(0);
    glow->setBlurRadius(12); // a soft, short glow, as the lamps have
    QColor green = QColor::fromRgba(ColorGood);
    // The glow uses the good colour at 70 % opacity.
    green.setAlphaF(0.7f);
    glow->setColor(green);
    FIndicator->setGraphicsEffect(glow);
    grid->addWidget(FIndicator, 0, 1, Qt::AlignTop);

    FAntennaStatus = new QLabel(QStringLiteral("GNSS-Antenna-Status = ?"), this);
    FAntennaStatus->setObjectName(QStringLiteral("Label_GNSS_AntennaStatus"));
    FAntennaPower = new QLabel(QStringLiteral("GNSS-Antenna-Power = ?"), this);
    FAntennaPower->setObjectName(QStringLiteral("Label_GNSS_Antenna_Power"));
    grid->addWidget(FAntennaStatus, 1, 0, 1, 2);
    grid->addWidget(FAntennaPower, 2, 0, 1, 2);

    auto *bars = new QVBoxLayout;
    FNoise = Bar("ProgressBar_GNSS_Noise", FNoiseText, QStringLiteral("Noise-Level = "));
    FCw = Bar("ProgressBar_GNSS_CW_Jamming", FCwText, QStringLiteral("CW-Jamming = "));
    FAgc = Bar("ProgressBar_GNSS_AGC", FAgcText, QStringLiteral("AGC-Value = "));
    // The captions are read only after Bar has assigned them, so the pairs hold the created
    // labels.
    for (auto [caption, bar] : {std::pair{FNoiseText, FNoise}, {FCwText, FCw}, {FAgcText, FAgc}}) {
        bars->addWidget(caption);
        bars->addWidget(bar);
    }
    grid->addLayout(bars, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    // The lamp starts dark with its glow disabled.
    SetIndicator(false);
}

QProgressBar *TGnssMonitor::Bar(const char *name, QLabel *&caption, const QString &text)
{
    caption = new QLabel(text, this);
    // Each caption's name comes from its bar's name, e.g. "ProgressBar_GNSS_Noise" gives
    // "Label_GNSS_Noise".
    caption->setObjectName(
        QString::fromLatin1(name).replace(QStringLiteral("ProgressBar_"), QStringLiteral("Label_")));
    auto *bar = new QProgressBar(this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, BarScale);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

void TGnssMonitor::SetIndicator(bool on)
{
    // With a radius of half the 16-pixel size, the label draws as a filled circle.
    FIndicator->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 8px;")
                                  .arg(QColor::fromRgba(on ? ColorGood : ColorOff).name()));
    // The glow is disabled whenever the lamp is dark.
    FIndicator->graphicsEffect()->setEnabled(on);
}

void TGnssMonitor::ShowReceiverMonitor(const TNMEA_UBX_MON_HW &m, bool mayBeep)
{
    switch (m.InterfMonitor) {
    case TNMEA_UBX_ITFM::gpsITFM_Unknown: FItfm[3]->setChecked(true); break;
    case TNMEA_UBX_ITFM::gpsITFM_OK: FItfm[0]->setChecked(true); break;
    case TNMEA_UBX_ITFM::gpsITFM_Warning:
    case TNMEA_UBX_ITFM::gpsITFM_Critical:
        // Warning and critical share the beep and differ only in which button is checked.
        FItfm[m.InterfMonitor == TNMEA_UBX_ITFM::gpsITFM_Warning ? 1 : 2]->setChecked(true);
        if (mayBeep)
            QApplication::beep();
        break;
    }

    static const char *const status[] = {"Init", "?", "OK", "Short", "Open"};
    // The label is picked by the enum's integer value used as an index into this table.
    FAntennaStatus->setText(QStringLiteral("GNSS-Antenna-Status = ") +
                            QString::fromLatin1(status[int(m.AntennaStatus)]));
    static const char *const power[] = {"OFF", "ON", "?"};
    FAntennaPower->setText(QStringLiteral("GNSS-Antenna-Power = ") +
                           QString::fromLatin1(power[int(m.AntennaPower)]));

    FNoiseText->setText(QStringLiteral("Noise-Level = ") + m.sNoise);
    // Noise readings below 1000 map to tenths of a percent, e.g. 455 gives 45.5 %; 1000 and above
    // fill the bar. The caption shows the raw text.
    SetBar(FNoise, m.Noise < 1000 ? m.Noise / 10.0 : 100.0);
    // The CW reading spans 0..255: 128 gives 50.196 %, so the bar is at 502 and the caption reads
    // "50 %".
    FCwText->setText(QStringLiteral("CW-Jamming = ") + Percent(SetBar(FCw, m.CW_Jamming * 100.0 / 255.0)));
    // The AGC reading spans 0..8191: 4096 gives 50.006 %, so the bar is at 500 and the caption
    // reads "50 %".
    FAgcText->setText(QStringLiteral("AGC-Value = ") + Percent(SetBar(FAgc, m.AGC * 100.0 / 8191.0)));
    SetIndicator(true);
}
