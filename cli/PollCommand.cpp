// poll: the Show Cards pass, again and again, printing a line for every
// card that enters or leaves the field (by the presence rule with its hold
// time); with --mqtt each event goes to a broker too, through the spool.
// SIGINT and SIGTERM end it cleanly, as does a consumer closing the pipe
// (SIGPIPE is ignored, the failed write ends the loop). With
// --accept-commands a back end's requests are carried out between passes,
// as soon as they come.
#include "cards/CardPoll.h"
#include "cards/CardPresence.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/PollEvents.h"
#include "cli/PollFeed.h"
#include "cli/PollOptions.h"
#include "feed/StopSignals.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/RemoteRequest.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr int MaxCardsPerPass = 16;
constexpr auto ReconnectInterval = std::chrono::milliseconds(500);
// How often a pause looks whether the board is still there (no exchange
// with it: only whether its line has hung up).
constexpr auto BoardWatch = std::chrono::milliseconds(500);

// Waits for the board to come back; false when a stop signal came first.
bool AwaitBoard(CliContext& context)
{
    const std::string name = context.connection->PortName();
    context.connection->LoseBoard();
    context.console.Error("the board went away (" + Shown(name) + "); waiting for it.");
    std::string why;
    while (PauseFor(ReconnectInterval)) {
        if (context.connection->BoardBack(why)) {
            // A board that lost power comes back in its own mode.
            context.Reader().SendControlCommand(ReaderProtocol::Command::ControlCardMode);
            context.console.Error("the board is back.");
            return true;
        }
    }
    return false;
}

// The back end's requests that came since the last pass, one after the
// other, each answered; the board then goes back to card mode. Polling
// waits meanwhile: the requests share the board with it.
void CarryOutRequests(CliContext& context, PollFeed& feed)
{
    bool carriedOut = false;
    while (const std::optional<std::string> request = feed.TakeRequest()) {
        feed.Reply(RemoteAnswerJson(CarryOutRemoteRequest(context.Reader(), *request)));
        carriedOut = true;
    }
    if (carriedOut)
        context.Reader().SendControlCommand(ReaderProtocol::Command::ControlCardMode);
}

// The pause after a pass. A request that comes meanwhile is carried out at
// once, and the pause then goes on to the end it had: requests neither
// delay the next pass nor bring it forward. A board that goes away ends the
// pause within BoardWatch, so a long interval does not hide it.
void PauseAfterPass(CliContext& context, PollFeed* feed, const PollOptions& options)
{
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.intervalMs);
    const int requests = feed && options.acceptCommands ? feed->RequestSignal() : -1;
    for (;;) {
        const auto look = std::min(until, std::chrono::steady_clock::now() + BoardWatch);
        switch (PauseUntil(look, requests)) {
        case PauseEnd::Stopped:
            return;
        case PauseEnd::Woken:
            CarryOutRequests(context, *feed);
            break;
        case PauseEnd::TimeUp:
            if (look == until || context.connection->HungUp())
                return;
            break;
        }
    }
}

// Prints an event and hands it to the feed; false once polling should end
// (the output is gone without a feed, the spool failed).
class EventReport {
public:
    EventReport(CliContext& context, PollFeed* feed) : context_(context), feed_(feed) {}

    bool operator()(const char* event, const FoundCard& card)
    {
        CardEvent described = DescribeEvent(event, card, context_.connection->BoardLabel());
        std::string json;
        if (feed_) {
            if (!feed_->Record(context_, described, json)) {
                feedFailed_ = true;
                return false;
            }
        } else {
            described.id = ++count_;
            json = EventJson(described);
        }
        ++reported_;
        // With a broker the events go on when standard output fails.
        const bool shown = context_.console.Out(context_.args.json ? json : EventText(described));
        return shown || feed_ != nullptr;
    }
    long Reported() const { return reported_; }
    // The spool could not take an event (said): poll ends with FeedFailed.
    bool FeedFailed() const { return feedFailed_; }

private:
    CliContext& context_;
    PollFeed* feed_;
    std::int64_t count_ = 0; // the ids without a spool
    long reported_ = 0;
    bool feedFailed_ = false;
};

} // namespace

int RunPoll(CliContext& context)
{
    PollOptions options;
    if (const int status = ReadPollOptions(context, options); status != ExitCode::Done)
        return status;
    InstallStopSignals();
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    std::unique_ptr<PollFeed> feed;
    if (options.mqttUrl) {
        feed = std::make_unique<PollFeed>();
        if (const int status = feed->Start(context, options); status != ExitCode::Done)
            return status;
    }

    CardPresence presence(options.hold);
    EventReport report(context, feed.get());
    int status = ExitCode::Done;
    bool going = true;
    const auto tell = [&](const char* event, const FoundCard& card) {
        going = going && report(event, card) && report.Reported() != options.count;
    };
    while (going && !StopRequested()) {
        if (feed && feed->Refused()) {
            status = ExitCode::FeedFailed;
            break;
        }
        if (feed && options.acceptCommands)
            CarryOutRequests(context, *feed);
        const PollPass pass = PollField(context.Reader(), MaxCardsPerPass);
        if (pass.failure == LinkError || context.connection->HungUp()) {
            if (feed)
                feed->BoardState("no-board");
            if (!options.reconnect) {
                context.console.Error("the board went away ("
                                      + Shown(context.connection->PortName())
                                      + "): polling ends. --reconnect waits for it.");
                status = ExitCode::BoardGone;
                break;
            }
            if (!AwaitBoard(context))
                break;
            if (feed)
                feed->BoardState("online");
            continue;
        }
        // An answer without a UID is no card.
        std::vector<FoundCard> cards;
        std::copy_if(pass.cards.begin(), pass.cards.end(), std::back_inserter(cards), CarriesUid);
        const CardPresence::Changes changes = presence.Pass(cards, CardPresence::Clock::now());
        for (const FoundCard& card : changes.left)
            tell("leave", card);
        for (const FoundCard& card : changes.entered)
            tell("enter", card);
        if (going)
            PauseAfterPass(context, feed.get(), options);
    }
    if (report.FeedFailed())
        status = ExitCode::FeedFailed;
    if (feed)
        feed->Stop(context);
    return status;
}
