#include "cli/PollFeed.h"

#include "ProgramVersion.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "feed/SpoolFolder.h"
#include "files/UserFile.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t MqttConfigLimit = 64 * 1024;
constexpr int DrainMs = 3000;

// Why a settings file with a password is not safe to read, or nothing: one
// that another user owns (root aside) could have been put there by them,
// one that others can read has already told them the password.
std::string SettingsFileExposed(const std::string& path)
{
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0)
        return {}; // reading it says what is wrong
    if (facts.st_uid != ::getuid() && facts.st_uid != 0)
        return "the MQTT settings belong to user " + std::to_string(facts.st_uid)
               + ", not to you or root: chown it";
    if ((facts.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return "other users may read or change the MQTT settings: chmod 600 it";
    return {};
}

// The MQTT settings of the command line, or the usage or file error.
int ReadSettings(CliContext& context, const PollOptions& options, const std::string& readerId,
                 MqttSettings& settings)
{
    if (const std::string problem = ParseMqttUrl(*options.mqttUrl, settings); !problem.empty())
        return context.Usage(problem);
    if (const auto& file = options.mqttConfig) {
        if (const std::string problem = SettingsFileExposed(*file); !problem.empty()) {
            context.console.Error(Shown(*file) + ": " + problem);
            return ExitCode::Refused;
        }
        std::string text;
        FileFacts facts;
        if (const int result = ReadUserFile(*file, MqttConfigLimit, text, &facts);
            result != FileOk) {
            context.console.Error(Shown(*file) + ": reading the MQTT settings failed: "
                                  + Shown(DescribeFileResult(result, facts)));
            return ExitCode::FileFailed;
        }
        if (const std::string problem = ParseMqttConfig(text, settings); !problem.empty()) {
            context.console.Error(Shown(*file) + ": " + Shown(problem));
            return ExitCode::FileFailed;
        }
    }
    if (const std::string problem = CheckMqttSecurity(settings); !problem.empty()) {
        context.console.Error("MQTT: " + Shown(problem) + ".");
        return ExitCode::Refused;
    }
    if (const std::string problem =
            SetMqttTopics(options.topic.value_or("orvanta"), readerId, settings);
        !problem.empty())
        return context.Usage(problem + " (give one with --reader-id)");
    if (options.discoveryPrefix) {
        if (const std::string problem = SetDiscoveryPrefix(*options.discoveryPrefix, settings);
            !problem.empty())
            return context.Usage(problem);
    }
    settings.acceptCommands = options.acceptCommands;
    settings.clientId = "orvanta-cli-" + readerId + "-" + std::to_string(::getpid());
    return ExitCode::Done;
}

// The time since the start as the trace shows it.
std::string TraceTime(std::chrono::steady_clock::time_point start)
{
    char text[32];
    std::snprintf(
        text, sizeof text, "%10.3f ms",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    return text;
}

} // namespace

int PollFeed::OpenSpool(CliContext& context, const PollOptions& options,
                        const std::string& readerId)
{
    const std::optional<std::string> folder =
        options.spool ? options.spool : DefaultSpoolFolder(readerId);
    if (!folder)
        return context.Usage("no place for the spool: HOME is not set; give one with --spool");
    folder_ = *folder;
    std::string why;
    if (spool_.Open(folder_, options.spoolMax, why) != SpoolOk) {
        context.console.Error("the spool: " + Shown(why));
        return ExitCode::FileFailed;
    }
    if (spool_.Waiting() > 0)
        context.console.Error(
            std::to_string(spool_.Waiting())
            + (spool_.Waiting() == 1 ? " event from before waits" : " events from before wait")
            + " in the spool; they go first.");
    return ExitCode::Done;
}

int PollFeed::Start(CliContext& context, const PollOptions& options)
{
    const std::string readerId = options.readerId.value_or(context.connection->ReaderId());
    MqttSettings settings;
    if (const int status = ReadSettings(context, options, readerId, settings);
        status != ExitCode::Done)
        return status;
    if (const int status = OpenSpool(context, options, readerId); status != ExitCode::Done)
        return status;
    MqttSession::Say trace;
    if (context.args.trace)
        trace = [&context](const std::string& line) {
            context.console.ErrLine(TraceTime(context.start) + "  mqtt  " + line);
        };
    session_ = std::make_unique<MqttSession>(
        settings, spool_, [&context](const std::string& line) { context.console.Error(line); },
        std::move(trace));
    health_.board = context.connection->BoardLabel();
    health_.since = EventTime();
    health_.version = ProgramVersion::Version;
    session_->Start(health_);
    return ExitCode::Done;
}

bool PollFeed::Record(CliContext& context, CardEvent& event, std::string& json)
{
    std::int64_t id = 0;
    const int result = session_->Append(
        [&](std::int64_t next) {
            event.id = next;
            return json = EventJson(event);
        },
        id);
    if (result != SpoolOk) {
        context.console.Error("the spool: " + Shown(spool_.Problem()) + "; polling ends.");
        return false;
    }
    return true;
}

void PollFeed::BoardState(const char* state)
{
    if (health_.state == state)
        return;
    health_.state = state;
    health_.since = EventTime();
    session_->SetHealth(health_);
}

void PollFeed::Stop(CliContext& context)
{
    const std::int64_t left = session_->Stop(DrainMs, EventTime());
    if (left > 0)
        context.console.Error(std::to_string(left)
                              + (left == 1 ? " event not acknowledged by the broker stays"
                                           : " events not acknowledged by the broker stay")
                              + " in the spool (" + Shown(folder_) + ") for the next start.");
}
