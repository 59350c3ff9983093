/*
 * Builds the GNSS tab and turns decoded NMEA records into its texts and chart. The upper box holds
 * two forms of right-aligned value labels, and under it a tab widget holds the satellite chart and
 * a diagnostic monitor tab that starts hidden. RMC records set position, speed, course and UTC
 * time and emit the status signals. GGA records set the satellites-in-use count. GSA records set
 * HDOP, PDOP and the fix mode and keep the list of active satellites. GSV sentences go into
 * FGsvCycle, and only a completed cycle redraws the chart, marking as active the satellites of the
 * latest GSA. A filter on the tab bar reveals the monitor tab.
 */
#include "PageDiagGnss.h"

#include "GnssMonitor.h"
#include "SatChart.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Status.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// These indices match the order in which the two tabs are added in the constructor.
enum TGnssTab { Satellites = 0, Monitor = 1 };

// The system's long time format without the time zone: the value is UTC whatever the PC's zone.
QString UtcTimeText(const QTime &time)
{
    // In a Qt time format 't' is the time zone, so every 't' is removed and the rest trimmed:
    // "HH:mm:ss t" becomes "HH:mm:ss".
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}
} // namespace

TPageDiagGnss::TPageDiagGnss(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout_DiagnosticsGNSS"));
    auto *box = new QGroupBox(QStringLiteral("GNSS"), this);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    FCOG = Value("Label_DiagnosticsGNSS_COG_Value");
    FSOG = Value("Label_DiagnosticsGNSS_SOG_Value");
    FLat = Value("Label_DiagnosticsGNSS_Lat_Value");
    FLon = Value("Label_DiagnosticsGNSS_Lon_Value");
    FLocalTime = Value("Label_DiagnosticsGNSS_LocalTime_Value");
    FSatView = Value("Label_DiagnosticsGNSS_SatView_Value");
    FSatUse = Value("Label_DiagnosticsGNSS_SatUse_Value");
    FPDOP = Value("Label_DiagnosticsGNSS_PDOP_Value");
    FHDOP = Value("Label_DiagnosticsGNSS_HDOP_Value");
    FUTC = Value("Label_DiagnosticsGNSS_UTCTime_Value");
    left->addRow(QStringLiteral("Course over ground"), FCOG);
    left->addRow(QStringLiteral("Speed over ground"), FSOG);
    left->addRow(QStringLiteral("Latitude"), FLat);
    left->addRow(QStringLiteral("Longitude"), FLon);
    left->addRow(QStringLiteral("Local-Time"), FLocalTime);
    // The local-time and PDOP rows are hidden from the start; ShowLocalTime and ShowFixAndDOP
    // still write their labels.
    left->setRowVisible(FLocalTime, false);
    right->addRow(QStringLiteral("Satellites in view"), FSatView);
    right->addRow(QStringLiteral("Satellites in use"), FSatUse);
    right->addRow(QStringLiteral("PDOP"), FPDOP);
    right->setRowVisible(FPDOP, false);
    right->addRow(QStringLiteral("HDOP (< 2.5 good )"), FHDOP);
    right->addRow(QStringLiteral("UTC-Time"), FUTC);
    auto *columns = new QHBoxLayout(box);
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("TabControl_GNSS"));
    auto *sats = new QWidget(FTabs);
    sats->setObjectName(QStringLiteral("TabItem_GNSS_Sats"));
    FChart = new TSatChart(sats);
    auto *satsLayout = new QVBoxLayout(sats);
    satsLayout->setContentsMargins(0, 0, 0, 0);
    satsLayout->addWidget(FChart);
    auto *monitor = new QWidget(FTabs);
    monitor->setObjectName(QStringLiteral("TabItem_GNSS_Monitor"));
    FMonitor = new TGnssMonitor(monitor);
    auto *monitorLayout = new QVBoxLayout(monitor);
    monitorLayout->addWidget(FMonitor);
    FTabs->addTab(sats, QStringLiteral("Satellites"));
    FTabs->addTab(monitor, QStringLiteral("Diagnostic"));
    // The diagnostic tab stays hidden until the gesture caught by eventFilter, which watches the
    // tab bar installed here.
    FTabs->setTabVisible(Monitor, false);
    FTabs->tabBar()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(FTabs, 1);
}

QLabel *TPageDiagGnss::Value(const char *name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

bool TPageDiagGnss::eventFilter(QObject *watched, QEvent *event)
{
    // TabItem_GNSS_SatsMouseDown: Alt with the right button alone on the "Satellites" tab opens
    // the service view for good.
    if (watched == FTabs->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Both checks need an exact match: the right button with no other button held, and Alt
        // with no other modifier, so Alt+Shift does nothing. Nothing here hides the tab again. The
        // press is still passed on to the base class.
        if (mouse->buttons() == Qt::RightButton && mouse->modifiers() == Qt::AltModifier &&
            FTabs->tabBar()->tabAt(mouse->position().toPoint()) == Satellites) {
            FMonitorShown = true;
            FTabs->setTabVisible(Monitor, true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPageDiagGnss::ShowGPSStep(const TNMEA_RMC &rmc)
{
    ShowRMC(rmc);
    // Every RMC switches the monitor's indicator off, valid or not; ValidRMC is emitted only for a
    // valid fix.
    FMonitor->SetIndicator(false);
    if (rmc.Valid)
        emit ValidRMC();
}

void TPageDiagGnss::ShowRMC(const TNMEA_RMC &rmc)
{
    if (rmc.Valid)
        emit GnssStatusChanged(QStringLiteral("OK"), QColor::fromRgba(ColorGood));
    else
        emit GnssStatusChanged(QStringLiteral("No fix"), QColor::fromRgba(ColorWarning));
    // The not-available sentinels are tested on the integer fields, while the shown text is built
    // from the matching string fields.
    FLat->setText(rmc.iLat == AIS_LAT_NA ? QStringLiteral("n.a.") : AIS_LatDegStrToDM(rmc.sLat));
    FLon->setText(rmc.iLon == AIS_LON_NA ? QStringLiteral("n.a.") : AIS_LonDegStrToDM(rmc.sLon));
    FUTC->setText(rmc.DateTime.isNull() ? QStringLiteral("-") : UtcTimeText(rmc.DateTime.time()));
    FSOG->setText(AIS_SOGStr(rmc.SOG));
    FCOG->setText(AIS_COGStr(rmc.COG));
}

void TPageDiagGnss::ShowSatsInUse(const TNMEA_GGA &gga)
{
    // The in-use count stays text as the record gives it.
    syGPS_Status_Sats = gga.SatInUse;
    FSatUse->setText(syGPS_Status_Sats);
}

void TPageDiagGnss::ShowFixAndDOP(const TNMEA_GSA &gsa)
{
    // The whole active-satellite array of this GSA replaces the last one, and chart bars drawn
    // after this are marked active from it.
    syGPS_Sat_active = gsa.Active_Sats;
    // HDOP shows "-" when there is no fix; PDOP is shown as received whatever the fix.
    syGPS_HDOP = gsa.GPS_Fix != TNMEA_GPS_FIX::GPS_FIX_NO ? gsa.HDOP : QStringLiteral("-");
    FHDOP->setText(syGPS_HDOP);
    FPDOP->setText(gsa.PDOP);
    // Any fix value other than 2D or 3D gives "No-Fix". The mode is emitted on every GSA, changed
    // or not.
    switch (gsa.GPS_Fix) {
    case TNMEA_GPS_FIX::GPS_FIX_2D: syGPS_FixMode = QStringLiteral("2D-Fix"); break;
    case TNMEA_GPS_FIX::GPS_FIX_3D: syGPS_FixMode = QStringLiteral("3D-Fix"); break;
    default: syGPS_FixMode = QStringLiteral("No-Fix"); break;
    }
    emit FixModeChanged(syGPS_FixMode);
}

void TPageDiagGnss::ShowSatsInView(const TNMEA_GSV &gsv)
{
    // The in-view count follows every GSV sentence, but the chart is rebuilt only when Take
    // reports a completed cycle.
    FSatView->setText(gsv.SatInView);
    if (!FGsvCycle.Take(gsv))
        return;
    FChart->Rebuild(FGsvCycle.InView());
    for (const TGsvCycle::TSat &sat : FGsvCycle.Sats())
        FChart->AddSat(sat.Id, sat.Snr, IsActiveSat(sat.Id));
}

bool TPageDiagGnss::IsActiveSat(const QString &sat) const
{
    // A linear search over the 12 slots, comparing whole strings.
    return std::find(syGPS_Sat_active.begin(), syGPS_Sat_active.end(), sat) != syGPS_Sat_active.end();
}

void TPageDiagGnss::ShowReceiverMonitor(const TNMEA_UBX_MON_HW &monhw)
{
    // FMonitorShown lets the monitor know whether its tab has been revealed.
    FMonitor->ShowReceiverMonitor(monhw, FMonitorShown);
}

void TPageDiagGnss::ShowLocalTime(const QString &time)
{
    FLocalTime->setText(time);
}

void TPageDiagGnss::ClearChart()
{
    // Resetting the cycle keeps sentences from before the connection loss from being joined with
    // those after it.
    FGsvCycle.Reset();
    FChart->Clear();
}
