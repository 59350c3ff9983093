// Throughput of the full classifier, the quick classifier and classify plus decode on a
// realistic mix of received lines: one second of GNSS output, AIS traffic, status reports
// and configuration replies. Goals on one core: classify >= 1,000,000 lines/s, classify and
// decode >= 500,000 lines/s (AIS lines are classified only; their payloads are measured
// elsewhere).
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Items.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<QString> mixedStream()
{
    const char *const bodies[] = {
        "$GPRMC,123519,A,5351.712,N,00839.216,E,004.2,271.5,140524,,,A",
        "$GPGGA,123519,5351.712,N,00839.216,E,1,09,0.9,12.4,M,44.2,M,,",
        "$GPGSA,A,3,02,05,12,13,15,18,20,25,29,,,,1.8,0.9,1.5",
        "$GPGSV,3,1,11,02,45,071,42,05,28,290,38,12,62,123,45,13,10,042,31",
        "$GPGSV,3,2,11,15,33,210,40,18,07,330,22,20,51,180,44,25,19,254,35",
        "$GPGSV,3,3,11,29,65,098,47,31,03,012,,40,,,",
        "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0",
        "!AIVDM,1,1,,B,15MwkT1P37G?fl0EJbR0OwT0@MS,0",
        "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0",
        "!AIVDM,2,2,1,A,88888888880,2",
        "!AIVDO,1,1,,A,B5NJ;PP005l4ot5Isbl03wsUkP06,0",
        "$PMRV,RES,LED,5A",
        "$PMRV,RES,ADC,1F4,0C,4B,4E,0,0,0,0,0,0,0,31",
        "$PMRV,RES,UBX_MON_HW,78,2730,2,1,5,17",
        "$PMRV,RES,MMSI,211234560",
        "$PMRV,RES,CPA,200,15,1,0",
        "$PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2",
        "$PMRV,RES,NMEA1,1,0,1,0,1,1,0",
        "$AIALR,123520.00,006,V,V,AIS: General failure",
        "$AITXT,01,01,91,021,Position sensor: internal GNSS in use",
    };
    std::vector<QString> lines;
    for (const char *body : bodies) {
        const QString text = QString::fromLatin1(body);
        lines.push_back(text + u'*' + NMEA_Checksum(text.mid(1)));
    }
    return lines;
}

// Decodes one classified line the way the line handlers do: configuration replies by the
// sentence types' table, status and GNSS sentences by their decoders.
void decode(TNMEA_Typ typ, const QStringList &fields)
{
    switch (typ) {
    case TNMEA_Typ::nmRMC: {
        TNMEA_RMC r;
        NMEA_DecodeRMC(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    case TNMEA_Typ::nmGGA: {
        QString used;
        NMEA_DecodeGGA(fields, used);
        benchmark::DoNotOptimize(used);
        break;
    }
    case TNMEA_Typ::nmGSA: {
        TNMEA_GSA r;
        NMEA_DecodeGSA(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    case TNMEA_Typ::nmGSV: {
        TNMEA_GSV r;
        NMEA_DecodeGSV(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    case TNMEA_Typ::nmADC: {
        TNMEA_ADC r;
        NMEA_DecodeADC(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    case TNMEA_Typ::nmUBX_MON_HW: {
        TNMEA_UBX_MON_HW r;
        NMEA_DecodeMONHW(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    case TNMEA_Typ::nmALR: {
        TNMEA_ALR r;
        NMEA_DecodeALR(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    case TNMEA_Typ::nmTXT: {
        TNMEA_TXT r;
        NMEA_DecodeTXT(fields, r);
        benchmark::DoNotOptimize(r);
        break;
    }
    default: {
        // AIS lines decode to nothing here: they go to the multi-sentence table and payload
        // decoders.
        TReplyRecord r = NMEA_DecodeReply(typ, fields);
        benchmark::DoNotOptimize(r);
        break;
    }
    }
}

void BM_Classify(benchmark::State &state)
{
    const std::vector<QString> lines = mixedStream();
    QStringList fields;
    for (auto _ : state) {
        for (const QString &line : lines)
            benchmark::DoNotOptimize(NMEA_Classify(line, fields));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(BM_Classify);

void BM_QuickCheck(benchmark::State &state)
{
    const std::vector<QString> lines = mixedStream();
    TNMEA2_QuickEval quick;
    for (auto _ : state) {
        for (const QString &line : lines)
            benchmark::DoNotOptimize(quick.Check(line));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(BM_QuickCheck);

void BM_ClassifyAndDecode(benchmark::State &state)
{
    const std::vector<QString> lines = mixedStream();
    QStringList fields;
    for (auto _ : state) {
        for (const QString &line : lines)
            decode(NMEA_Classify(line, fields), fields);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(BM_ClassifyAndDecode);

} // namespace
