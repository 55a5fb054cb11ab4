// poll's options, read and checked before the board is opened.
#pragma once

#include "cards/CardPresence.h"
#include "feed/EventSpool.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct CliContext;

struct PollOptions {
    int intervalMs = 250; // as the Show Cards window polls
    long count = -1;      // events before poll ends by itself; -1: none
    bool reconnect = false;
    std::chrono::milliseconds hold = CardPresence::DefaultHold;
    // The feed: all empty without --mqtt.
    std::optional<std::string> mqttUrl, topic, readerId, mqttConfig, spool;
    std::optional<std::string> discoveryPrefix; // --ha-discovery [PREFIX]
    bool acceptCommands = false; // --accept-commands: a back end's requests on PREFIX/<id>/cmd
    std::int64_t spoolMax = EventSpool::DefaultLimit;
};

// ExitCode::Done, or the usage error (said).
int ReadPollOptions(CliContext& context, PollOptions& options);
