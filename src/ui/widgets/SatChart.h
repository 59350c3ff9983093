#pragma once
// The satellite chart (Chart_GPS_Sats): the signal-to-noise ratio of each satellite in view as
// a bar, dark blue when the satellite is used in the fix, grey otherwise. Two bar series share
// the horizontal axis and are drawn over each other: Series_Scale holds an invisible bar per
// satellite in view, so the axis keeps one slot per satellite, and Series_GPS_Sats the bars.
#include <QString>
#include <QStringList>
#include <QtCharts/QChartView>
#include <cstdint>

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QValueAxis;
QT_END_NAMESPACE

class TSatChart : public QChartView {
    Q_OBJECT
public:
    // Bars of either series. The device's counts are outside input: a satellite count of some
    // millions must not grow the chart without end. More satellites than this are not tracked
    // by any receiver.
    static constexpr int32_t MaxBars = 64;
    static constexpr uint32_t ActiveColour = 0xFF00008B;
    static constexpr uint32_t InactiveColour = 0xFF808080;
    static constexpr uint32_t ScaleColour = 0x00FFFFFF;

    explicit TSatChart(QWidget *parent = nullptr);

    // Empties both series, then one invisible slot per satellite in view.
    void Rebuild(int32_t satsInView);
    // Appends one satellite's bar: height `snr` dB, `id` on the horizontal axis.
    void AddSat(const QString &id, int32_t snr, bool active);
    // Empties both series.
    void Clear();

private:
    // The axis takes each category once, but a receiver may list a satellite twice and empty
    // slots have no label: zero-width spaces, one per slot index, keep every
    // category distinct without changing what is drawn.
    static QString Category(const QString &label, int32_t slot);
    void SetCategories();
    void FitScale();

    QBarSeries *FScale;
    QBarSeries *FSats;
    QBarSet *FScaleSet;
    QBarSet *FSatSet;
    QBarCategoryAxis *FAxisX;
    QValueAxis *FAxisY;
    QStringList FLabels; // one per slot: the satellite number, empty for a placeholder
    int32_t FMaxSnr = 0;
};
