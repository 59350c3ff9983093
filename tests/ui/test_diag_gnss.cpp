// The GNSS tab: the RMC values, fix and DOP, the satellite chart's GSV cycles and bar colours,
// the receiver monitor and its service gesture.
#include "PageDiagGnss.h"
#include "QtPrinters.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Status.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <gtest/gtest.h>

namespace {

struct TBar {
    QString label;
    qreal value;
    QRgb colour;
    bool operator==(const TBar &) const = default;
};

void PrintTo(const TBar &b, std::ostream *os)
{
    *os << b.label.toStdString() << "=" << b.value << "/" << std::hex << b.colour;
}

constexpr QRgb kBlue = 0xFF00008B;
constexpr QRgb kGrey = 0xFF808080;

// What the chart draws, read from its series: the bars of one series with their axis labels.
class ChartReader {
public:
    explicit ChartReader(const TPageDiagGnss &page)
        : FChart(page.findChild<QChartView *>(QStringLiteral("Chart_GPS_Sats"))->chart())
    {
    }
    QList<TBar> Bars(const char *series) const
    {
        const QStringList labels = Labels();
        QList<TBar> bars;
        QBarSet *set = Set(series);
        for (int i = 0; i < set->count(); ++i)
            bars << TBar{labels.value(i), set->at(i),
                         (set->isBarSelected(i) ? set->selectedColor() : set->color()).rgba()};
        return bars;
    }
    int Count(const char *series) const { return Set(series)->count(); }

private:
    QBarSet *Set(const char *name) const
    {
        for (QAbstractSeries *s : FChart->series())
            if (s->name() == QLatin1String(name))
                return static_cast<QBarSeries *>(s)->barSets().first();
        throw std::logic_error(name);
    }
    // The axis labels as drawn (the zero-width spaces that keep them distinct are invisible).
    QStringList Labels() const
    {
        QStringList out;
        for (QString c : static_cast<QBarCategoryAxis *>(FChart->axes(Qt::Horizontal).first())->categories())
            out << c.remove(QChar(0x200B));
        return out;
    }
    QChart *FChart;
};

TNMEA_GSA Gsa(TNMEA_GPS_FIX fix, QStringList active)
{
    TNMEA_GSA gsa;
    gsa.GPS_Fix = fix;
    for (int i = 0; i < active.size(); ++i)
        gsa.Active_Sats[size_t(i)] = active[i];
    gsa.PDOP = QStringLiteral("1.8");
    gsa.HDOP = QStringLiteral("0.9");
    return gsa;
}

TNMEA_GSV Gsv(bool first, const QString &inView, QStringList idSnr)
{
    idSnr.resize(8);
    return TNMEA_GSV{first,    inView,   idSnr[0], idSnr[1], idSnr[2],
                     idSnr[3], idSnr[4], idSnr[5], idSnr[6], idSnr[7]};
}

// The sentences of one GSV cycle: four satellites (number, SNR) to a sentence, the first marked.
QList<TNMEA_GSV> Cycle(const QString &inView, const QStringList &idSnr)
{
    QList<TNMEA_GSV> sentences;
    for (qsizetype i = 0; i < idSnr.size(); i += 8)
        sentences << Gsv(i == 0, inView, idSnr.mid(i, 8));
    return sentences;
}

void Show(TPageDiagGnss &page, const QList<TNMEA_GSV> &sentences)
{
    for (const TNMEA_GSV &gsv : sentences)
        page.ShowSatsInView(gsv);
}

QString Text(const QWidget &page, const char *name)
{
    return page.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

TEST(PageDiagGnss, RmcFillsTheLabelsAndTheStatusText)
{
    TPageDiagGnss page;
    QSignalSpy status(&page, &TPageDiagGnss::GnssStatusChanged);
    QSignalSpy valid(&page, &TPageDiagGnss::ValidRMC);
    struct TCase {
        const char *line;
        const char *text;
        QRgb colour;
        const char *lat, *lon, *sog, *cog;
        bool utc;
    };
    const TCase cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01130.000,E,022.4,084.4,230394,003.1,W", "OK", 0xFF008000,
         "48° 07.0380' N", "011° 30.0000' E", "22.4 knots", "84.4°", true},
        // 91 degrees is the not-available latitude.
        {"$GPRMC,123521,A,9100.000,N,01130.000,E,0.0,0.0,230394,,", "OK", 0xFF008000, "n.a.",
         "011° 30.0000' E", "0.0 knots", "0.0°", true},
        // No fix: orange, and the values of the line without a fix replace the last ones.
        {"$GPRMC,123520,V,4807.038,N,01130.000,E,001.0,010.0,230394,,", "No fix", 0xFFEC691D, "n.a.", "n.a.",
         "-", "-", false},
    };
    for (const TCase &c : cases) {
        QString line = QString::fromLatin1(c.line);
        line = NMEA_BuildSentence(line.mid(1));
        QStringList fields;
        ASSERT_EQ(NMEA_Classify(line, fields), TNMEA_Typ::nmRMC) << c.line;
        TNMEA_RMC rmc;
        NMEA_DecodeRMC(fields, rmc);
        status.clear();
        valid.clear();
        page.ShowGPSStep(rmc);
        ASSERT_EQ(status.size(), 1) << c.line;
        EXPECT_EQ(status[0][0].toString(), QString::fromUtf8(c.text)) << c.line;
        EXPECT_EQ(status[0][1].value<QColor>().rgba(), c.colour) << c.line;
        EXPECT_EQ(valid.size(), rmc.Valid ? 1 : 0) << c.line;
        EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_Lat_Value"), QString::fromUtf8(c.lat)) << c.line;
        EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_Lon_Value"), QString::fromUtf8(c.lon)) << c.line;
        EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_SOG_Value"), QString::fromUtf8(c.sog)) << c.line;
        EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_COG_Value"), QString::fromUtf8(c.cog)) << c.line;
        const QString utc = Text(page, "Label_DiagnosticsGNSS_UTCTime_Value");
        EXPECT_EQ(utc == "-", !c.utc) << c.line << " " << utc.toStdString();
    }
}

TEST(PageDiagGnss, FixAndDopFollowTheGsa)
{
    TPageDiagGnss page;
    QSignalSpy fix(&page, &TPageDiagGnss::FixModeChanged);
    const std::tuple<TNMEA_GPS_FIX, const char *, const char *> cases[] = {
        {TNMEA_GPS_FIX::GPS_FIX_3D, "0.9", "3D-Fix"},
        {TNMEA_GPS_FIX::GPS_FIX_2D, "0.9", "2D-Fix"},
        {TNMEA_GPS_FIX::GPS_FIX_NO, "-", "No-Fix"},
    };
    for (const auto &[mode, hdop, text] : cases) {
        page.ShowFixAndDOP(Gsa(mode, {}));
        EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_HDOP_Value"), QString::fromLatin1(hdop)) << text;
        EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_PDOP_Value"), "1.8") << text; // whatever the fix
        EXPECT_EQ(fix.last().at(0).toString(), QString::fromLatin1(text));
    }
    TNMEA_GGA gga{QStringLiteral("07")};
    page.ShowSatsInUse(gga);
    EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_SatUse_Value"), "07");
}

TEST(PageDiagGnss, ChartShowsTheLastCompleteGsvCycleFromTheFirstOn)
{
    TPageDiagGnss page;
    ChartReader chart(page);
    // Nine in view over three sentences; satellite 09 is not tracked (no SNR, no bar).
    const QStringList sky = {"02", "44", "07", "36", "09", "",   "13", "46", "15",
                             "39", "17", "30", "19", "28", "20", "40", "24", "20"};
    const QList<TNMEA_GSV> cycle = Cycle("09", sky);
    ASSERT_EQ(cycle.size(), 3);
    page.ShowFixAndDOP(Gsa(TNMEA_GPS_FIX::GPS_FIX_3D, {"02", "7", "13"}));

    // The tool came in mid-cycle: the last sentence of a cycle draws nothing.
    page.ShowSatsInView(cycle[2]);
    EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_SatView_Value"), "09");
    EXPECT_EQ(chart.Count("Series_Scale"), 0);
    EXPECT_EQ(chart.Count("Series_GPS_Sats"), 0);

    // "07" is not "7": the comparison is on the texts.
    const QList<TBar> expected = {{"02", 44, kBlue}, {"07", 36, kGrey}, {"13", 46, kBlue}, {"15", 39, kGrey},
                                  {"17", 30, kGrey}, {"19", 28, kGrey}, {"20", 40, kGrey}, {"24", 20, kGrey}};
    // Each complete cycle replaces the chart, from the first one on: a GSA in between or not,
    // the chart never holds more than one cycle.
    for (int round = 0; round < 4; ++round) {
        page.ShowSatsInView(cycle[0]);
        page.ShowSatsInView(cycle[1]);
        if (round == 0) {
            // An incomplete cycle is not drawn.
            EXPECT_EQ(chart.Count("Series_GPS_Sats"), 0);
            EXPECT_EQ(chart.Count("Series_Scale"), 0);
        }
        page.ShowSatsInView(cycle[2]);
        if (round % 2)
            page.ShowFixAndDOP(Gsa(TNMEA_GPS_FIX::GPS_FIX_3D, {"02", "7", "13"}));
        const QList<TBar> scale = chart.Bars("Series_Scale");
        ASSERT_EQ(scale.size(), 9) << round;
        for (const TBar &b : scale) {
            EXPECT_EQ(b.value, 0);
            EXPECT_EQ(qAlpha(b.colour), 0);
        }
        EXPECT_EQ(chart.Bars("Series_GPS_Sats"), expected) << round;
    }

    // A cycle that lost its middle sentence is not drawn: the last complete one stays.
    page.ShowSatsInView(cycle[0]);
    page.ShowSatsInView(cycle[2]);
    EXPECT_EQ(chart.Bars("Series_GPS_Sats"), expected);
    // The sky changes: fewer satellites in view.
    Show(page, Cycle("02", {"02", "41", "13", "45"}));
    EXPECT_EQ(chart.Count("Series_Scale"), 2);
    EXPECT_EQ(chart.Bars("Series_GPS_Sats"), (QList<TBar>{{"02", 41, kBlue}, {"13", 45, kBlue}}));

    // The link goes down mid-cycle: the rest of that cycle draws nothing after it.
    page.ShowSatsInView(cycle[0]);
    page.ClearChart();
    EXPECT_EQ(chart.Count("Series_Scale"), 0);
    EXPECT_EQ(chart.Count("Series_GPS_Sats"), 0);
    page.ShowSatsInView(cycle[1]);
    page.ShowSatsInView(cycle[2]);
    EXPECT_EQ(chart.Count("Series_GPS_Sats"), 0);
}

TEST(PageDiagGnss, ChartStaysBoundedAndSurvivesUnreadableCounts)
{
    TPageDiagGnss page;
    ChartReader chart(page);
    // More satellites than any receiver tracks: the chart is bounded.
    QStringList many;
    for (int i = 0; i < 80; ++i)
        many << QString::number(i + 1) << QStringLiteral("30");
    Show(page, Cycle("80", many));
    EXPECT_EQ(chart.Count("Series_Scale"), 64);
    EXPECT_EQ(chart.Count("Series_GPS_Sats"), 64);

    // A count of some millions never completes, however many sentences follow.
    Show(page, Cycle("2", {"01", "30", "02", "31"}));
    page.ShowSatsInView(Gsv(true, "2000000000", {"01", "30"}));
    for (int i = 0; i < 1000; ++i)
        page.ShowSatsInView(Gsv(false, "2000000000", {"01", "30", "02", "31", "03", "32", "04", "33"}));
    EXPECT_EQ(chart.Count("Series_Scale"), 2);
    EXPECT_EQ(chart.Count("Series_GPS_Sats"), 2);

    // An SNR or a count that is no number drops its cycle; the last complete one stays.
    Show(page, Cycle("04", {"01", "30", "02", "x1", "03", "32", "04", "33"}));
    Show(page, Cycle("four", {"01", "30"}));
    page.ShowSatsInView(Gsv(true, "-1", {}));
    EXPECT_EQ(Text(page, "Label_DiagnosticsGNSS_SatView_Value"), "-1");
    EXPECT_EQ(chart.Bars("Series_GPS_Sats"), (QList<TBar>{{"01", 30, kGrey}, {"02", 31, kGrey}}));
}

TEST(PageDiagGnss, ReceiverMonitorBarsAndTexts)
{
    TPageDiagGnss page;
    auto bar = [&](const char *name) {
        const auto *b = page.findChild<QProgressBar *>(QString::fromLatin1(name));
        return b->value() * 100.0 / b->maximum();
    };
    struct TCase {
        int noise, cw, agc;
        double noiseBar, cwBar, agcBar;
        const char *cwText, *agcText;
    };
    const TCase cases[] = {
        {1000, 255, 4096, 100, 100, 50.006, "CW-Jamming = 100 %", "AGC-Value = 50 %"},
        {999, 0, 0, 99.9, 0, 0, "CW-Jamming = 0 %", "AGC-Value = 0 %"},
        // 8191 is full scale; 2.503 rounds to 3.
        {0, 51, 8191, 0, 20, 100, "CW-Jamming = 20 %", "AGC-Value = 100 %"},
        {0, 0, 8191 * 5 / 200 + 1, 0, 0, 2.5, "CW-Jamming = 0 %", "AGC-Value = 3 %"},
    };
    for (const TCase &c : cases) {
        TNMEA_UBX_MON_HW hw;
        hw.Noise = c.noise;
        hw.sNoise = QString::number(c.noise);
        hw.CW_Jamming = c.cw;
        hw.AGC = c.agc;
        page.ShowReceiverMonitor(hw);
        EXPECT_NEAR(bar("ProgressBar_GNSS_Noise"), c.noiseBar, 0.06) << c.noise;
        EXPECT_NEAR(bar("ProgressBar_GNSS_CW_Jamming"), c.cwBar, 0.06) << c.cw;
        EXPECT_NEAR(bar("ProgressBar_GNSS_AGC"), c.agcBar, 0.06) << c.agc;
        EXPECT_EQ(Text(page, "Label_GNSS_Noise"), "Noise-Level = " + hw.sNoise);
        EXPECT_EQ(Text(page, "Label_GNSS_CW_Jamming"), QString::fromLatin1(c.cwText));
        EXPECT_EQ(Text(page, "Label_GNSS_AGC"), QString::fromLatin1(c.agcText));
    }

    TNMEA_UBX_MON_HW hw;
    hw.InterfMonitor = TNMEA_UBX_ITFM::gpsITFM_Critical;
    hw.AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntShort;
    hw.AntennaPower = TNMEA_UBX_ANT_POWER::gpsAntPwrOn;
    page.ShowReceiverMonitor(hw);
    EXPECT_TRUE(
        page.findChild<QRadioButton *>(QStringLiteral("RadioButton_GNSS_ITFM_Critical"))->isChecked());
    EXPECT_EQ(Text(page, "Label_GNSS_AntennaStatus"), "GNSS-Antenna-Status = Short");
    EXPECT_EQ(Text(page, "Label_GNSS_Antenna_Power"), "GNSS-Antenna-Power = ON");
    // The indicator flashes green with the report and goes dark with the next RMC.
    const auto *circle = page.findChild<QLabel *>(QStringLiteral("Circle_GNSS_ITFM"));
    EXPECT_TRUE(circle->styleSheet().contains("#008000"));
    EXPECT_TRUE(circle->graphicsEffect()->isEnabled());
    page.ShowGPSStep(TNMEA_RMC{});
    EXPECT_TRUE(circle->styleSheet().contains("#000000"));
    EXPECT_FALSE(circle->graphicsEffect()->isEnabled());
}

TEST(PageDiagGnss, AltRightClickOnSatellitesRevealsTheMonitorTab)
{
    TPageDiagGnss page;
    page.show();
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("TabControl_GNSS"));
    QTabBar *bar = tabs->tabBar();
    const QPoint onSats = bar->tabRect(0).center();
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, onSats);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::AltModifier, onSats);
    QTest::mouseClick(bar, Qt::RightButton, Qt::AltModifier | Qt::ShiftModifier, onSats);
    EXPECT_FALSE(tabs->isTabVisible(1));
    QTest::mouseClick(bar, Qt::RightButton, Qt::AltModifier, onSats);
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->tabText(1), "Diagnostic");
}
