#include "sim/program/SimArguments.h"

#include "ProgramVersion.h"

#include <cstdlib>

namespace {

constexpr const char* Usage =
    "usage: orvanta-reader-sim [--demo] [--card CARD]... [--ndef-uri URI] [--eeprom FILE]\n"
    "                          [--wire-time] [--latency MS] [--verbose]\n"
    "       orvanta-reader-sim --version | --help\n"
    "  CARD: ul|1k|4k|desfire[:UID] or custom:ATQA:SAK:UID (hex without spaces)\n"
    "        or ntag213|ntag215|ntag216|ulev1-20|ulev1-41|ulc[:UID]\n"
    "  --demo: an Ultralight with text in its data pages and a Classic 1K\n"
    "  URI: an NDEF URI record for the --card cards of the Ultralight family\n"
    "  FILE: 512 bytes, saved after every write; refused when read-only (no write\n"
    "        bit), not a regular file, in a folder that cannot take it, or in use\n"
    "        by another orvanta-reader-sim (FILE.lock is its lock)\n"
    "Prints the pseudo-terminal path, then reads commands on stdin (try help).\n";

SimArguments Stop(std::string out)
{
    SimArguments a;
    a.outcome = SimArguments::Outcome::Stop;
    a.out = std::move(out);
    return a;
}

SimArguments UsageError(std::string err)
{
    SimArguments a;
    a.outcome = SimArguments::Outcome::UsageError;
    a.err = "orvanta-reader-sim: " + std::move(err) + "\n";
    return a;
}

} // namespace

SimArguments ParseSimArguments(int argc, const char* const* argv)
{
    SimArguments parsed;
    SimSettings& settings = parsed.settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return Stop(Usage);
        if (arg == "--version")
            return Stop(std::string("orvanta-reader-sim (") + ProgramVersion::Name + ") "
                        + ProgramVersion::Version + "\n");
        if (arg == "--wire-time") {
            settings.wireTime = true;
        } else if (arg == "--verbose") {
            settings.verbose = true;
        } else if (arg == "--demo") {
            settings.demo = true;
        } else if (arg == "--card" || arg == "--eeprom" || arg == "--latency"
                   || arg == "--ndef-uri") {
            if (i + 1 >= argc)
                return UsageError(arg + " needs a value");
            const char* v = argv[++i];
            if (arg == "--card") {
                settings.cards.emplace_back(v);
            } else if (arg == "--eeprom") {
                settings.eepromPath = v;
            } else if (arg == "--ndef-uri") {
                if (*v == '\0')
                    return UsageError("--ndef-uri needs a URI");
                settings.ndefUri = v;
            } else {
                char* end = nullptr;
                const long ms = std::strtol(v, &end, 10);
                if (*v == '\0' || *end != '\0' || ms < 0 || ms > 10000)
                    return UsageError("bad latency '" + std::string(v) + "'");
                settings.latency = std::chrono::milliseconds(ms);
            }
        } else {
            SimArguments error = UsageError("unknown argument '" + arg + "'");
            error.err += Usage;
            return error;
        }
    }
    if (!settings.ndefUri.empty() && settings.cards.empty())
        return UsageError("--ndef-uri needs a --card to hold it");
    return parsed;
}
