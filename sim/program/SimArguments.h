#pragma once

// The command line of orvanta-reader-sim:
//
//   --card CARD      a card in the field at start (repeatable): ul, 1k, 4k,
//                    desfire, ntag213, ntag215, ntag216, ulev1-20, ulev1-41,
//                    ulc, optionally with :UID (hex, no spaces), or
//                    custom:ATQA:SAK:UID
//   --demo           the demo field first (DemoField.h), then any --card
//   --ndef-uri URI   an NDEF URI record in every --card card of the Ultralight
//                    family (sim/NdefCard.h); one that cannot hold it is
//                    refused with exit status 2, as is a field with none
//   --eeprom FILE    EEPROM image (512 bytes), loaded at start (erased when the
//                    file does not exist) and saved after every write; see
//                    EepromImageFile.h. An image that cannot be saved
//                    (read-only, not a regular file, in a missing or
//                    read-only folder) or that another simulator has in use
//                    is refused with exit status 2.
//   --wire-time      deliver bytes no faster than 115200 baud, 10 bits a byte
//                    each way
//   --latency MS     USB latency added to everything the board sends
//   --verbose        log every frame on standard error
//   --version        the name and version
//   --help

#include <chrono>
#include <string>
#include <vector>

struct SimSettings {
    std::vector<std::string> cards;
    bool demo = false;
    std::string ndefUri; // empty: none
    std::string eepromPath;
    bool wireTime = false;
    std::chrono::milliseconds latency{0};
    bool verbose = false;
};

struct SimArguments {
    enum class Outcome {
        Run,        // serve the board with `settings`
        Stop,       // --help or --version: print `out`, exit with success
        UsageError, // print `err`, exit with status 2
    };

    Outcome outcome = Outcome::Run;
    SimSettings settings;
    std::string out; // for standard output
    std::string err; // for standard error
};

// argv[0] is the program's name and is not looked at.
SimArguments ParseSimArguments(int argc, const char* const* argv);
