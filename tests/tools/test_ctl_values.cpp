// svox_ctl's command line and its ITEM=VALUE items: what is refused before anything is opened,
// and that what `read` prints is what `set` takes back.
#include "CtlArgs.h"
#include "ItemValues.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeItems.h"

#include <gtest/gtest.h>

namespace {

using enum TScanReq;

struct TAssignCase {
    const char *Assignment;
    std::optional<TScanReq> Item; // nothing: refused
    const char *Named;            // the refusal names this
};

// Assign returns either the item it filled or a refusal text. This gives the text, or an empty
// string for an accepted value, so the find below fails the test when a case expected a refusal
// but got an item.
std::string Refusal(const std::variant<TScanReq, QString> &result)
{
    const auto *text = std::get_if<QString>(&result);
    return text ? text->toStdString() : std::string();
}

} // namespace

TEST(CtlItemValues, AcceptsThePagesValuesAndRefusesWhatTheirRulesRefuse)
{
    // Limits shown here: names up to twenty signs, with no comma and not blank; call signs up to
    // seven signs; four antenna numbers, with 64 refused in the third; whole seconds for cpa.time;
    // distances with an optional m and a point, not a comma, as decimal mark. Item names match
    // without regard to case, and the MMSI is refused under either spelling with a pointer to the
    // --mmsi option.
    const TAssignCase cases[] = {
        {"name=Sea Breeze", REQ_SSD, ""},
        {"name=SEA,BREEZE", std::nullopt, "name"},            // a comma cannot travel in a sentence
        {"name=ABCDEFGHIJKLMNOPQRSTU", std::nullopt, "name"}, // 21 signs
        {"name=   ", std::nullopt, "name"},
        {"callsign=DABC123", REQ_SSD, ""},
        {"callsign=DABC1234", std::nullopt, "callsign"},
        {"antenna=10,5,3,2", REQ_SSD, ""},
        {"antenna=10,5,64,2", std::nullopt, "antenna"},
        {"antenna=10,5,3", std::nullopt, "antenna"},
        {"antenna=1a,5,3,2", std::nullopt, "antenna"},
        {"type=37", REQ_VSD, ""},
        {"type=99", std::nullopt, "type"},
        {"cpa=on", REQ_CPA, ""},
        {"cpa=maybe", std::nullopt, "cpa"},
        {"cpa.distance=500m", REQ_CPA, ""},
        {"cpa.distance=277.80", REQ_CPA, ""},
        {"cpa.distance=-1", std::nullopt, "cpa.distance"},
        {"cpa.distance=500,5", std::nullopt, "cpa.distance"},
        {"cpa.time=10", REQ_CPA, ""},
        {"cpa.time=1.5", std::nullopt, "cpa.time"},
        {"anchor.radius=75", REQ_ANCHOR, ""},
        {"anchor.radius=75m", REQ_ANCHOR, ""},
        {"anchor.radius=12345", std::nullopt, "anchor.radius"},
        {"anchor.radius=-5", std::nullopt, "anchor.radius"},
        {"silent=off", REQ_SIL, ""},
        {"longrange=1", REQ_SAIS, ""},
        {"plotter.alarm=on", REQ_ALM, ""},
        {"flash=drive", REQ_SD, ""},
        {"flash=disk", std::nullopt, "flash"},
        {"logging=on", REQ_LOG, ""},
        {"NMEA1=1,0,0,0,1,1,0", REQ_NMEA1, ""},
        {"nmea1=1,0,0,0,1,1,0", REQ_NMEA1, ""},
        {"NMEA1=9,0,0,0,1,1,0", std::nullopt, "NMEA1"},
        {"NDFILT=9,70000,3", std::nullopt, "NDFILT"},
        // A copy's item in the copy's spelling, though a short name has the same letters.
        {"CPA=50,10,1", REQ_CPA, ""},
        {"ANCHOR=40,0", REQ_ANCHOR, ""},
        {"Cpa=on", REQ_CPA, ""},
        {"mmsi=211000001", std::nullopt, "--mmsi"},
        {"MMSI=211000001", std::nullopt, "--mmsi"},
        {"colour=red", std::nullopt, "colour"},
        {"name", std::nullopt, "ITEM=VALUE"},
    };
    for (const TAssignCase &c : cases) {
        // A fresh model for each case, so one case's value cannot make another pass.
        TSVOX_Setting model;
        const auto result = ItemValues::Assign(QString::fromUtf8(c.Assignment), model);
        if (c.Item) {
            // A refused case maps to -1, so an unexpected refusal shows as a mismatch with its
            // refusal text printed beside it.
            EXPECT_EQ(std::get_if<TScanReq>(&result) ? int(std::get<TScanReq>(result)) : -1, int(*c.Item))
                << c.Assignment << ": " << Refusal(result);
        } else {
            EXPECT_NE(Refusal(result).find(c.Named), std::string::npos)
                << c.Assignment << ": " << Refusal(result);
        }
    }
}

TEST(CtlItemValues, ValuesGoIntoTheModelInTheDevicesUnits)
{
    TSVOX_Setting model;
    // All assignments write into the same model; each must be accepted before its value is checked
    // below.
    for (const char *assignment : {"name=sea breeze", "cpa.distance=500m", "anchor.radius=075", "silent=on",
                                   "plotter.alarm=on", "antenna=010,5,3,2"})
        ASSERT_TRUE(
            std::holds_alternative<TScanReq>(ItemValues::Assign(QString::fromUtf8(assignment), model)))
            << assignment;
    // The name is stored upper case.
    EXPECT_EQ(model.ShipsName(), QStringLiteral("SEA BREEZE"));
    EXPECT_EQ(model.CPA(), 27); // 500 m in hundredths of a nautical mile
    // The leading zero of 075 is dropped: the radius is the number 75.
    EXPECT_EQ(model.AnchorRadius(), 75);
    EXPECT_TRUE(model.RxOnly_SW());
    EXPECT_FALSE(model.ALR_Sentence_en()); // the opposite sense of the switch
    // The antenna's 010 is stored as the text 10.
    EXPECT_EQ(model.Dimension().A, QStringLiteral("10"));
}

TEST(CtlItemValues, WhatReadPrintsSetTakesBackUnchanged)
{
    // A device's reply fields per item, as a backup holds them. ApplyToSettings turns them into
    // the original model, and ItemValues::Lines prints the same backup as read would.
    TConfigBackup device;
    device.DeviceModel = QStringLiteral("SVOX-B");
    device.Items = {{REQ_SSD, {"DSIM7", "SIMULATED VESSEL", "8", "4", "2", "2"}},
                    {REQ_VSD, {"37"}},
                    {REQ_MMSI, {"211234560"}},
                    {REQ_GPS, {"0", "3", "0", "3", "0", "3", "3", "1"}},
                    {REQ_CPA, {"50", "10", "1"}},
                    {REQ_ANCHOR, {"40", "0"}},
                    {REQ_NMEA1, {"1", "0", "0", "0", "1", "1", "0"}},
                    {REQ_ALM, {"0"}},
                    {REQ_NDFILT, {"65535", "65535", "0"}},
                    {REQ_SD, {"LOG"}},
                    {REQ_SIL, {"1"}}};
    TSVOX_Setting original;
    for (const auto &[item, values] : device.Items)
        ASSERT_TRUE(ConfigBackup::ApplyToSettings(item, values, original))
            << ConfigBackup::ItemName(item).toStdString();
    // Lines works from the backup itself, not from the model.
    const QStringList lines = ItemValues::Lines(device);
    ASSERT_TRUE(lines.contains(QStringLiteral("mmsi=211234560")));
    // The CPA field 50 is hundredths of a nautical mile: 0.50 × 1852 m gives 926.00 m.
    ASSERT_TRUE(lines.contains(QStringLiteral("cpa.distance=926.00m")));
    TSVOX_Setting taken;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("mmsi=")))
            continue; // only --mmsi writes it
        // Every printed line is fed back into an empty model, and each must be accepted.
        const auto result = ItemValues::Assign(line, taken);
        EXPECT_TRUE(std::holds_alternative<TScanReq>(result))
            << line.toStdString() << ": " << Refusal(result);
    }
    // The round trip is judged by the set sentence each item would send, so a printed value that
    // loses precision or changes sense shows as a differing body.
    for (const auto &[item, values] : device.Items) {
        if (item != REQ_MMSI) {
            EXPECT_EQ(ExchangeItem(item)->SetBody(taken), ExchangeItem(item)->SetBody(original))
                << ConfigBackup::ItemName(item).toStdString();
        }
    }
}

TEST(CtlArgs, RefusesWhatIsNotACommandLineAndHelpsPerCommand)
{
    // Wraps the words into the list CtlArgs::Parse takes; the list starts with a global option or
    // the command, never a program name.
    const auto parse = [](std::initializer_list<const char *> words) {
        QStringList args;
        for (const char *w : words)
            args << QString::fromUtf8(w);
        return CtlArgs::Parse(args);
    };
    // Each of these must give an error and no parsed arguments. Among them: --port and --host
    // together, a port beyond 65535, a command without its operand or with one too many, an option
    // that belongs to another command such as --timeout on info, timeouts of zero, below zero, in
    // hours or above 1440 minutes, and report details without --report, with a newline or
    // overlong.
    const std::initializer_list<const char *> refused[] = {
        {},
        {"frobnicate"},
        {"--port", "/dev/x", "--host", "127.0.0.1", "info"},
        {"--host", "127.0.0.1:99999", "info"},
        {"--port"},
        {"info", "extra"},
        {"backup"},
        {"set"},
        {"set", "--mmsi", "211000001", "name=X"},
        {"restore", "a.json", "b.json"},
        {"info", "--dry-run"},
        {"monitor", "--filter", "R,MC"},
        {"--bogus", "info"},
        {"info", "--timeout", "90"},
        {"check", "--timeout", "0"},
        {"check", "--timeout", "7h"},
        {"check", "--timeout", "1441m"},
        {"check", "--timeout", "-5"},
        {"check", "--timeout"},
        {"check", "--report", "check.txt"},
        {"check", "--installer", "J. Installer"},
        {"check", "--report", "a.pdf", "--vessel", "TWO\nLINES"},
        {"check", "--report", "a.pdf", "--installer",
         "0123456789012345678901234567890123456789012345678901234567890123456789012345678901"},
    };
    for (const auto &words : refused) {
        const TCtlParse p = parse(words);
        EXPECT_FALSE(p.Args.has_value()) << p.Help.toStdString();
        EXPECT_FALSE(p.Error.isEmpty());
    }
    // Each command's help must name the program and the command; the set help also lists the item
    // names.
    for (const char *command :
         {"info", "read", "set", "backup", "restore", "diag", "monitor", "check", "ports"}) {
        const TCtlParse p = parse({command, "--help"});
        EXPECT_TRUE(p.Help.contains(QStringLiteral("svox_ctl"))) << command;
        EXPECT_TRUE(p.Help.contains(QString::fromLatin1(command))) << command;
    }
    EXPECT_TRUE(parse({"set", "--help"}).Help.contains(QStringLiteral("anchor.radius")));

    // Global options stand before the command and the command's own after it. --mmsi takes both
    // the = form and the separate-word form, and the host:port pair is split into Host and
    // TcpPort.
    const TCtlParse set = parse({"--host", "127.0.0.1:8081", "--quiet", "set", "name=A B", "--mmsi=211000001",
                                 "--confirm-mmsi", "211000001"});
    ASSERT_TRUE(set.Args.has_value()) << set.Error.toStdString();
    EXPECT_EQ(set.Args->Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(set.Args->TcpPort, 8081);
    EXPECT_TRUE(set.Args->Quiet);
    EXPECT_EQ(set.Args->Words, QStringList{QStringLiteral("name=A B")});
    EXPECT_EQ(set.Args->Mmsi, QStringLiteral("211000001"));
    EXPECT_EQ(set.Args->ConfirmMmsi, QStringLiteral("211000001"));

    const TCtlParse monitor = parse({"--json", "monitor", "--filter", "rmc,PMRV"});
    ASSERT_TRUE(monitor.Args.has_value()) << monitor.Error.toStdString();
    // The filter is split on commas and upper-cased.
    EXPECT_EQ(monitor.Args->Filter, (QStringList{QStringLiteral("RMC"), QStringLiteral("PMRV")}));

    const struct {
        const char *Timeout;
        int32_t Seconds;
    } timeouts[] = {{"90", 90}, {"90s", 90}, {"7m", 420}, {"1440m", 86400}, {"1", 1}};
    for (const auto &t : timeouts) {
        const TCtlParse check = parse({"check", "--timeout", t.Timeout});
        ASSERT_TRUE(check.Args.has_value()) << t.Timeout << ": " << check.Error.toStdString();
        EXPECT_EQ(check.Args->CheckSeconds, t.Seconds) << t.Timeout;
    }
    // Without --timeout, check waits seven minutes.
    EXPECT_EQ(parse({"check"}).Args->CheckSeconds, 7 * 60);
    const TCtlParse report =
        parse({"check", "--report=Boat.HTML", "--installer", " J. Installer ", "--vessel", "SEA BREEZE"});
    ASSERT_TRUE(report.Args.has_value()) << report.Error.toStdString();
    EXPECT_EQ(report.Args->Report, QStringLiteral("Boat.HTML"));
    EXPECT_EQ(report.Args->Installer, QStringLiteral("J. Installer"));
    EXPECT_EQ(report.Args->Vessel, QStringLiteral("SEA BREEZE"));
}
