// poll: the Show Cards pass, again and again, printing a line for every
// card that enters or leaves the field; with --mqtt each event goes to a
// broker too. SIGINT and SIGTERM end it cleanly, as does a consumer closing
// the pipe (SIGPIPE is ignored, the failed write ends the loop).
#include "cards/CardLine.h"
#include "cards/CardPoll.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/JsonLine.h"
#include "cli/MqttPublisher.h"
#include "cli/MqttSettings.h"
#include "cli/StopSignals.h"
#include "files/UserFile.h"
#include "link/CardType.h"
#include "protocol/ReaderProtocol.h"

#include <QDateTime>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// As the Show Cards window polls.
constexpr int DefaultIntervalMs = 250;
constexpr int MaxCardsPerPass = 16;
constexpr int ReconnectIntervalMs = 500;
constexpr std::size_t MqttConfigLimit = 64 * 1024;
constexpr int MqttDrainMs = 3000;

// Sleeps up to ms, or less when a stop signal comes.
void Pause(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!StopRequested() && std::chrono::steady_clock::now() < until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(20)));
    }
}

struct PresentCard {
    std::string uid, atqa, sak, type;
};

PresentCard Describe(const FoundCard& card)
{
    const int shown =
        std::min<int>(ShownUidLength(card.uidLength), static_cast<int>(card.uid.size()));
    return {CompactHex(card.uid.data(), static_cast<std::size_t>(shown)),
            CompactHex(card.atqa.data(), 2), CompactHex(&card.sak, 1),
            CardTypeName(ByteView(card.atqa.data(), 2), card.sak).toStdString()};
}

std::string EventJson(const char* event, const std::string& time, const PresentCard& card)
{
    return JsonLine()
        .Add("event", event)
        .Add("time", time)
        .Add("uid", card.uid)
        .Add("atqa", card.atqa)
        .Add("sak", card.sak)
        .Add("type", card.type)
        .Text();
}

// The MQTT settings of the command line, or the usage or file error.
int MqttSetUp(CliContext& context, const std::string& url, MqttSettings& settings)
{
    if (const std::string problem = ParseMqttUrl(url, settings); !problem.empty())
        return context.Usage(problem);
    if (const auto file = context.args.Value("--mqtt-config")) {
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
    const std::string readerId =
        context.args.Value("--reader-id").value_or(context.connection->ReaderId());
    if (const std::string problem =
            SetMqttTopics(context.args.Value("--topic").value_or("orvanta"), readerId, settings);
        !problem.empty())
        return context.Usage(problem + " (give one with --reader-id)");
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

// Waits for the board to come back; false when a stop signal came first.
bool AwaitBoard(CliContext& context)
{
    context.connection->Close();
    context.console.Error("the board went away (" + Shown(context.connection->PortName())
                          + "); waiting for it.");
    std::string why;
    while (!StopRequested()) {
        Pause(ReconnectIntervalMs);
        if (!StopRequested() && context.connection->Open(why)) {
            // A board that lost power comes back in its own mode.
            context.Reader().SendControlCommand(ReaderProtocol::Command::ControlCardMode);
            context.console.Error("the board is back.");
            return true;
        }
    }
    return false;
}

} // namespace

int RunPoll(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("poll takes no arguments");
    int intervalMs = DefaultIntervalMs;
    if (const auto value = context.args.Value("--interval")) {
        const auto ms = ParseNumber(*value, 10, 3600000);
        if (!ms)
            return context.Usage("--interval takes milliseconds from 10 to 3600000");
        intervalMs = static_cast<int>(*ms);
    }
    long count = -1;
    if (const auto value = context.args.Value("--count")) {
        const auto n = ParseNumber(*value, 1, 1000000000);
        if (!n)
            return context.Usage("--count takes a number of events from 1");
        count = *n;
    }
    const auto url = context.args.Value("--mqtt");
    if (!url
        && (context.args.Value("--topic") || context.args.Value("--reader-id")
            || context.args.Value("--mqtt-config")))
        return context.Usage("--topic, --reader-id and --mqtt-config go with --mqtt");

    InstallStopSignals();
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    std::unique_ptr<MqttPublisher> mqtt;
    if (url) {
        MqttSettings settings;
        if (const int status = MqttSetUp(context, *url, settings); status != ExitCode::Done)
            return status;
        std::function<void(const std::string&)> trace;
        if (context.args.trace)
            trace = [&context](const std::string& line) {
                context.console.ErrLine(TraceTime(context.start) + "  mqtt  " + line);
            };
        mqtt = std::make_unique<MqttPublisher>(MqttPublisher::DefaultQueueLimit, std::move(trace));
        std::string why;
        if (!mqtt->Start(settings, why)) {
            context.console.Error("MQTT: " + why);
            return ExitCode::Failed;
        }
    }

    const bool reconnect = context.args.Flag("--reconnect");
    std::map<std::string, PresentCard> present; // by UID
    long events = 0;
    int status = ExitCode::Done;
    const auto report = [&](const char* event, const PresentCard& card) {
        const std::string time =
            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        const std::string json = EventJson(event, time, card);
        if (mqtt)
            mqtt->Publish(json);
        ++events;
        return context.console.Out(
            context.args.json ? json : time + " " + event + " " + card.uid + " " + card.type);
    };
    bool going = true;
    while (going && !StopRequested()) {
        const PollPass pass = PollField(context.Reader(), MaxCardsPerPass);
        if (pass.failure == LinkError || context.connection->HungUp()) {
            if (!reconnect) {
                context.console.Error("the board went away ("
                                      + Shown(context.connection->PortName())
                                      + "): polling ends. --reconnect waits for it.");
                status = ExitCode::BoardGone;
                break;
            }
            if (!AwaitBoard(context))
                break;
            continue;
        }
        std::map<std::string, PresentCard> now;
        std::vector<PresentCard> entered;
        for (const FoundCard& card : pass.cards) {
            PresentCard described = Describe(card);
            if (!present.count(described.uid) && !now.count(described.uid))
                entered.push_back(described);
            now[described.uid] = described;
        }
        for (const auto& [uid, card] : present) {
            if (!now.count(uid) && going)
                going = report("leave", card) && events != count;
        }
        for (const PresentCard& card : entered) {
            if (going)
                going = report("enter", card) && events != count;
        }
        present = std::move(now);
        if (going)
            Pause(intervalMs);
    }
    if (mqtt)
        mqtt->Stop(MqttDrainMs);
    return status;
}
