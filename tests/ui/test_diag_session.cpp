// The Diagnostics GNSS and Sent Data tabs against the simulated transponder: its GNSS
// sentences fill the labels, the status bar and the satellite chart, its own transmissions the
// Sent Data boxes, and a disconnection empties them.
#include "DevSimProcess.h"
#include "PageDiagGnss.h"
#include "TextShade.h"
#include "UsbSessionRig.h"
#include "uMR_Receive.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <gtest/gtest.h>

namespace {

// The device's sky: satellites used in the fix have an elevation of 10 degrees or more and an
// SNR of 25 dB or more; 20 is too low and 24 too weak.
const char *const kScenario = R"({
  "config": {"SAIS": 1},
  "gnss": {
    "fix": true, "lat": 54.3233, "lon": 10.1394, "sog": 0, "cog": 0,
    "satellites": [
      {"prn": 2, "elevation": 61, "azimuth": 75, "snr": 44},
      {"prn": 7, "elevation": 22, "azimuth": 142, "snr": 36},
      {"prn": 13, "elevation": 70, "azimuth": 202, "snr": 46},
      {"prn": 20, "elevation": 9, "azimuth": 110, "snr": 40},
      {"prn": 24, "elevation": 50, "azimuth": 300, "snr": 20}
    ],
    "changes": [{"at": 60, "fix": false}]
  },
  "own": {"position_period": 2, "static_period": 3, "long_range_period": 4}
})";
// Simulated seconds per real second; the fix is lost 20 s into the run.
constexpr int kSimSpeed = 3;

class DiagSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(rig.FilePath(QStringLiteral("scenario.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kScenario);
        f.close();
        ASSERT_TRUE(sim.Start({QStringLiteral("--scenario"), f.fileName(), QStringLiteral("--time-scale"),
                               QString::number(kSimSpeed)}))
            << sim.Error().toStdString();
        rig.Open(0.1);
        gnssStatus = std::make_unique<QSignalSpy>(rig.Window().findChild<TPageDiagGnss *>(),
                                                  &TPageDiagGnss::GnssStatusChanged);
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        // The GNSS status sentences reach the tab while the Diagnostics page shows it.
        rig.Find<QPushButton>("Button_Diagnostics")->click();
        rig.Find<QTabWidget>("TabControl_Diagnostics")->setCurrentIndex(int(TDiagPage::GNSS));
    }

    QString Text(const char *name) const { return rig.Find<QLabel>(name)->text(); }
    QString Sent(const char *box, const char *field) const
    {
        return rig.Find<QLabel>(QStringLiteral("Label_SentData_%1_%2_Value").arg(box, field).toLatin1())
            ->text();
    }
    bool WaitText(const char *name, const QString &text, int ms = 10000) const
    {
        return QTest::qWaitFor([&] { return Text(name) == text; }, ms);
    }
    QBarSet *Set(const char *series) const
    {
        for (QAbstractSeries *s : rig.Find<QChartView>("Chart_GPS_Sats")->chart()->series())
            if (s->name() == QLatin1String(series))
                return static_cast<QBarSeries *>(s)->barSets().first();
        throw std::logic_error(series);
    }

    TDevSimProcess sim;
    TUsbSessionRig rig;
    std::unique_ptr<QSignalSpy> gnssStatus;
};

} // namespace

TEST_F(DiagSessionTest, GnssSentencesFillTheTabTheStatusBarAndTheChart)
{
    ASSERT_TRUE(WaitText("Label_DiagnosticsGNSS_Lat_Value", QStringLiteral("54° 19.3980' N")))
        << Text("Label_DiagnosticsGNSS_Lat_Value").toStdString();
    EXPECT_EQ(Text("Label_DiagnosticsGNSS_Lon_Value"), QStringLiteral("010° 08.3640' E"));
    EXPECT_EQ(Text("Label_DiagnosticsGNSS_SOG_Value"), "0.0 knots");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text("Label_DiagnosticsGNSS_SatUse_Value") == "03"; }, 10000));
    EXPECT_EQ(Text("Label_DiagnosticsGNSS_HDOP_Value"), "0.9");
    // The Status tab shows the fix mode the GNSS tab works out.
    EXPECT_EQ(Text("Label_DiagnosticsStatus_GNSSFIX_Value"), "3D-Fix");
    EXPECT_TRUE(WaitText("Label_DiagnosticsGNSS_SatView_Value", "05"));
    EXPECT_EQ(Text("Label_StatusBar_GNSSStatus"), "OK");
    EXPECT_TRUE(TextInShadeOf(*rig.Find<QLabel>("Label_StatusBar_GNSSStatus"), QColor::fromRgba(ColorGood)));
    // The store has the own position of the RMC.
    EXPECT_EQ(rig.Program().Targets().OwnPosition().Lat, 32593980);

    // After a rebuild: five slots and a bar for each satellite with an SNR, dark blue for those
    // in the fix.
    QBarSet *scale = Set("Series_Scale");
    QBarSet *sats = Set("Series_GPS_Sats");
    ASSERT_TRUE(QTest::qWaitFor([&] { return scale->count() == 5 && sats->count() >= 5; }, 10000))
        << scale->count() << " " << sats->count();
    const QStringList labels = static_cast<QBarCategoryAxis *>(
                                   rig.Find<QChartView>("Chart_GPS_Sats")->chart()->axes(Qt::Horizontal)[0])
                                   ->categories();
    const QMap<QString, std::pair<int, bool>> sky = {
        {"02", {44, true}}, {"07", {36, true}}, {"13", {46, true}}, {"20", {40, false}}, {"24", {20, false}}};
    for (int i = 0; i < 5; ++i) {
        const QString id = QString(labels[i]).remove(QChar(0x200B));
        ASSERT_TRUE(sky.contains(id)) << id.toStdString();
        EXPECT_NEAR(sats->at(i), sky[id].first, 1) << id.toStdString(); // the device varies it by 1
        const QColor drawn = sats->isBarSelected(i) ? sats->selectedColor() : sats->color();
        EXPECT_EQ(drawn.rgba(), sky[id].second ? 0xFF00008Bu : 0xFF808080u) << id.toStdString();
        EXPECT_EQ(qAlpha(scale->color().rgba()), 0);
    }

    // The fix goes: orange "No fix", the position not available.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text("Label_StatusBar_GNSSStatus") == "No fix"; }, 40000));
    EXPECT_TRUE(
        TextInShadeOf(*rig.Find<QLabel>("Label_StatusBar_GNSSStatus"), QColor::fromRgba(ColorWarning)));
    EXPECT_TRUE(WaitText("Label_DiagnosticsGNSS_Lat_Value", "n.a."));
    EXPECT_EQ(gnssStatus->first().at(0).toString(), "OK");
}

TEST_F(DiagSessionTest, OwnTransmissionsFillTheSentDataBoxesUntilTheLinkCloses)
{
    rig.Find<QTabWidget>("TabControl_Diagnostics")->setCurrentIndex(int(TDiagPage::SentData));
    for (const char *box : {"Dynamic", "Static", "LongRange"})
        ASSERT_TRUE(QTest::qWaitFor([&] { return Sent(box, "MMSI") == "211234560"; }, 15000)) << box;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Sent("Static", "Name").isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Sent("Static", "CallSign").isEmpty(); }, 5000));
    EXPECT_TRUE(Sent("Dynamic", "Channel") == "A" || Sent("Dynamic", "Channel") == "B");
    const QRegularExpression minSec(QStringLiteral("^\\d+:[0-5]\\d$"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return minSec.match(Sent("Dynamic", "LastTX")).hasMatch(); }, 5000))
        << Sent("Dynamic", "LastTX").toStdString();

    rig.Find<QPushButton>("Rectangle_Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rig.Window().ConnectionState() == TConnectionState::csDisconnected; }, 10000));
    for (const char *box : {"Dynamic", "Static", "LongRange"}) {
        EXPECT_EQ(Sent(box, "LastTX"), "Standby") << box;
        EXPECT_EQ(Sent(box, "MMSI"), "") << box;
    }
    EXPECT_EQ(Sent("Static", "Name"), "");
    EXPECT_EQ(Set("Series_GPS_Sats")->count(), 0);
}
