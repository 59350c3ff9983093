#include "SatChart.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

namespace {
// The vertical axis never shrinks below this, so a few weak satellites do not look strong.
constexpr int32_t MinScaleTop = 50;

QBarSeries *Series(const char *name, QBarSet *&set, uint32_t colour, QChart *chart)
{
    auto *series = new QBarSeries(chart);
    series->setObjectName(QString::fromLatin1(name));
    series->setName(QString::fromLatin1(name));
    set = new QBarSet(QString::fromLatin1(name), series);
    set->setObjectName(QString::fromLatin1(name));
    set->setColor(QColor::fromRgba(colour));
    set->setBorderColor(QColor::fromRgba(colour));
    series->append(set);
    series->setBarWidth(0.8);
    return series;
}
} // namespace

// The chart goes in with the constructor: a view made without one makes a default chart of its
// own, and setChart() only unhooks that one from the scene, never frees it.
TSatChart::TSatChart(QWidget *parent) : QChartView(new QChart, parent)
{
    setObjectName(QStringLiteral("Chart_GPS_Sats"));
    // A picture with nothing to operate: no Tab stop, but a name for a screen reader's review.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("GPS-Satellites"));
    QChart *chart = this->chart();
    chart->setTitle(QStringLiteral("GPS-Satellites"));
    chart->legend()->hide();
    FScale = Series("Series_Scale", FScaleSet, ScaleColour, chart);
    FSats = Series("Series_GPS_Sats", FSatSet, InactiveColour, chart);
    // Bars of satellites in use are "selected": Qt Charts colours a bar set as a whole, and the
    // selection colour is its one way to give single bars their own colour.
    FSatSet->setSelectedColor(QColor::fromRgba(ActiveColour));
    FSats->setLabelsVisible(true);
    FSats->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(FScale);
    chart->addSeries(FSats);

    FAxisX = new QBarCategoryAxis(chart);
    FAxisY = new QValueAxis(chart);
    FAxisY->setTitleText(QStringLiteral("SNR / dB"));
    FAxisY->setMinorTickCount(1);
    FAxisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(FAxisX, Qt::AlignBottom);
    chart->addAxis(FAxisY, Qt::AlignRight);
    for (QBarSeries *s : {FScale, FSats}) {
        s->attachAxis(FAxisX);
        s->attachAxis(FAxisY);
    }
    setRenderHint(QPainter::Antialiasing);
    FitScale();
}

QString TSatChart::Category(const QString &label, int32_t slot)
{
    return label + QString(slot, QChar(0x200B));
}

void TSatChart::SetCategories()
{
    QStringList categories;
    categories.reserve(FLabels.size());
    for (int32_t i = 0; i < FLabels.size(); ++i)
        categories << Category(FLabels[i], i);
    FAxisX->setCategories(categories);
}

void TSatChart::FitScale()
{
    const int32_t top = qMax(MinScaleTop, (FMaxSnr + 9) / 10 * 10);
    FAxisY->setRange(0, top);
}

void TSatChart::Clear()
{
    FScaleSet->remove(0, FScaleSet->count());
    FSatSet->remove(0, FSatSet->count());
    FLabels.clear();
    FMaxSnr = 0;
    SetCategories();
    FitScale();
}

void TSatChart::Rebuild(int32_t satsInView)
{
    const int32_t places = qBound(0, satsInView, MaxBars);
    FScaleSet->remove(0, FScaleSet->count());
    FSatSet->remove(0, FSatSet->count());
    FScaleSet->append(QList<qreal>(places, 0.0));
    FLabels = QStringList(places, QString());
    FMaxSnr = 0;
    SetCategories();
    FitScale();
}

void TSatChart::AddSat(const QString &id, int32_t snr, bool active)
{
    const int32_t slot = FSatSet->count();
    if (slot >= MaxBars)
        return;
    FSatSet->append(snr);
    if (active)
        FSatSet->selectBar(slot);
    if (slot < FLabels.size()) {
        FAxisX->replace(Category(FLabels[slot], slot), Category(id, slot));
        FLabels[slot] = id;
    } else {
        FLabels << id;
        FAxisX->append(Category(id, slot));
    }
    if (snr > FMaxSnr) {
        FMaxSnr = snr;
        FitScale();
    }
}
