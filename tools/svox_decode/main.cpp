// svox_decode: decodes NMEA and AIS lines from files or standard input to JSON Lines, with
// the decoders the configuration tool uses.
#include "LineReader.h"
#include "ProgramInfo.h"
#include "RecordJson.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Longer lines are never valid sentences; they count as unknown and are clipped in output.
constexpr std::size_t kMaxLineLength = 1000;

const char *const kUsage =
    "Usage: svox_decode [--all] [--count] [FILE...]\n"
    "Decodes NMEA 0183 and AIS lines (LF or CR LF ended) from the FILEs, or from standard\n"
    "input when none is given or FILE is \"-\", and prints one JSON object per decoded line\n"
    "(keys in alphabetical order):\n"
    "  {\"sentence\": \"<sentence type>\", <the decoded record's fields>}\n"
    "Options:\n"
    "  --all     also print lines that decode to nothing, as\n"
    "            {\"sentence\": \"nmNONE_NMEA\", \"line\": \"...\"} (or the recognised type)\n"
    "  --count   print no records, only one summary line:\n"
    "            {\"ais_messages\": completed AIS messages,\n"
    "             \"counts\": {\"<sentence type>\": n, ...}, \"lines\": total}\n"
    "  --help    show this text\n"
    "  --version show the version\n"
    "Blank lines are skipped; lines longer than 1000 characters count as nmNONE_NMEA.\n"
    "Exit status: 0 on success, 1 when a file could not be read or the output could not be\n"
    "written (decoding stops then), 2 on a usage error.\n";

// Standard output, remembering the first write that failed (a full disk, for example): the
// records lost there must not end in a successful exit.
class OutputWriter {
public:
    void Write(const std::string &text)
    {
        if (!Failed() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            FError = errno != 0 ? errno : EIO;
    }
    bool Failed() const { return FError != 0; }
    // Flushes what is buffered; false, with the message printed, when any output was lost.
    bool Finish()
    {
        if (!Failed() && std::fflush(stdout) != 0)
            FError = errno != 0 ? errno : EIO;
        if (Failed())
            std::fprintf(stderr, "svox_decode: cannot write the output: %s\n", std::strerror(FError));
        return !Failed();
    }

private:
    int FError = 0;
};

struct Options {
    bool all = false;
    bool count = false;
    std::vector<std::string> files;
};

class LineDecoder {
public:
    LineDecoder(const Options &options, OutputWriter &output) : FOptions(options), FOutput(output) {}

    void Decode(const std::string &raw, bool clipped)
    {
        if (raw.empty() && !clipped)
            return; // blank lines between sentences are not lines of the log
        ++FLines;
        // Latin-1 keeps every byte as one character, as the checksum over the bytes expects.
        const QString line = QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
        TNMEA_Typ typ = TNMEA_Typ::nmNONE_NMEA;
        if (clipped) {
            printUndecoded(typ, line, true);
        } else {
            QStringList fields;
            typ = NMEA_Classify(line, fields);
            try {
                if (typ == TNMEA_Typ::nmVDM || typ == TNMEA_Typ::nmVDO)
                    decodeAis(typ, line);
                else
                    decodeRecord(typ, fields, line);
            } catch (const std::exception &) {
                // A decoder that raises makes the line unknown, as in the tool.
                typ = TNMEA_Typ::nmNONE_NMEA;
                printUndecoded(typ, line, false);
            }
        }
        ++FCounts[static_cast<size_t>(typ)];
    }

    void PrintSummary()
    {
        json counts = json::object();
        for (int t = 0; t < NMEA_TYP_COUNT; ++t)
            if (FCounts[t] != 0)
                counts[NMEA_TypName(static_cast<TNMEA_Typ>(t)).toStdString()] = FCounts[t];
        write({{"lines", FLines}, {"counts", counts}, {"ais_messages", FAisMessages}});
    }

private:
    void decodeAis(TNMEA_Typ typ, const QString &line)
    {
        if (FOptions.count) {
            // Decoding without rendering: the summary needs only how many messages completed.
            FAisMessages += static_cast<uint64_t>(AisLineCount(line, FOptions.all));
            return;
        }
        std::vector<json> messages = AisLineJson(line, FOptions.all);
        for (json &message : messages) {
            if (!message.contains("sentence"))
                message["sentence"] = NMEA_TypName(typ).toStdString();
            print(message);
        }
    }

    void decodeRecord(TNMEA_Typ typ, const QStringList &fields, const QString &line)
    {
        std::optional<json> record;
        if (typ != TNMEA_Typ::nmNONE_NMEA) {
            record = ConfigRecordJson(typ, fields);
            if (!record)
                record = StatusRecordJson(typ, fields);
        }
        if (!record) {
            printUndecoded(typ, line, false);
            return;
        }
        (*record)["sentence"] = NMEA_TypName(typ).toStdString();
        print(*record);
    }

    void printUndecoded(TNMEA_Typ typ, const QString &line, bool clipped)
    {
        if (!FOptions.all)
            return;
        json j = {{"sentence", NMEA_TypName(typ).toStdString()}, {"line", toJson(line)}};
        if (clipped)
            j["clipped"] = true;
        print(j);
    }

    void print(const json &j)
    {
        if (!FOptions.count)
            write(j);
    }

    void write(const json &j)
    {
        FOutput.Write(j.dump(-1, ' ', false, json::error_handler_t::replace) + '\n');
    }

    const Options &FOptions;
    OutputWriter &FOutput;
    uint64_t FLines = 0;
    uint64_t FAisMessages = 0;
    std::array<uint64_t, NMEA_TYP_COUNT> FCounts{};
};

// False when the input could not be opened or read; the message is already printed. Stops
// early when the output has failed.
bool decodeInput(const std::string &name, LineDecoder &decoder, const OutputWriter &output)
{
    const bool isStdin = name == "-";
    std::FILE *stream = isStdin ? stdin : std::fopen(name.c_str(), "rb");
    if (!stream) {
        std::fprintf(stderr, "svox_decode: cannot read '%s': %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    TBoundedLineReader reader(stream, kMaxLineLength);
    std::string line;
    bool clipped = false;
    while (!output.Failed() && reader.Next(line, clipped))
        decoder.Decode(line, clipped);
    const bool failed = reader.Failed();
    const int error = errno;
    if (!isStdin)
        std::fclose(stream);
    if (failed)
        std::fprintf(stderr, "svox_decode: error reading '%s': %s\n",
                     isStdin ? "standard input" : name.c_str(), std::strerror(error));
    return !failed;
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto status = ProgramInfo::Answer(argc, argv, "svox_decode"))
        return *status;
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            OutputWriter help;
            help.Write(kUsage);
            return help.Finish() ? 0 : 1;
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--count") {
            options.count = true;
        } else {
            std::fprintf(stderr, "svox_decode: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (options.files.empty())
        options.files.push_back("-");

    OutputWriter output;
    LineDecoder decoder(options, output);
    bool ok = true;
    for (const std::string &name : options.files) {
        if (output.Failed())
            break;
        ok = decodeInput(name, decoder, output) && ok;
    }
    if (options.count)
        decoder.PrintSummary();
    ok = output.Finish() && ok;
    return ok ? 0 : 1;
}
