// The events poll reports: what a card's enter or leave says, as a JSON
// line (the --json output and the MQTT payload alike) or as a text line.
#pragma once

#include "cards/CardPoll.h"

#include <cstdint>
#include <string>

struct CardEvent {
    std::string event; // "enter" or "leave"
    std::int64_t id = 0;
    std::string time; // ISO 8601 UTC with milliseconds
    std::string uid, atqa, sak, type;
    std::string board; // the board's identity: its USB serial, else the name opened, "sim"
};

// An event of a card now.
CardEvent DescribeEvent(const char* event, const FoundCard& card, const std::string& board);
std::string EventJson(const CardEvent& event);
// TIME EVENT UID TYPE
std::string EventText(const CardEvent& event);
// The time now as the events give it.
std::string EventTime();
