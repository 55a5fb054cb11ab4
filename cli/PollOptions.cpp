#include "cli/PollOptions.h"

#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"

int ReadPollOptions(CliContext& context, PollOptions& options)
{
    const auto& args = context.args;
    // The one word poll takes: --ha-discovery's prefix, when it has one.
    if (args.Flag("--ha-discovery")) {
        if (args.words.size() > 1)
            return context.Usage("poll takes no arguments but --ha-discovery's PREFIX");
        options.discoveryPrefix = args.words.empty() ? "homeassistant" : args.words.front();
    } else if (!args.words.empty()) {
        return context.Usage("poll takes no arguments");
    }
    if (const auto value = args.Value("--interval")) {
        const auto ms = ParseNumber(*value, 10, 3600000);
        if (!ms)
            return context.Usage("--interval takes milliseconds from 10 to 3600000");
        options.intervalMs = static_cast<int>(*ms);
    }
    if (const auto value = args.Value("--count")) {
        const auto n = ParseNumber(*value, 1, 1000000000);
        if (!n)
            return context.Usage("--count takes a number of events from 1");
        options.count = *n;
    }
    if (const auto value = args.Value("--hold")) {
        const auto ms = ParseNumber(*value, 0, 3600000);
        if (!ms)
            return context.Usage("--hold takes milliseconds from 0 to 3600000");
        options.hold = std::chrono::milliseconds(*ms);
    }
    if (const auto value = args.Value("--spool-max")) {
        const auto n = ParseNumber(*value, 1, 100000000);
        if (!n)
            return context.Usage("--spool-max takes a number of events from 1 to 100000000");
        options.spoolMax = *n;
    }
    options.reconnect = args.Flag("--reconnect");
    options.mqttUrl = args.Value("--mqtt");
    options.topic = args.Value("--topic");
    options.readerId = args.Value("--reader-id");
    options.mqttConfig = args.Value("--mqtt-config");
    options.spool = args.Value("--spool");
    options.acceptCommands = args.Flag("--accept-commands");
    if (!options.mqttUrl
        && (options.topic || options.readerId || options.mqttConfig || options.spool
            || args.Value("--spool-max") || options.discoveryPrefix || options.acceptCommands))
        return context.Usage("--topic, --reader-id, --mqtt-config, --spool, --spool-max, "
                             "--ha-discovery and --accept-commands go with --mqtt");
    return ExitCode::Done;
}
