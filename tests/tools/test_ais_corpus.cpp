// svox_decode on real-world AIS logs (tests/data/ais): it finishes on every line, prints
// only JSON, and decodes the messages a second decoder (gpsdecode) finds there, with the
// same values. The expected figures were checked field by field with
// scripts/ais_crosscheck.py.
#include "uMR_NMEA_Codec.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <utility>

namespace {

using nlohmann::json;

struct DecodeRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    std::vector<json> objects;
    int nonJsonLines = 0;
};

QString corpusFile(const char *name)
{
    return qEnvironmentVariable("SVOX_SOURCE_DIR") + "/tests/data/ais/" + name;
}

DecodeRun runDecode(const QStringList &args)
{
    QProcess process;
    process.start(qEnvironmentVariable("SVOX_BINARY_DIR") + "/tools/svox_decode/svox_decode", args);
    EXPECT_TRUE(process.waitForStarted());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    DecodeRun run;
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        json j = json::parse(line.toStdString(), nullptr, false);
        if (j.is_discarded())
            ++run.nonJsonLines;
        else
            run.objects.push_back(std::move(j));
    }
    return run;
}

QStringList corpusLines(const char *name)
{
    QFile file(corpusFile(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines.append(QString::fromLatin1(line.trimmed()));
    return lines;
}

std::map<std::pair<std::string, int>, int> countByType(const DecodeRun &run)
{
    std::map<std::pair<std::string, int>, int> counts;
    for (const json &j : run.objects)
        ++counts[{j.at("sentence").get<std::string>(), j.at("msgtype").get<int>()}];
    return counts;
}

const json *findMessage(const DecodeRun &run, int msgtype, int mmsi)
{
    for (const json &j : run.objects)
        if (j.value("msgtype", 0) == msgtype && j.value("iMMSI", 0) == mmsi)
            return &j;
    return nullptr;
}

} // namespace

// The messages per type are those gpsdecode decodes from the lines the tool takes: other
// talkers (!BSVDM, ...) are not taken. One-sentence lines with a sequence identifier or an
// empty channel count like any other: a payload cut in the wrong place would show up here as
// made-up messages of other types.
TEST(AisCorpus, DecodesTheMessagesOfEachLog)
{
    struct Case {
        const char *file;
        std::map<std::pair<std::string, int>, int> counts;
    };
    const Case cases[] = {
        {"pyais_nmea_data_sample.nmea",
         {{{"nmVDM", 1}, 667},
          {{"nmVDM", 3}, 76},
          {{"nmVDM", 18}, 19},
          {{"nmVDM", 240}, 1},
          {{"nmVDM", 241}, 1}}},
        {"dma_stream_example_ais.nmea",
         {{{"nmVDM", 1}, 47},
          {{"nmVDM", 2}, 1},
          {{"nmVDM", 3}, 11},
          {{"nmVDM", 5}, 22},
          {{"nmVDM", 18}, 1},
          {{"nmVDM", 240}, 2},
          {{"nmVDM", 241}, 1}}},
        {"gpsd_sample_aivdm_excerpt.nmea",
         {{{"nmVDM", 1}, 4},
          {{"nmVDM", 2}, 1},
          {{"nmVDM", 3}, 1},
          {{"nmVDM", 5}, 3},
          {{"nmVDM", 14}, 3},
          {{"nmVDM", 18}, 3},
          {{"nmVDM", 27}, 2},
          {{"nmVDM", 240}, 3},
          {{"nmVDM", 241}, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const DecodeRun run = runDecode({corpusFile(c.file)});
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.nonJsonLines, 0);
        EXPECT_EQ(countByType(run), c.counts);
    }
}

// A few whole records, one per kind of message, with the values gpsdecode gives (in the
// tool's units and text rules): a two-sentence message 5 on an empty channel, class B
// position and static data, a safety text cut to 16 characters, long-range reports.
TEST(AisCorpus, RecordsCarryTheValuesOfAnIndependentDecoder)
{
    const DecodeRun dma = runDecode({corpusFile("dma_stream_example_ais.nmea")});
    const DecodeRun pyais = runDecode({corpusFile("pyais_nmea_data_sample.nmea")});
    const DecodeRun gpsd = runDecode({corpusFile("gpsd_sample_aivdm_excerpt.nmea")});

    const json *m5 = findMessage(dma, 5, 246901005);
    ASSERT_NE(m5, nullptr);
    EXPECT_EQ(m5->at("sCallSign"), "PI8939 ");
    EXPECT_EQ(m5->at("sShipName"), "PASSAAT             ");
    EXPECT_EQ(m5->at("iShipsType"), 60);
    EXPECT_EQ(m5->at("GPS_AntPos"), json({{"A", "25"}, {"B", "8"}, {"C", "1"}, {"D", "5"}}));
    EXPECT_EQ(m5->at("Dimension"), json({{"Laenge", "33"}, {"Breite", "6"}}));
    EXPECT_EQ(m5->at("sETA"), "20. Apr. 9:45 UTC");
    EXPECT_EQ(m5->at("iDraught"), 10);
    EXPECT_EQ(m5->at("sDestination"), "WEST TERSCHELLING   ");

    const json *m18 = findMessage(pyais, 18, 211159390);
    ASSERT_NE(m18, nullptr);
    EXPECT_EQ(m18->at("iSOG"), 45);
    EXPECT_EQ(m18->at("iLon"), 12591501);
    EXPECT_EQ(m18->at("iLat"), 22613788);
    EXPECT_EQ(m18->at("iCOG"), 2397);
    EXPECT_EQ(m18->at("iTH"), 511);
    EXPECT_EQ(m18->at("iTimeStamp"), 10);
    EXPECT_EQ(m18->at("sComm_Flag"), "1");
    EXPECT_EQ(m18->at("sComm_State"), "393222");

    const json *m24a = findMessage(pyais, 240, 244270489);
    ASSERT_NE(m24a, nullptr);
    EXPECT_EQ(m24a->at("sName"), "SY-LUNDE            ");
    const json *m24b = findMessage(pyais, 241, 244270489);
    ASSERT_NE(m24b, nullptr);
    EXPECT_EQ(m24b->at("iShipType"), 36);
    EXPECT_EQ(m24b->at("sVendorID"), "DGYD,+T");
    EXPECT_EQ(m24b->at("sCallSign"), "PH7460 ");
    EXPECT_EQ(m24b->at("Dimension"), json({{"Laenge", "12"}, {"Breite", "3"}}));

    const json *m14 = findMessage(gpsd, 14, 237008900);
    ASSERT_NE(m14, nullptr);
    EXPECT_EQ(m14->at("sSRM_Text"), "EP228 IX48 FG3 D");

    // Long-range positions in 1/10 minute become 1/10000 minute; speed and course in whole
    // knots and degrees become tenths.
    const json *east = findMessage(gpsd, 27, 206914217);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->at("iNavStatus"), 2);
    EXPECT_EQ(east->at("iLon"), 82214000);
    EXPECT_EQ(east->at("iLat"), 2904000);
    EXPECT_EQ(east->at("iSOG"), 570);
    EXPECT_EQ(east->at("iCOG"), 1670);
    const json *west = findMessage(gpsd, 27, 236091959);
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(west->at("iLon"), -92521000);
    EXPECT_EQ(west->at("iLat"), 52239000);
    EXPECT_EQ(west->at("sLon"), "154° 12.1000' W");
}

// One-sentence payloads of the logs, a few of each message type, cut to every shorter length
// and framed again with a valid checksum: payloads shorter than their message must decode (or
// be dropped) without a crash, and the full-length ones still decode.
TEST(AisCorpus, TruncatedPayloadsNeverCrash)
{
    QTemporaryFile cut;
    ASSERT_TRUE(cut.open());
    std::map<QChar, int> perType;
    int fullLength = 0;
    for (const char *name :
         {"pyais_nmea_data_sample.nmea", "dma_stream_example_ais.nmea", "gpsd_sample_aivdm_excerpt.nmea"})
        for (const QString &line : corpusLines(name)) {
            const QStringList fields = line.left(line.lastIndexOf('*')).split(',');
            if (fields.size() < 7 || fields[1] != "1" || fields[5].isEmpty() || ++perType[fields[5][0]] > 4)
                continue;
            const QString payload = fields[5];
            for (int n = 0; n <= payload.size(); ++n) {
                const QString body = "AIVDM,1,1,,A," + payload.left(n) + "," + fields[6];
                cut.write(("!" + body + "*" + NMEA_Checksum(body) + "\n").toLatin1());
            }
            fullLength += payload[0] == '1';
        }
    cut.close();
    ASSERT_GT(perType.size(), 10u);

    const DecodeRun run = runDecode({cut.fileName()});
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.nonJsonLines, 0);
    int positionReports = 0;
    for (const json &j : run.objects)
        positionReports += j.value("msgtype", 0) == 1;
    EXPECT_GE(positionReports, fullLength);
}
