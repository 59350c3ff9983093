// AIS decoding throughput on a generated mixed log: class A and B position reports, two-part
// static and voyage data, both parts of message 24, long-range and safety messages, own
// transmissions.
//   bench_ais                          runs the benchmarks
//   bench_ais --write-corpus FILE [N]  writes the same kind of log (N lines, default 200000)
#include "RecordJson.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Multi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

class Bits {
public:
    explicit Bits(int type, int count) : fBits(count, 0) { Set(6, type); }
    Bits &Set(int width, uint64_t value) {
        for (int i = 0; i < width && fAt + i < int(fBits.size()); ++i)
            fBits[fAt + i] = (value >> (width - 1 - i)) & 1;
        fAt += width;
        return *this;
    }
    Bits &Text(const char *text, int count) {
        for (int i = 0; i < count; ++i) {
            const int c = i < int(std::strlen(text)) ? text[i] : '@';
            Set(6, c >= 64 ? c - 64 : c);
        }
        return *this;
    }
    std::string Armoured() const {
        std::string out;
        for (size_t k = 0; k * 6 < fBits.size(); ++k) {
            int v = 0;
            for (size_t j = 0; j < 6; ++j)
                v = v * 2 + (k * 6 + j < fBits.size() ? fBits[k * 6 + j] : 0);
            out += char(v < 40 ? v + 48 : v + 56);
        }
        return out;
    }
    int Fill() const { return int((6 - fBits.size() % 6) % 6); }

private:
    std::vector<int> fBits;
    int fAt = 0;
};

std::string sentence(const std::string &body) {
    return '!' + body + '*' + NMEA_Checksum(QString::fromStdString(body)).toStdString();
}

class Corpus {
public:
    explicit Corpus(size_t lines) {
        while (fLines.size() < lines)
            addRound();
        fLines.resize(lines);
    }
    const std::vector<std::string> &Lines() const { return fLines; }

private:
    uint32_t r(uint32_t n) { return fRng() % n; }
    uint32_t mmsi() { return 200000000 + r(576000000); }
    uint32_t lon() { return (r(216000000) - 108000000) & 0xFFFFFFF; }
    uint32_t lat() { return (r(108000000) - 54000000) & 0x7FFFFFF; }
    const char *word() {
        static const char *const kWords[] = {"NORDIC STAR", "MARIA", "EVER GIVEN", "SEA FALCON",
                                             "HAMBURG", "ROTTERDAM", "PILOT 7", "BLUE & WHITE"};
        return kWords[r(8)];
    }

    void one(const Bits &b, bool own = false) {
        fLines.push_back(sentence(std::string(own ? "AIVDO" : "AIVDM") + ",1,1,," + (r(2) ? 'A' : 'B') + ',' +
                                  b.Armoured() + ',' + std::to_string(b.Fill())));
    }

    void classA() {
        Bits b(1 + r(3), 168);
        b.Set(2, 0).Set(30, mmsi()).Set(4, r(16)).Set(8, r(256)).Set(10, r(1024)).Set(1, r(2));
        b.Set(28, lon()).Set(27, lat()).Set(12, r(3601)).Set(9, r(360)).Set(6, r(60));
        b.Set(2, 0).Set(3, 0).Set(1, r(2)).Set(19, r(1 << 19));
        one(b);
    }

    void classB(bool own) {
        Bits b(18, 168);
        b.Set(2, 0).Set(30, mmsi()).Set(8, 0).Set(10, r(1024)).Set(1, r(2)).Set(28, lon()).Set(27, lat());
        b.Set(12, r(3601)).Set(9, r(361)).Set(6, r(60)).Set(2, 0).Set(5, 31).Set(1, 0).Set(1, 0).Set(20, r(1 << 20));
        one(b, own);
    }

    void staticVoyage() {
        Bits b(5, 424);
        b.Set(2, 0).Set(30, mmsi()).Set(2, 0).Set(30, 9000000 + r(999999)).Text("DABC12", 7).Text(word(), 20);
        b.Set(8, 20 + r(80)).Set(9, r(200)).Set(9, r(200)).Set(6, r(30)).Set(6, r(30)).Set(4, r(9));
        b.Set(4, r(13)).Set(5, r(32)).Set(5, r(25)).Set(6, r(61)).Set(8, r(256)).Text(word(), 20).Set(1, 0);
        const std::string payload = b.Armoured();
        const std::string id = std::to_string(fSeq++ % 10);
        const char channel = r(2) ? 'A' : 'B';
        fLines.push_back(sentence("AIVDM,2,1," + id + ',' + channel + ',' + payload.substr(0, 60) + ",0"));
        fLines.push_back(sentence("AIVDM,2,2," + id + ',' + channel + ',' + payload.substr(60) + ",2"));
    }

    void staticB(bool own) {
        const uint32_t m = mmsi();
        Bits a(24, 160);
        a.Set(2, 0).Set(30, m).Set(2, 0).Text(word(), 20);
        one(a, own);
        Bits b(24, 168);
        b.Set(2, 0).Set(30, m).Set(2, 1).Set(8, 36 + r(2)).Text("SRT", 3).Set(4, 1).Set(20, r(1 << 20));
        b.Text("DK1234", 7).Set(9, r(20)).Set(9, r(20)).Set(6, r(5)).Set(6, r(5)).Set(6, 0);
        one(b, own);
    }

    void longRange() {
        Bits b(27, 96);
        b.Set(2, 0).Set(30, mmsi()).Set(1, 0).Set(1, 0).Set(4, r(16)).Set(18, (r(216000) - 108000) & 0x3FFFF);
        b.Set(17, (r(108000) - 54000) & 0x1FFFF).Set(6, r(64)).Set(9, r(512)).Set(1, r(2)).Set(1, 0);
        one(b);
    }

    void safety() {
        Bits b(14, 40 + 6 * 12);
        b.Set(2, 0).Set(30, mmsi()).Set(2, 0).Text("SECURITE TEST", 12);
        one(b);
    }

    // 100 lines: 56 class A, 20 class B (2 own), 8 two-part message 5, 6 message 24, 2 long
    // range, 1 safety text.
    void addRound() {
        for (int i = 0; i < 56; ++i)
            classA();
        for (int i = 0; i < 20; ++i)
            classB(i < 2);
        for (int i = 0; i < 8; ++i)
            staticVoyage();
        for (int i = 0; i < 3; ++i)
            staticB(i == 0);
        longRange();
        longRange();
        safety();
    }

    std::mt19937 fRng{20240607};
    unsigned fSeq = 0;
    std::vector<std::string> fLines;
};

const std::vector<QString> &corpusLines() {
    static const std::vector<QString> lines = [] {
        std::vector<QString> out;
        const Corpus corpus(100000);
        for (const std::string &line : corpus.Lines())
            out.push_back(QString::fromLatin1(line.data(), qsizetype(line.size())));
        return out;
    }();
    return lines;
}

// The payloads of every complete message of the corpus.
const std::vector<QString> &corpusPayloads() {
    static const std::vector<QString> payloads = [] {
        std::vector<QString> out;
        for (const QString &line : corpusLines()) {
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

void BM_AisDecode(benchmark::State &state) {
    const std::vector<QString> &payloads = corpusPayloads();
    for (auto _ : state) {
        for (const QString &payload : payloads) {
            TAIS_ShipMsg msg;
            AIS_Decode(payload, msg);
            benchmark::DoNotOptimize(msg);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(payloads.size()));
}
BENCHMARK(BM_AisDecode)->Unit(benchmark::kMillisecond);

// The whole svox_decode path of an AIS line: classification, assembly, decoding, JSON.
void BM_AisLineJson(benchmark::State &state) {
    const std::vector<QString> &lines = corpusLines();
    for (auto _ : state) {
        size_t messages = 0;
        for (const QString &line : lines)
            messages += AisLineJson(line, false).size();
        benchmark::DoNotOptimize(messages);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}
BENCHMARK(BM_AisLineJson)->Unit(benchmark::kMillisecond);

// The same lines decoded without rendering, as svox_decode --count can do.
void BM_AisLineCount(benchmark::State &state) {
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

int writeCorpus(const char *path, size_t lines) {
    std::FILE *out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    const Corpus corpus(lines);
    for (const std::string &line : corpus.Lines())
        std::fprintf(out, "%s\r\n", line.c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-corpus") == 0)
        return writeCorpus(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 200000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
