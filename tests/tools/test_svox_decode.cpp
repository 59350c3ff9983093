// svox_decode run as a program on small logs.
#include "uMR_NMEA_Codec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct DecodeRun {
    int exitCode = -1;
    std::vector<json> objects;
    QStringList otherLines; // standard output lines that are not JSON
    QString errors;
};

QString decodeBinary()
{
    return qEnvironmentVariable("SVOX_BINARY_DIR") + "/tools/svox_decode/svox_decode";
}

// With `outputFile`, standard output goes there instead of being parsed.
DecodeRun runDecode(const QStringList &args, const QByteArray &input = {}, const QString &outputFile = {})
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(decodeBinary(), args);
    EXPECT_TRUE(process.waitForStarted()) << decodeBinary().toStdString();
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    DecodeRun run;
    run.exitCode = process.exitCode();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) {
            json j = json::parse(line.toStdString(), nullptr, false);
            if (j.is_discarded())
                run.otherLines.append(QString::fromUtf8(line));
            else
                run.objects.push_back(std::move(j));
        }
    return run;
}

// A log as the device writes it, with the oddities a capture collects: LF and CR LF line
// ends, a blank line, a bad checksum, a line that is no sentence, a reply whose decoder
// fails, a recognised sentence without decoder and a line far too long.
QByteArray mixedLog()
{
    QByteArray log;
    log += NMEA_BuildSentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394").toLatin1() + "\r\n";
    log += NMEA_BuildSentence("PMRV,RES,LED,5A").toLatin1() + "\n";
    log += "\r\n";
    log += NMEA_BuildSentence("PMRV,RES,MMSI,211234560").toLatin1() + "\r\n";
    log += "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00\r\n";
    log += "hello\n";
    log += NMEA_BuildSentence("GPRMC,12x519,A,4807.038,N,01131.000,E,022.4,084.4,230394").toLatin1() + "\n";
    log += NMEA_BuildSentence("GPGLL,4807.038,N,01131.000,E,123519,A").toLatin1() + "\n";
    log += NMEA_BuildSentence("PMRV,RES,LED," + QString(5000, u'F')).toLatin1() + "\n";
    log += NMEA_BuildSentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1").toLatin1(); // no line end
    return log;
}

class SvoxDecode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("log.nmea");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mixedLog());
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(SvoxDecode, PrintsOneObjectPerDecodedLine)
{
    const DecodeRun run = runDecode({path});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.otherLines.isEmpty());
    ASSERT_EQ(run.objects.size(), 4u);
    const json &rmc = run.objects[0];
    EXPECT_EQ(rmc["sentence"], "nmRMC");
    EXPECT_EQ(rmc["iLat"], 28870380);
    EXPECT_EQ(rmc["sLon"], "11.51667");
    EXPECT_EQ(rmc["Valid"], true);
    EXPECT_EQ(run.objects[1]["sentence"], "nmLED");
    EXPECT_EQ(run.objects[1]["LED"], 90);
    EXPECT_EQ(run.objects[1]["LED_Tx"], true);
    EXPECT_EQ(run.objects[2]["sentence"], "nmMMSI");
    EXPECT_EQ(run.objects[3]["sentence"], "nmGSA");
    EXPECT_EQ(run.objects[3]["GPS_Fix"], "GPS_FIX_3D");
    EXPECT_EQ(run.objects[3]["Active_Sats"][3], "09");
}

TEST_F(SvoxDecode, AllShowsUndecodedLines)
{
    const DecodeRun run = runDecode({"--all", path});
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> sentences;
    for (const json &j : run.objects)
        sentences.push_back(j["sentence"]);
    const std::vector<std::string> expected = {"nmRMC",       "nmLED",       "nmMMSI",
                                               "nmNONE_NMEA", "nmNONE_NMEA", "nmNONE_NMEA",
                                               "nmGLL",       "nmNONE_NMEA", "nmGSA"};
    ASSERT_EQ(sentences, expected);
    EXPECT_EQ(run.objects[4]["line"], "hello");
    // The line whose decoder raised is shown as it was received.
    EXPECT_EQ(run.objects[5]["line"].get<std::string>().substr(0, 13), "$GPRMC,12x519");
    const json &longLine = run.objects[7];
    EXPECT_EQ(longLine["clipped"], true);
    EXPECT_EQ(longLine["line"].get<std::string>().size(), 1000u);
}

TEST_F(SvoxDecode, CountPrintsOneSummary)
{
    const DecodeRun run = runDecode({"--count", path});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.objects.size(), 1u);
    const json expected = {
        {"lines", 9}, // the blank line is not counted
        {"counts",
         {{"nmRMC", 1}, {"nmLED", 1}, {"nmMMSI", 1}, {"nmGLL", 1}, {"nmGSA", 1}, {"nmNONE_NMEA", 4}}},
        {"ais_messages", 0}};
    EXPECT_EQ(run.objects[0], expected);
}

TEST_F(SvoxDecode, ReadsStandardInputAndReportsUnreadableFiles)
{
    const DecodeRun fromStdin = runDecode({"--count"}, mixedLog());
    ASSERT_EQ(fromStdin.objects.size(), 1u);
    EXPECT_EQ(fromStdin.objects[0]["lines"], 9);

    // The readable file is still decoded; the missing one and the directory are reported.
    const QString missing = dir.filePath("missing.nmea");
    const DecodeRun run = runDecode({missing, path, dir.path()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.objects.size(), 4u);
    EXPECT_TRUE(run.errors.contains(missing)) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(dir.path())) << run.errors.toStdString();

    const DecodeRun badOption = runDecode({"--frobnicate"});
    EXPECT_EQ(badOption.exitCode, 2);
    EXPECT_TRUE(badOption.errors.contains("Usage"));
    const DecodeRun help = runDecode({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.otherLines.value(0).startsWith("Usage"));
}

// The input is read in blocks of 64 KiB: lines that cross a block's end, a CR LF cut between two
// blocks and a line longer than a block decode as if read in one piece.
TEST_F(SvoxDecode, LinesAcrossReadBlocks)
{
    const QByteArray mmsi = NMEA_BuildSentence("PMRV,RES,MMSI,211234560").toLatin1();
    QByteArray log;
    while (log.size() + mmsi.size() + 2 + 20 < 65535)
        log += mmsi + "\r\n"; // the last of them crosses no block end
    const qsizetype sentences = log.count('\n');
    const qsizetype filler = 65535 - log.size();
    log += QByteArray(filler, 'y') + "\r\n"; // its CR is the first block's last byte
    log += QByteArray(100000, 'x') + "\n";   // longer than a block
    log += mmsi;                             // no line end
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(log);
    file.close();

    const DecodeRun run = runDecode({"--all", path});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(qsizetype(run.objects.size()), sentences + 3);
    EXPECT_EQ(run.objects[sentences - 1]["iMMSI"], 211234560);
    EXPECT_EQ(run.objects[sentences]["line"], std::string(filler, 'y'));
    EXPECT_EQ(run.objects[sentences + 1]["clipped"], true);
    EXPECT_EQ(run.objects[sentences + 1]["line"], std::string(1000, 'x'));
    EXPECT_EQ(run.objects[sentences + 2]["iMMSI"], 211234560);
}

// Output lost on a full disk is an error, whether it is lost on the way or only at the end.
TEST_F(SvoxDecode, FailedOutputIsAnError)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const QByteArray big = (mixedLog() + '\n').repeated(2000); // far more than one output buffer
    const struct {
        const char *name;
        QStringList args;
        QByteArray input;
    } cases[] = {
        {"a few records", {path}, {}},
        {"many records", {}, big},
        {"summary only", {"--count", path}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeRun run = runDecode(c.args, c.input, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains("cannot write the output")) << run.errors.toStdString();
    }
}

// The bundled sample that the demo decodes holds exactly two deliberately bad lines (a wrong
// checksum and plain text); every other line must keep decoding.
TEST(SvoxDecodeSample, SampleLogDecodes)
{
    const QString sample = qEnvironmentVariable("SVOX_SOURCE_DIR") + "/resources/sample.nmea";
    const DecodeRun run = runDecode({"--count", sample});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.objects.size(), 1u);
    const json &counts = run.objects[0]["counts"];
    EXPECT_EQ(counts.value("nmNONE_NMEA", 0), 2) << counts.dump();
    for (const char *typ : {"nmRMC", "nmGGA", "nmGSA", "nmGSV", "nmALR", "nmTXT", "nmLED", "nmADC",
                            "nmUBX_MON_HW", "nmMMSI", "nmVDM"})
        EXPECT_GE(counts.value(typ, 0), 1) << typ;
    // Five AIS lines, one of the messages in two parts.
    EXPECT_EQ(run.objects[0]["ais_messages"], 4);
}

} // namespace
