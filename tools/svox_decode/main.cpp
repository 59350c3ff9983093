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
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Longer lines are never valid sentences; they count as unknown and are clipped in output.
constexpr std::size_t kMaxLineLength = 1000;
// Records are collected up to about this size and written in one piece.
constexpr std::size_t kOutputChunk = 1 << 16;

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
    void Write(std::string_view text)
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
    bool live = false; // each line's records written at once (standard output is a terminal)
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
        // Latin-1 keeps every byte as one character, as the checksum over the bytes expects. The
        // line's storage is kept from line to line.
        FLine.resize(static_cast<qsizetype>(raw.size()));
        QChar *chars = FLine.data();
        for (const char c : raw)
            *chars++ = QChar(static_cast<char16_t>(static_cast<unsigned char>(c)));
        const QString &line = FLine;
        TNMEA_Typ typ = TNMEA_Typ::nmNONE_NMEA;
        if (clipped) {
            printUndecoded(typ, line, true);
        } else {
            typ = NMEA_Classify(line, FFields);
            const std::size_t written = FJson.Size();
            try {
                if (typ == TNMEA_Typ::nmVDM || typ == TNMEA_Typ::nmVDO)
                    decodeAis(typ, line);
                else
                    decodeRecord(typ, line);
            } catch (const std::exception &) {
                // A decoder that raises makes the line unknown, as in the tool.
                FJson.Truncate(written);
                typ = TNMEA_Typ::nmNONE_NMEA;
                printUndecoded(typ, line, false);
            }
        }
        ++FCounts[static_cast<size_t>(typ)];
        if (FJson.Size() >= kOutputChunk || FOptions.live)
            Flush();
    }

    void PrintSummary()
    {
        FJson.BeginObject();
        FJson.Member("lines", FLines).Key("counts").BeginObject();
        for (int t = 0; t < NMEA_TYP_COUNT; ++t)
            if (FCounts[t] != 0)
                FJson.Member(SentenceName(static_cast<TNMEA_Typ>(t)), FCounts[t]);
        FJson.EndObject();
        FJson.Member("ais_messages", FAisMessages);
        FJson.EndObject();
        FJson.Newline();
    }

    // Hands the records collected so far to the output.
    void Flush()
    {
        FOutput.Write(FJson.Text());
        FJson.Clear();
    }

private:
    void decodeAis(TNMEA_Typ typ, const QString &line)
    {
        if (FOptions.count) {
            // Decoding without rendering: the summary needs only how many messages completed.
            FAisMessages += static_cast<uint64_t>(AisLineCount(line, FOptions.all));
        } else if (AisLineJson(FJson, typ, line, FOptions.all) != 0) {
            FJson.Newline();
        }
    }

    void decodeRecord(TNMEA_Typ typ, const QString &line)
    {
        const std::size_t written = FJson.Size();
        if (typ == TNMEA_Typ::nmNONE_NMEA ||
            !(ConfigRecordJson(FJson, typ, FFields) || StatusRecordJson(FJson, typ, FFields))) {
            printUndecoded(typ, line, false);
            return;
        }
        FJson.Newline();
        // --count decodes too, as a decoder that raises makes the line count as unknown.
        if (FOptions.count)
            FJson.Truncate(written);
    }

    void printUndecoded(TNMEA_Typ typ, const QString &line, bool clipped)
    {
        if (!FOptions.all || FOptions.count)
            return;
        FJson.BeginObject();
        FJson.Member("sentence", SentenceName(typ)).Member("line", line);
        if (clipped)
            FJson.Member("clipped", true);
        FJson.EndObject();
        FJson.Newline();
    }

    const Options &FOptions;
    OutputWriter &FOutput;
    TJsonWriter FJson; // records not yet written
    QString FLine;
    QStringList FFields;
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
    const int error = reader.Error();
    const bool failed = error != 0;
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
    options.live = isatty(fileno(stdout)) != 0;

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
    decoder.Flush();
    ok = output.Finish() && ok;
    return ok ? 0 : 1;
}
