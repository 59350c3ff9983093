// AIS decoding throughput on a generated mixed log: class A and B position reports, two-part
// static and voyage data, both parts of message 24, long-range and safety messages, own
// transmissions.
//   bench_ais                          runs the benchmarks
//   bench_ais --write-corpus FILE [N]  writes the same kind of log (N lines, default 200000)
#include "AisEncoder.h" // the encoder the simulator and the tests use
#include "RecordJson.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Multi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A message of `size` bits with its type in the first six; fields follow with Put.
devsim::BitWriter message(int type, int size)
{
    // Put calls chain, so callers append the remaining fields to the returned writer in the order
    // the message lays them out.
    devsim::BitWriter b(size);
    b.Put(type, 6);
    return b;
}

std::string sentence(const std::string &body)
{
    // The body carries no leading sign; corpusPayloads relies on the result starting with "!AIVDM"
    // to tell two-part lines from single ones.
    return devsim::AisSentence(QString::fromStdString(body)).toStdString();
}

class Corpus {
public:
    explicit Corpus(size_t lines)
    {
        // Each round appends 100 lines, so the vector can overshoot by up to 99 and is trimmed
        // afterwards: 250 lines take three rounds (300) and are cut back to 250.
        while (FLines.size() < lines)
            addRound();
        FLines.resize(lines);
    }
    const std::vector<std::string> &Lines() const { return FLines; }

private:
    // Uniform enough for benchmark data: the modulo of the generator's 32-bit output, in [0, n);
    // every caller passes a constant above zero.
    uint32_t r(uint32_t n) { return FRng() % n; }
    uint32_t mmsi() { return 200000000 + r(576000000); }
    // The subtraction wraps in unsigned arithmetic for negative longitudes, and the mask keeps the
    // low 28 bits as a two's-complement field: a draw of 0 gives -108,000,000, stored as 2^28 -
    // 108,000,000 = 160,435,456.
    uint32_t lon() { return (r(216000000) - 108000000) & 0xFFFFFFF; }
    // The same for latitude in 27 bits, over ±54,000,000 (±90 degrees at 600,000 per degree).
    uint32_t lat() { return (r(108000000) - 54000000) & 0x7FFFFFF; }
    const char *word()
    {
        static const char *const kWords[] = {"NORDIC STAR", "MARIA",     "EVER GIVEN", "SEA FALCON",
                                             "HAMBURG",     "ROTTERDAM", "PILOT 7",    "BLUE & WHITE"};
        return kWords[r(8)];
    }

    void one(const devsim::BitWriter &b, bool own = false)
    {
        // A single-part sentence: count 1, number 1, empty sequence id, a random channel, then
        // payload and fill bits; own transmissions use the AIVDO talker.
        FLines.push_back(sentence(std::string(own ? "AIVDO" : "AIVDM") + ",1,1,," + (r(2) ? 'A' : 'B') + ',' +
                                  b.Payload().toStdString() + ',' + std::to_string(b.FillBits())));
    }

    void classA()
    {
        // The type is drawn from 1 to 3, and the field widths below add up to exactly 168 bits, so
        // no fill bits are needed.
        devsim::BitWriter b = message(1 + r(3), 168);
        b.Put(0, 2).Put(mmsi(), 30).Put(r(16), 4).Put(r(256), 8).Put(r(1024), 10).Put(r(2), 1);
        b.Put(lon(), 28).Put(lat(), 27).Put(r(3601), 12).Put(r(360), 9).Put(r(60), 6);
        b.Put(0, 2).Put(0, 3).Put(r(2), 1).Put(r(1 << 19), 19);
        one(b);
    }

    void classB(bool own)
    {
        // Type 18 also fills all 168 bits, so the fill count of `one` is taken from the writer.
        devsim::BitWriter b = message(18, 168);
        b.Put(0, 2).Put(mmsi(), 30).Put(0, 8).Put(r(1024), 10).Put(r(2), 1).Put(lon(), 28).Put(lat(), 27);
        b.Put(r(3601), 12)
            .Put(r(361), 9)
            .Put(r(60), 6)
            .Put(0, 2)
            .Put(31, 5)
            .Put(0, 1)
            .Put(0, 1)
            .Put(r(1 << 20), 20);
        one(b, own);
    }

    void staticVoyage()
    {
        // 424 bits make 71 six-bit characters (426 bits), so part 1 takes the first 60 characters
        // with 0 fill bits and part 2 the remaining 11 with the 2 fill bits hard-coded below.
        devsim::BitWriter b = message(5, 424);
        b.Put(0, 2).Put(mmsi(), 30).Put(0, 2).Put(9000000 + r(999999), 30);
        b.PutText(QLatin1String("DABC12"), 7).PutText(QLatin1String(word()), 20);
        b.Put(20 + r(80), 8).Put(r(200), 9).Put(r(200), 9).Put(r(30), 6).Put(r(30), 6).Put(r(9), 4);
        b.Put(r(13), 4).Put(r(32), 5).Put(r(25), 5).Put(r(61), 6).Put(r(256), 8);
        b.PutText(QLatin1String(word()), 20).Put(0, 1);
        const std::string payload = b.Payload().toStdString();
        // Both parts share this id and channel so the assembler can pair them; ids cycle 0 to 9.
        const std::string id = std::to_string(FSeq++ % 10);
        const char channel = r(2) ? 'A' : 'B';
        FLines.push_back(sentence("AIVDM,2,1," + id + ',' + channel + ',' + payload.substr(0, 60) + ",0"));
        FLines.push_back(sentence("AIVDM,2,2," + id + ',' + channel + ',' + payload.substr(60) + ",2"));
    }

    void staticB(bool own)
    {
        // The MMSI is drawn once so part A and part B describe the same target.
        const uint32_t m = mmsi();
        // Part A: header and a 20-character name, 160 bits; part number 0 in the two bits after
        // the MMSI.
        devsim::BitWriter a = message(24, 160);
        a.Put(0, 2).Put(m, 30).Put(0, 2).PutText(QLatin1String(word()), 20);
        one(a, own);
        devsim::BitWriter b = message(24, 168);
        // Part B carries part number 1 and fills 168 bits.
        b.Put(0, 2).Put(m, 30).Put(1, 2).Put(36 + r(2), 8);
        b.PutText(QLatin1String("SRT"), 3).Put(1, 4).Put(r(1 << 20), 20);
        b.PutText(QLatin1String("DK1234"), 7).Put(r(20), 9).Put(r(20), 9).Put(r(5), 6).Put(r(5), 6).Put(0, 6);
        one(b, own);
    }

    void longRange()
    {
        devsim::BitWriter b = message(27, 96);
        // Coarse position: ±108,000 masked to 18 bits and ±54,000 to 17 bits, the same
        // two's-complement wrapping as lon and lat.
        b.Put(0, 2).Put(mmsi(), 30).Put(0, 1).Put(0, 1).Put(r(16), 4).Put((r(216000) - 108000) & 0x3FFFF, 18);
        b.Put((r(108000) - 54000) & 0x1FFFF, 17).Put(r(64), 6).Put(r(512), 9).Put(r(2), 1).Put(0, 1);
        one(b);
    }

    void safety()
    {
        // 40 header bits plus room for 12 six-bit characters.
        devsim::BitWriter b = message(14, 40 + 6 * 12);
        b.Put(0, 2).Put(mmsi(), 30).Put(0, 2).PutText(QLatin1String("SECURITE TEST"), 12);
        one(b);
    }

    // 100 lines: 56 class A, 20 class B (2 own), 8 two-part message 5, 6 message 24, 2 long
    // range, 1 safety text.
    void addRound()
    {
        for (int i = 0; i < 56; ++i)
            classA();
        for (int i = 0; i < 20; ++i)
            classB(i < 2);
        for (int i = 0; i < 8; ++i)
            staticVoyage();
        // Each call writes two lines, so three calls give the six message-24 lines; only the first
        // pair is sent as own (AIVDO).
        for (int i = 0; i < 3; ++i)
            staticB(i == 0);
        longRange();
        longRange();
        safety();
    }

    // A fixed seed makes every run, and every file written with --write-corpus, contain the same
    // lines for a given count.
    std::mt19937 FRng{20240607};
    unsigned FSeq = 0;
    std::vector<std::string> FLines;
};

const std::vector<QString> &corpusLines()
{
    static const std::vector<QString> lines = [] {
        std::vector<QString> out;
        // 100,000 lines: 1,000 rounds, built once on first use and shared by every benchmark.
        const Corpus corpus(100000);
        for (const std::string &line : corpus.Lines())
            out.push_back(QString::fromLatin1(line.data(), qsizetype(line.size())));
        return out;
    }();
    return lines;
}

// The payloads of every complete message of the corpus.
const std::vector<QString> &corpusPayloads()
{
    static const std::vector<QString> payloads = [] {
        std::vector<QString> out;
        for (const QString &line : corpusLines()) {
            // Only received two-part lines go through the assembler, and a payload is kept only
            // when it reports true; all other lines give their payload directly.
            if (line.startsWith(QLatin1String("!AIVDM,2"))) {
                TNMEA2_MultiEval multi;
                if (multi.VDM_MultiSentence(line))
                    out.push_back(multi.VDx_Payload());
            } else {
                out.push_back(AIS_PayloadOf(line));
            }
        }
        return out;
    }();
    return payloads;
}

void BM_AisDecode(benchmark::State &state)
{
    const std::vector<QString> &payloads = corpusPayloads();
    for (auto _ : state) {
        for (const QString &payload : payloads) {
            // A fresh message per payload, so no field carries over from the previous decode.
            TAIS_ShipMsg msg;
            AIS_Decode(payload, msg);
            benchmark::DoNotOptimize(msg);
        }
    }
    // Items are payloads, so the rate is messages decoded per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(payloads.size()));
}
BENCHMARK(BM_AisDecode)->Unit(benchmark::kMillisecond);

// The whole svox_decode path of an AIS line: classification, assembly, decoding, JSON.
void BM_AisLineJson(benchmark::State &state)
{
    const std::vector<QString> &lines = corpusLines();
    TJsonWriter out;
    for (auto _ : state) {
        int messages = 0;
        for (const QString &line : lines) {
            // One writer is reused and cleared after each line, so every call renders into an
            // empty writer; the message count is kept only so the work is not optimised away.
            messages += AisLineJson(out, TNMEA_Typ::nmVDM, line, false);
            out.Clear();
        }
        benchmark::DoNotOptimize(messages);
    }
    // Items here are lines, not messages: a two-part message counts twice.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}
BENCHMARK(BM_AisLineJson)->Unit(benchmark::kMillisecond);

// The same lines decoded without rendering, as svox_decode --count can do.
void BM_AisLineCount(benchmark::State &state)
{
    const std::vector<QString> &lines = corpusLines();
    for (auto _ : state) {
        int messages = 0;
        for (const QString &line : lines)
            messages += AisLineCount(line, false);
        benchmark::DoNotOptimize(messages);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}
BENCHMARK(BM_AisLineCount)->Unit(benchmark::kMillisecond);

int writeCorpus(const char *path, size_t lines)
{
    std::FILE *out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    const Corpus corpus(lines);
    for (const std::string &line : corpus.Lines())
        std::fprintf(out, "%s\r\n", line.c_str());
    // Returns 0 only when the file opened and closed without error.
    return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // N is read with strtoul, so a value that is not a number gives 0 and an empty file; without
    // --write-corpus the arguments go to the benchmark library.
    if (argc >= 3 && std::strcmp(argv[1], "--write-corpus") == 0)
        return writeCorpus(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 200000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
