// The simulated transponder's installation faults (--own-fault) run second by second in this
// process, every line it sends going through the same line feed the Check tab uses: each fault
// fails its own check, and the healthy device passes everything.
#include "CheckFeed.h"
#include "ClassBScenario.h"
#include "InstallCheck.h"
#include "Nmea.h"
#include "Reports.h"
#include "uMR_NMEA_Items.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using V = TCheckVerdict;
using I = TCheckId;

constexpr int kWatch = 420;

struct TRun {
    QMap<I, TCheckResult> Results;
    int EndedAt = 0; // seconds into the watch
};

// Watches the simulated device from its first second on, ending as the Check tab does.
TRun Watch(devsim::OwnFault fault)
{
    devsim::Device device(1);
    devsim::Scenario scenario = devsim::ParseScenario(nlohmann::json::parse(kClassBAtAnchor));
    device.Config().LoadJson(scenario.Config, true);
    device.Diag() = scenario.Diag;
    for (const char *report : {"PMRV,DEBUG,LED,1", "PMRV,DEBUG,ADC,1"})
        device.Handle(devsim::Frame(QString::fromLatin1(report)));
    devsim::Reports reports(device, scenario, 1, fault);

    // The configuration as the tool reads it out: the device's replies to the queries.
    TCheckDevice reported;
    for (TScanReq item :
         {TScanReq::REQ_VER, TScanReq::REQ_MMSI, TScanReq::REQ_SSD, TScanReq::REQ_VSD, TScanReq::REQ_SIL})
        for (const QString &reply : device.Handle(devsim::Frame(NMEA_QueryBody(item))).replies)
            reported.Add(reply);
    EXPECT_TRUE(reported.Version && reported.MMSI && reported.SSD && reported.VSD && reported.Silent);
    const TCheckConfig config = reported.Config({});
    const QDateTime start = reports.Now();
    TInstallCheck check(config, start);
    TRun run;
    for (run.EndedAt = 1; run.EndedAt <= kWatch; ++run.EndedAt) {
        const QDateTime now = start.addSecs(run.EndedAt);
        for (const devsim::Output &o : reports.Tick())
            CheckFeedLine(check, now, o.Line);
        if (check.Complete(now))
            break;
    }
    run.EndedAt = std::min(run.EndedAt, kWatch);
    for (const TCheckResult &r : check.Results(start.addSecs(run.EndedAt)))
        run.Results.insert(r.Id, r);
    return run;
}

struct TCase {
    const char *Fault;
    devsim::OwnFault Own;
    QMap<I, V> Expected; // every other check passes
};

const TCase kCases[] = {
    {"none", devsim::OwnFault::None, {}},
    {"name", devsim::OwnFault::Name, {{I::Identity, V::Failed}}},
    {"dimensions", devsim::OwnFault::Dimensions, {{I::Dimensions, V::Failed}}},
    {"rate-slow", devsim::OwnFault::RateSlow, {{I::PositionRate, V::Failed}}},
    {"rate-fast", devsim::OwnFault::RateFast, {{I::PositionRate, V::Failed}}},
    {"silent",
     devsim::OwnFault::Silent,
     {{I::Identity, V::NotSeen},
      {I::Dimensions, V::NotSeen},
      {I::Position, V::NotSeen},
      {I::PositionRate, V::Failed},
      {I::StaticRate, V::NotSeen},
      {I::Transmitter, V::Failed},
      {I::Antenna, V::NotSeen}}},
    {"antenna", devsim::OwnFault::Antenna, {{I::Antenna, V::Failed}, {I::Alarms, V::Failed}}},
    {"nofix", devsim::OwnFault::NoFix, {{I::Position, V::Failed}, {I::Gnss, V::Failed}}},
};

} // namespace

TEST(InstallCheckScenarios, EachFaultFailsItsCheck)
{
    for (const TCase &c : kCases) {
        SCOPED_TRACE(c.Fault);
        EXPECT_EQ(devsim::OwnFaultOf(QString::fromLatin1(c.Fault)).value_or(devsim::OwnFault::None), c.Own);
        const TRun run = Watch(c.Own);
        for (int id = 0; id < CheckCount; ++id) {
            const TCheckResult &r = run.Results[I(id)];
            EXPECT_EQ(r.Verdict, c.Expected.value(I(id), V::Passed))
                << CheckTitle(I(id)).toStdString() << ": " << r.Finding.toStdString();
        }
        // A device that transmits ends the watch as soon as every check is decided.
        if (c.Own != devsim::OwnFault::Silent) {
            EXPECT_LT(run.EndedAt, kWatch);
        }
    }
}

TEST(InstallCheckScenarios, TheEvidenceIsTheDevicesOwnSentences)
{
    const TRun run = Watch(devsim::OwnFault::Name);
    const TCheckResult &identity = run.Results[I::Identity];
    ASSERT_FALSE(identity.Evidence.isEmpty());
    EXPECT_TRUE(identity.Evidence[0].Sentence.startsWith(QStringLiteral("!AIVDO,1,1,,")))
        << identity.Evidence[0].Sentence.toStdString();
    EXPECT_TRUE(identity.Finding.contains(QStringLiteral("\"OLD NAME\""))) << identity.Finding.toStdString();
}
