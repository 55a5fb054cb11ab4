// poll's feed to a broker: the settings from the command line and the
// --mqtt-config file, the spool that holds every event until the broker
// has it, and the MQTT connection that publishes them.
#pragma once

#include "cli/PollEvents.h"
#include "cli/PollOptions.h"
#include "feed/EventSpool.h"
#include "feed/MqttSession.h"

#include <memory>
#include <optional>
#include <string>

class PollFeed {
public:
    // ExitCode::Done, or the usage or file error (said).
    int Start(CliContext& context, const PollOptions& options);
    // Gives the event the spool's next id and stores its JSON (returned in
    // json) on the disk before it is published; false when the spool
    // failed (said).
    bool Record(CliContext& context, CardEvent& event, std::string& json);
    // The board's state for the status topic: "online" or "no-board".
    void BoardState(const char* state);
    // The oldest back-end request not yet carried out (--accept-commands).
    std::optional<std::string> TakeRequest() { return session_->TakeRequest(); }
    // Readable while a request waits (-1: none can be watched).
    int RequestSignal() const { return session_->RequestSignal(); }
    void Reply(const std::string& json) { session_->Reply(json); }
    // The broker refused the login: polling should end.
    bool Refused() { return session_->Refused(); }
    // Sends what it can in the drain time, leaves the status offline and
    // says how many events stay in the spool.
    void Stop(CliContext& context);

private:
    int OpenSpool(CliContext& context, const PollOptions& options, const std::string& readerId);

    EventSpool spool_;
    std::string folder_;
    std::unique_ptr<MqttSession> session_;
    MqttSession::Health health_;
};
